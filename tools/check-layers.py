#!/usr/bin/env python3
"""Fails on an include that points against the direction of the layers.

    tarvelin:  shell -> scene -> anim -> gfx -> foundation -> platform
                                    anim -> kernel ------------> platform
    setup:     setup -> foundation, unarj -> platform

A layer may include its own headers and those of any layer below it. The
build already refuses most wrong includes (each layer sees only the include
folders of what it links); this check also catches the ones a path written
with "../" or a new include folder would let through, and it says which rule
was broken. Usage: check-layers.py SOURCE_ROOT; exit status 1 on a violation.
"""

import os
import re
import sys

# Each layer and the layers directly below it.
BELOW = {
    "platform": [],
    "foundation": ["platform"],
    "kernel": ["platform"],
    "gfx": ["foundation"],
    "anim": ["gfx", "kernel"],
    "scene": ["anim"],
    "shell": ["scene"],
    "unarj": ["platform"],
    "setup": ["foundation", "unarj"],
}

# Headers of the platform that programs include by their bare name.
PLATFORM_HEADERS = re.compile(r"^(windows|win16/.*|mmsystem|commdlg|shellapi)\.h$")

# The build-time table generator writes the engine's records, and only those.
TOOL_EXCEPTIONS = {"tools/mkprop": {"anim/property_record.h"}}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)
SOURCE_SUFFIXES = (".h", ".hpp", ".c", ".cpp", ".S")


def reachable(layer):
    """The layer itself and every layer below it."""
    seen, todo = set(), [layer]
    while todo:
        name = todo.pop()
        if name not in seen:
            seen.add(name)
            todo.extend(BELOW[name])
    return seen


def target_layer(root, own, source, header):
    """The layer an include names, or None for system and local headers."""
    if PLATFORM_HEADERS.match(header):
        return "platform"
    # A path relative to the including file that leaves its folder.
    resolved = os.path.normpath(os.path.join(os.path.dirname(source), header))
    relative = os.path.relpath(resolved, root)
    if header.startswith("..") and not relative.startswith(".."):
        first = relative.split(os.sep)[0]
        return first if first in BELOW else None
    first = header.split("/")[0]
    # The platform's parts include each other from its root ("kernel/drives.h").
    if own and os.path.isdir(os.path.join(root, own, first)):
        return own
    if "/" in header and first in BELOW:
        return first
    return None


def includes(root, top):
    """(file, line, header) of every include in the sources under top."""
    for folder, _, files in sorted(os.walk(os.path.join(root, top))):
        for name in sorted(files):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            for match in INCLUDE.finditer(text):
                line = text.count("\n", 0, match.start()) + 1
                yield path, line, match.group(2)


def check(root):
    problems = []
    for layer in sorted(BELOW):
        allowed = reachable(layer)
        for path, line, header in includes(root, layer):
            target = target_layer(root, layer, path, header)
            if target is not None and target not in allowed:
                problems.append(f"{os.path.relpath(path, root)}:{line}: {layer} includes "
                                f'"{header}" of {target}, which is not below it')
    for tool, headers in TOOL_EXCEPTIONS.items():
        for path, line, header in includes(root, tool):
            target = target_layer(root, None, path, header)
            if target not in (None, "platform") and header not in headers:
                problems.append(f"{os.path.relpath(path, root)}:{line}: {tool} includes "
                                f'"{header}" of {target}; it may use only '
                                f'{", ".join(sorted(headers))}')
    return problems


def main(argv):
    if len(argv) != 2 or not os.path.isdir(argv[1]):
        print("usage: check-layers.py SOURCE_ROOT", file=sys.stderr)
        return 2
    problems = check(os.path.abspath(argv[1]))
    for p in problems:
        print(p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
