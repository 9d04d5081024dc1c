#!/usr/bin/env bash
# Installs the layer from a build tree into a temporary prefix, builds
# examples/minimal outside the tree against it and runs it twice.
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d /tmp/win16-example-XXXXXX)
trap 'rm -rf "$work"' EXIT
# The development files alone (`make install-dev`) are enough to build on.
cmake --install "$build" --prefix "$work/prefix" --component dev > "$work/install.log"
cmake -S "$source/examples/minimal" -B "$work/build" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" > "$work/configure.log"
cmake --build "$work/build" > "$work/build.log"
export WIN16_ROOT="$work/root" WIN16_DISPLAY=headless
first=$("$work/build/minimal")
second=$("$work/build/minimal")
# "Grüße" as a UTF-8 terminal shows it (the resource holds code page 1252).
expected1='Grüße vom Beispiel (run 1)'
expected2='Grüße vom Beispiel (run 2)'
[ "$first" = "$expected1" ] || { echo "first run: $first"; exit 1; }
[ "$second" = "$expected2" ] || { echo "second run: $second"; exit 1; }
grep -q '^Runs=2' "$work/root/drive_c/WINDOWS/MINIMAL.INI"
echo "outside example: ok"
