#!/usr/bin/env bash
# Runs the examples of README.md and docs/*.md as a reader would copy them,
# so that the pages follow the programs:
# - a code block (lines indented by four blanks) whose lines are host script
#   events ("SECONDS ACTION ...") is run as the saver's script, which must end
#   it with status 0 and write every file it names;
# - a command line that starts a built program (build/..., after settings
#   and a printf that writes a script) is run as printed, headless on the
#   virtual clock with a timeout, from a scratch folder where build/ is this
#   build; it must end with 0 or with the timeout's 124. `make`, installed
#   commands and the benchmarks (build/bench/) are left to the reader.
# Usage: examples_test.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
source_dir=$1
build_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
checked=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Prints each code block of a page as one record: its lines without the
# indent, joined by newlines, records separated by a NUL byte.
code_blocks() {
  awk '
    function flush() { if (block != "") printf "%s%c", block, 0; block = "" }
    /^    / && (previous_blank || block != "") {
      line = substr($0, 5)
      block = block == "" ? line : block "\n" line
      previous_blank = 0
      next
    }
    { flush(); previous_blank = ($0 ~ /^[[:space:]]*$/) }
    END { flush() }
  ' "$1"
}

is_script() {
  local any=0 line
  while IFS= read -r line; do
    line=${line%%#*}
    [[ $line =~ ^[[:space:]]*$ ]] && continue
    [[ $line =~ ^[[:space:]]*[0-9]+(\.[0-9]+)?[[:space:]]+[a-z]+ ]] || return 1
    any=1
  done <<< "$1"
  [ $any -eq 1 ]
}

# Runs a command of the page; the settings make a program that would wait for
# input end on its own.
run_command() {
  local page=$1 command=$2 folder=$3 status
  (
    cd "$folder" &&
      env -u DISPLAY -u WAYLAND_DISPLAY WIN16_DISPLAY=headless WIN16_CLOCK=virtual \
        WIN16_TIMEOUT=5 WIN16_ROOT="$folder/root" TMPDIR="$folder/tmp" \
        timeout 60 bash -c "$command"
  ) > "$folder/out" 2>&1
  status=$?
  checked=$((checked + 1))
  echo "$page: $command: $status"
  if [ $status -ne 0 ] && [ $status -ne 124 ]; then
    fail "$page: \`$command\` ended with status $status:"
    sed 's/^/    /' "$folder/out"
  fi
}

run_script() {
  local page=$1 script=$2 folder=$3 status file
  printf '%s\n' "$script" > "$folder/example.script"
  (
    cd "$folder" &&
      env -u DISPLAY -u WAYLAND_DISPLAY WIN16_DISPLAY=headless WIN16_CLOCK=virtual \
        WIN16_ROOT="$folder/root" WIN16_SCRIPT="$folder/example.script" \
        timeout 60 build/tarvelin /s
  ) > "$folder/out" 2>&1
  status=$?
  checked=$((checked + 1))
  echo "$page: host script example: $status"
  if [ $status -ne 0 ]; then
    fail "$page: the host script example ended the saver with status $status:"
    sed 's/^/    /' "$folder/example.script" "$folder/out"
    return
  fi
  while read -r _ action file _; do
    case $action in
      screenshot | record)
        [ -s "$folder/$file" ] || fail "$page: the host script example wrote no $file"
        ;;
    esac
  done < <(grep -v '^[[:space:]]*#' "$folder/example.script")
}

# A command line: settings (NAME=VALUE ...) and then a program under build/,
# or a printf that writes a file for the next one.
is_command() {
  local rest=$1
  local setting='^[A-Z][A-Z0-9_]*=(\$\([^)]*\)|[^ ]*)[[:space:]]+'
  while [[ $rest =~ $setting ]]; do
    rest=${rest:${#BASH_REMATCH[0]}}
  done
  [[ $rest == build/bench/* ]] && return 1
  [[ $rest == build/* || $rest == printf\ * ]]
}

pages=("$source_dir/README.md" "$source_dir"/docs/*.md)
for page in "${pages[@]}"; do
  name=${page#"$source_dir"/}
  while IFS= read -r -d '' block; do
    folder=$(mktemp -d "$work/example.XXXXXX")
    mkdir -p "$folder/tmp"
    ln -s "$build_dir" "$folder/build"
    if is_script "$block"; then
      run_script "$name" "$block" "$folder"
      continue
    fi
    # Lines ending in a backslash go on in the next one.
    command=""
    while IFS= read -r line; do
      if [[ $line == *\\ ]]; then
        command+="${line%\\} "
        continue
      fi
      command+=$line
      is_command "$command" && run_command "$name" "$command" "$folder"
      command=""
    done <<< "$block"
  done < <(code_blocks "$page")
done

echo "$checked examples run, $failures failed"
[ $checked -gt 0 ] && [ $failures -eq 0 ]
