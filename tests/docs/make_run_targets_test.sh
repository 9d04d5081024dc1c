#!/usr/bin/env bash
# The targets `make run` builds (PROGRAMS in the Makefile) and every command
# that builds them: none compiles a test, a fuzzer or a benchmark, and one
# packs the installer's archive.
# Usage: make_run_targets_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
read -r -a programs <<< "$(sed -n 's/^PROGRAMS = //p' "$source_dir/Makefile")"
[ ${#programs[@]} -gt 0 ] || { echo "FAIL: no PROGRAMS in $source_dir/Makefile"; exit 1; }
# The folders' own names (a checkout may live in a folder called fuzz) are
# left out of what is looked at.
commands=$(ninja -C "$2" -t commands "${programs[@]}" |
  sed -e "s|$source_dir|SOURCE|g" -e "s|$(cd "$2" && pwd)|BUILD|g")
echo "make run builds ${programs[*]} with $(wc -l <<< "$commands") commands"
if grep -E "SOURCE/(tests|bench)/|fuzz|gtest|benchmark" <<< "$commands"; then
  echo "FAIL: make run would run the commands above"
  exit 1
fi
grep -q 'pack_archive' <<< "$commands" || { echo "FAIL: the installer's archive is not built"; exit 1; }
