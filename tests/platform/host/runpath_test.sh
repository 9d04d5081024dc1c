#!/usr/bin/env bash
# No program of the tree looks for its libraries in the current folder or in
# a folder named relative to it: every RUNPATH entry of every ELF file in the
# build tree, in an installed prefix and in TARVELIN.ARJ is absolute or
# $ORIGIN-based and never empty. Then the saver (built, installed and packed)
# is started from a folder holding a planted libm.so.6 whose constructor
# leaves a marker file, and must neither load it nor fail.
#   runpath_test.sh BUILD_DIR C_COMPILER [ARJ]
set -euo pipefail
build=$(cd "$1" && pwd)
cc=$2
arj=${3:-}
work=$(mktemp -d "${TMPDIR:-/tmp}/win16-runpath-XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

is_elf() { [ "$(head -c 4 "$1" 2>/dev/null | od -An -c | tr -d ' ')" = '177ELF' ]; }

# Every RUNPATH and RPATH entry of one file.
check_elf() {
    local file=$1 paths entry
    paths=$(readelf -d "$file" 2>/dev/null | sed -n 's/.*(\(RUNPATH\|RPATH\)).*\[\(.*\)\]$/\2/p')
    [ -n "$paths" ] || return 0
    while IFS= read -r line; do
        # An empty entry anywhere (leading, trailing or doubled colon) is the current folder.
        if [[ "$line" == :* || "$line" == *: || "$line" == *::* ]]; then
            fail "$file: empty entry in '$line'"
            continue
        fi
        IFS=: read -ra entries <<< "$line"
        for entry in "${entries[@]}"; do
            case "$entry" in
            /* | '$ORIGIN' | '$ORIGIN/'* | '${ORIGIN}' | '${ORIGIN}/'*) ;;
            *) fail "$file: relative entry '$entry' in '$line'" ;;
            esac
        done
    done <<< "$paths"
}

check_tree() {
    local count=0 file
    while IFS= read -r -d '' file; do
        if is_elf "$file"; then
            check_elf "$file"
            count=$((count + 1))
        fi
    done < <(find "$1" -type f -not -path '*/CMakeFiles/*' -print0)
    echo "$2: $count ELF files checked"
    [ "$count" -gt 0 ] || fail "$2: no ELF file found under $1"
}

check_tree "$build" "build tree"
cmake --install "$build" --prefix "$work/prefix" > "$work/install.log"
check_tree "$work/prefix" "installed"

savers=("$build/tarvelin" "$work/prefix/bin/tarvelin")
names=("built saver" "installed saver")
if [ -n "$arj" ] && [ -f "$build/setup/TARVELIN.ARJ" ]; then
    mkdir "$work/packed"
    (cd "$work/packed" && "$arj" e -y "$build/setup/TARVELIN.ARJ" > /dev/null)
    check_elf "$work/packed/TARVELIN.SCR"
    chmod +x "$work/packed/TARVELIN.SCR"
    savers+=("$work/packed/TARVELIN.SCR")
    names+=("packed saver")
fi

# The planted library, in a folder a user could lure the saver into.
mkdir "$work/plant"
cat > "$work/plant.c" << 'EOF'
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>
__attribute__((constructor)) static void Planted(void) {
    const char* marker = getenv("PLANTED_MARKER");
    if (marker)
        close(open(marker, O_WRONLY | O_CREAT, 0600));
}
EOF
"$cc" -shared -fPIC -o "$work/plant/libm.so.6" "$work/plant.c"

for i in "${!savers[@]}"; do
    saver=${savers[$i]}
    [ -x "$saver" ] || { fail "${names[$i]}: $saver is missing"; continue; }
    marker=$work/marker$i
    status=0
    (cd "$work/plant" && env -u LD_LIBRARY_PATH -u LD_PRELOAD PLANTED_MARKER="$marker" \
        WIN16_ROOT="$work/root$i" WIN16_DISPLAY=headless WIN16_CLOCK=virtual WIN16_TIMEOUT=1 \
        "$saver" /s > "$work/out$i" 2>&1) || status=$?
    # Loaded, it either runs its constructor or breaks the start (it lacks libm's symbols).
    if [ -e "$marker" ] || grep -q 'libm\.so\.6' "$work/out$i"; then
        fail "${names[$i]} loaded the planted libm.so.6 from the current folder"
    elif [ "$status" -ne 124 ]; then
        fail "${names[$i]} ended with $status instead of running until WIN16_TIMEOUT: $(head -c 300 "$work/out$i")"
    else
        echo "${names[$i]}: planted library not loaded"
    fi
done

[ "$failures" -eq 0 ] || exit 1
echo "runpath: ok"
