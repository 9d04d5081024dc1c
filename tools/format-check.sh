#!/usr/bin/env bash
# format-check.sh [FILE...]: reports the C and C++ files whose layout differs
# from the root .clang-format and fails then. Without files: those changed
# since this branch left main, committed or not. `clang-format -i FILE` mends.
set -euo pipefail
cd "$(git rev-parse --show-toplevel)"
if [ $# -eq 0 ]; then
  base=$(git merge-base HEAD main 2> /dev/null || git merge-base HEAD origin/main 2> /dev/null) ||
    { echo "format-check: no main branch to compare with; name the files" >&2; exit 2; }
  mapfile -t files < <(git diff --name-only --diff-filter=ACMR "$base" -- '*.c' '*.cpp' '*.h')
else
  files=("$@")
fi
if [ ${#files[@]} -eq 0 ]; then
  echo "format-check: no C or C++ file changed"
  exit 0
fi
clang-format --dry-run --Werror "${files[@]}"
echo "format-check: ${#files[@]} files as .clang-format lays them out"
