"""Every Windows call of the layer is declared and defined the same way, so
that one search finds it: `WINAPI Name(` (or `CDECL` for the calls with a
variable argument list) in the public headers of KERNEL, GDI and USER, and
exactly one definition spelled so in platform/. The layer's own additions
(Win16...) are plain C functions."""
import pathlib
import re
import sys

root = pathlib.Path(__file__).resolve().parents[2]
platform = root / "platform"
headers = sorted((platform / "include" / "win16").glob("*.h"))
modules = ("kernel.h", "gdi.h", "user.h")
declaration = re.compile(r"^WIN16_API\s+(.*?)\b([A-Za-z_][A-Za-z0-9_]*)\s*\(", re.M)

sources = {p: p.read_text(encoding="utf-8", errors="replace") for p in platform.rglob("*.cpp")}
problems = []
calls = 0
for header in headers:
    if header.name not in modules:
        continue
    for match in declaration.finditer(header.read_text(encoding="utf-8", errors="replace")):
        kind, name = match.group(1), match.group(2)
        if name.startswith("Win16"):
            continue
        calls += 1
        convention = "CDECL" if "CDECL" in kind.split() else "WINAPI"
        if convention not in kind.split():
            problems.append(f"{header.name}: {name} is declared without WINAPI")
            continue
        definition = re.compile(r"^[A-Za-z_].*\b" + convention + r"\s+" + name + r"\(", re.M)
        places = [str(p.relative_to(root)) for p, text in sources.items() if definition.search(text)]
        if len(places) != 1:
            problems.append(f"{name}: {len(places)} definitions spelled '{convention} {name}(' "
                            f"in platform/ {places}")

for problem in problems:
    print(problem)
if calls < 100:
    problems.append(f"only {calls} calls found: the headers' form changed")
    print(problems[-1])
print(f"{calls} calls checked")
sys.exit(1 if problems else 0)
