#!/usr/bin/env bash
# setup-pictures.sh BUILD [OUT]: the installer's pictures in docs/ (or OUT),
# taken headless on the virtual clock from BUILD's installer: the success
# message of a first installation and the question a second one asks.
set -euo pipefail
build=$(realpath "$1")
out=$(realpath "${2:-$(dirname "$0")/../../docs}")
work=$(mktemp -d "${TMPDIR:-/tmp}/tarvelin-pictures-XXXXXX")
trap 'rm -rf "$work"' EXIT
printf '0.3 key SPACE\n' > "$work/saver.script" # ends the saver the installer starts

running() { # ROOT: a program holds an instance lock there
  local lock
  for lock in "$1"/.win16/instances/*; do
    [ -e "$lock" ] || continue
    flock -n "$lock" true || return 0
  done
  return 1
}

install() { # ROOT SCRIPT
  env WIN16_ROOT="$1" WIN16_DISPLAY=headless WIN16_CLOCK=virtual WIN16_SCREEN=640x480x8 \
    WIN16_SCRIPT="$2" WIN16_CHILD_SCRIPT="$work/saver.script" WIN16_TIMEOUT=60 \
    "$build/setup/setup"
  # The saver it started runs on a little, holding its instance lock.
  local i
  for i in $(seq 30); do running "$1" && break; sleep 0.1; done
  for i in $(seq 100); do running "$1" || return 0; sleep 0.1; done
}

# A first installation (the pointer out of the way): the success message.
printf '0 move 639 479\n1 screenshot %s\n1.5 key RETURN\n' "$out/setup-success.png" \
  > "$work/first.script"
install "$work/first" "$work/first.script"
# A second one into the same root: the question, answered with OK.
printf '0 move 639 479\n1 screenshot %s\n1.5 key RETURN\n2.5 key RETURN\n' \
  "$out/setup-overwrite.png" > "$work/second.script"
install "$work/first" "$work/second.script"
echo "pictures in $out: setup-success.png setup-overwrite.png"
