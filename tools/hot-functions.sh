#!/usr/bin/env bash
# hot-functions.sh [BUILD]: writes platform/hot-functions.txt, the functions
# of libwin16 that the saver runs, which the linker lays out first and side
# by side. The kernel maps a library's code in blocks of 64 KiB around each
# page a process touches; the saver's code spread over all of the layer's
# text made every block of it resident. The list is the union of what
# callgrind sees executed in two runs of BUILD/tarvelin (default build/): in
# the root window of a 1024x768 Xvfb (x11 mode) and headless, each past the
# change to the orbit phase. Run it by hand after larger changes to the
# layer; a function missing from the list only lies elsewhere.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$here/build}")
tarvelin=$build/tarvelin
library=$build/platform/libwin16.so
seconds=40
for tool in valgrind xvfb-run xwininfo python3; do
  command -v $tool > /dev/null || { echo "$tool is not installed" >&2; exit 1; }
done
[ -x "$tarvelin" ] || { echo "no program $tarvelin (build it first)" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/tarvelin-hot-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/x11" "$work/headless"
callgrind=(valgrind --tool=callgrind --demangle=no)

# In the root window of an X server of its own, as XScreenSaver starts it.
xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" bash -c '
  root=$(xwininfo -root | sed -n "s/.*Window id: \(0x[0-9a-f]*\).*/\1/p")
  XSCREENSAVER_WINDOW=$root exec "$@"' run env WIN16_ROOT="$work/x11" WIN16_TIMEOUT=$seconds \
  "${callgrind[@]}" --callgrind-out-file="$work/x11.out" "$tarvelin" --root > "$work/x11.log" 2>&1 || true
WIN16_DISPLAY=headless WIN16_CLOCK=virtual WIN16_SCREEN=1024x768 WIN16_ROOT=$work/headless \
  WIN16_TIMEOUT=$seconds "${callgrind[@]}" --callgrind-out-file="$work/headless.out" "$tarvelin" /s \
  > "$work/headless.log" 2>&1 || true

python3 - "$library" "$work/x11.out" "$work/headless.out" > "$here/platform/hot-functions.txt" << 'EOF'
import re, subprocess, sys
library, runs = sys.argv[1], sys.argv[2:]
hot = set()
for run in runs:
    names = {"ob": {}, "fn": {}}
    current = None
    for line in open(run):
        m = re.match(r"^(c?)(ob|fn)=\((\d+)\)(?: (.*))?$", line.rstrip("\n"))
        if not m:
            continue
        callee, kind, number, name = m.groups()
        if name:
            names[kind][number] = name
        if kind == "ob" and not callee:
            current = names["ob"][number]
        elif kind == "fn" and not callee and current == library:
            # Recursion levels ("f'2") are one function; bare addresses no symbol.
            name = re.sub(r"'\d+$", "", names["fn"][number])
            if not name.startswith("0x"):
                hot.add(name)
if not hot:
    sys.exit("no function of " + library + " ran")
# The resolvers of functions built for several processors run at load time,
# out of callgrind's sight.
symbols = subprocess.run(["nm", "--defined-only", library], capture_output=True,
                         text=True, check=True).stdout.split()
hot |= {s for s in symbols if s.endswith(".resolver") and s[: -len(".resolver")] in hot}
print("\n".join(sorted(hot)))
EOF
echo "$(wc -l < "$here/platform/hot-functions.txt") functions in platform/hot-functions.txt"
