#!/usr/bin/env bash
# format-check.sh [--fix] [FILE...]: reports the C and C++ files whose layout
# differs from the root .clang-format and fails then. Without files: every C
# and C++ file of the tree. --fix lays the files out instead of reporting.
set -euo pipefail
cd "$(dirname "$0")/.."
fix=0
if [ "${1:-}" = --fix ]; then
  fix=1
  shift
fi
if [ $# -eq 0 ]; then
  if git rev-parse --is-inside-work-tree > /dev/null 2>&1; then
    mapfile -t files < <(git ls-files -- '*.c' '*.cpp' '*.h')
  else
    mapfile -t files < <(find . -path './build*' -prune -o \( -name '*.c' -o -name '*.cpp' -o -name '*.h' \) -print)
  fi
else
  files=("$@")
fi
if [ ${#files[@]} -eq 0 ]; then
  echo "format-check: no C or C++ file named"
  exit 0
fi
if [ "$fix" -eq 1 ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
clang-format --dry-run --Werror "${files[@]}"
echo "format-check: ${#files[@]} files as .clang-format lays them out"
