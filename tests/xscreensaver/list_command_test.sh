#!/usr/bin/env bash
# tarvelin-xscreensaver on files a user may have: what it changes, what it
# keeps (the other settings, the permissions, the selected mode), a
# switched-off entry, a symlinked file, a run with nothing to do, and
# failures that leave the file as it was. (The daemon reading the result is
# the XScreenSaver end-to-end test's part.)
set -euo pipefail
tool=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/tarvelin-list-XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL [$case]: $*" >&2; failures=$((failures + 1)); }

# A user's file: settings, a short list on one line per entry, mode one.
user_file() {
  printf '%s\n' '# my settings' 'mode:		one' 'selected:	2' 'timeout:	0:05:00' \
    'programs:								      \' \
    '				maze --root				    \n\' \
    '				qix --root				    \n\' \
    '				flame --root				    \n\' \
    '' 'lock:		True'
}
# The programs: entries of a file, one a line, trimmed.
entries() {
  awk '/^programs:/ { on = 1 } on { s = $0; sub(/^programs:/, "", s); sub(/\\$/, "", s); v = v s
       if ($0 !~ /\\$/) on = 0 } END { n = split(v, p, /\\n/)
       for (i = 1; i <= n; ++i) { gsub(/^[ \t]+|[ \t]+$/, "", p[i]); if (p[i] != "") print p[i] } }' "$1"
}
# The lines outside the list.
outside() { grep -v -e '^programs:' -e '\\' "$1"; }
run() { # ACTION [ENV...]: runs the tool with HOME=$home, output in $out
  local action=$1; shift
  status=0
  out=$(env HOME="$home" "$@" "$tool" "$action" 2>&1) || status=$?
}
fresh() { case=$1; home=$work/$1; mkdir -p "$home"; }

fresh "add to a user's file"
user_file > "$home/.xscreensaver"; chmod 600 "$home/.xscreensaver"
cp "$home/.xscreensaver" "$work/original"
run add
[ "$status" = 0 ] || fail "status $status: $out"
[[ $out == *"entry 4"* ]] || fail "no entry number in: $out"
[ "$(entries "$home/.xscreensaver" | tail -1)" = "tarvelin --root" ] || fail "not appended"
[ "$(entries "$home/.xscreensaver" | head -3 | tr '\n' ' ')" = "maze --root qix --root flame --root " ] ||
  fail "the other entries changed"
diff <(outside "$work/original") <(outside "$home/.xscreensaver") > /dev/null ||
  fail "settings outside the list changed"
cmp -s "$work/original" "$home/.xscreensaver.bak" || fail "the backup is not the old file"
[ "$(stat -c %a "$home/.xscreensaver")" = 600 ] || fail "permissions not kept"
cp "$home/.xscreensaver" "$work/added"
run add
[ "$status" = 0 ] && cmp -s "$work/added" "$home/.xscreensaver" || fail "a second add changed the file"
cmp -s "$work/original" "$home/.xscreensaver.bak" || fail "a second add touched the backup"
run remove
[ "$status" = 0 ] && [ "$(entries "$work/original")" = "$(entries "$home/.xscreensaver")" ] &&
  diff <(outside "$work/original") <(outside "$home/.xscreensaver") > /dev/null ||
  fail "remove did not give back the user's list and settings: $out"
cp "$home/.xscreensaver" "$work/removed"
run remove
[ "$status" = 0 ] && cmp -s "$work/removed" "$home/.xscreensaver" || fail "a second remove changed it"
[ "$(ls -A "$home" | tr '\n' ' ')" = ".xscreensaver .xscreensaver.bak " ] ||
  fail "left behind: $(ls -A "$home")"

fresh "a switched-off entry is switched on, not added twice"
printf 'programs: maze --root \\n\\\n-   tarvelin --root \\n\\\n qix --root \\n\n' > "$home/.xscreensaver"
run add
[ "$(entries "$home/.xscreensaver" | tr '\n' '|')" = "maze --root|tarvelin --root|qix --root|" ] ||
  fail "$(entries "$home/.xscreensaver")"
[[ $out == *"entry 2"* ]] || fail "$out"

# selected: counts entries from 0, so it moves with the one it names.
fresh "remove keeps the selected mode"
printf 'mode: one\nselected: 2\nprograms: maze --root \\n\\\n tarvelin --root \\n\\\n qix --root \\n\n' > "$home/.xscreensaver"
run remove
grep -qx 'selected:	1' "$home/.xscreensaver" || fail "$(cat "$home/.xscreensaver")"
grep -qx 'mode: one' "$home/.xscreensaver" || fail "mode changed"

fresh "remove the one mode shown"
printf 'mode: one\nselected: 1\nprograms: maze --root \\n\\\n tarvelin --root \\n\\\n qix --root \\n\n' > "$home/.xscreensaver"
run remove
grep -qx 'mode:		random' "$home/.xscreensaver" || fail "$(cat "$home/.xscreensaver")"
[[ $out == *random* ]] || fail "not said: $out"

fresh "a symlinked file is edited where it lives"
mkdir "$home/dotfiles"; user_file > "$home/dotfiles/xscreensaver"
ln -s dotfiles/xscreensaver "$home/.xscreensaver"
run add
[ -L "$home/.xscreensaver" ] || fail "the link was replaced"
entries "$home/dotfiles/xscreensaver" | grep -qx 'tarvelin --root' || fail "target not edited"
[ -e "$home/dotfiles/xscreensaver.bak" ] || fail "no backup beside the target"

fresh "no file: remove creates none"
run remove
[ "$status" = 0 ] && [ -z "$(ls -A "$home")" ] || fail "status $status, left: $(ls -A "$home")"

fresh "no file and no daemon defaults"
run add TARVELIN_XSCREENSAVER_DEFAULTS="$work/none"
[ "$status" = 1 ] && [[ $out == *"is xscreensaver installed"* ]] || fail "status $status: $out"
[ -z "$(ls -A "$home")" ] || fail "left: $(ls -A "$home")"

fresh "a backup that cannot be written stops before any change"
user_file > "$home/.xscreensaver"; cp "$home/.xscreensaver" "$work/original"
mkdir -p "$home/.xscreensaver.bak/in-the-way"
run add
[ "$status" = 1 ] || fail "status $status: $out"
cmp -s "$work/original" "$home/.xscreensaver" || fail "the file changed"
[ "$(ls -A "$home" | tr '\n' ' ')" = ".xscreensaver .xscreensaver.bak " ] ||
  fail "temporary files left: $(ls -A "$home")"

fresh "usage"
for args in "" "add remove" "list"; do
  status=0; env HOME="$home" "$tool" $args > /dev/null 2>&1 || status=$?
  [ "$status" = 2 ] || fail "'$args' gave status $status"
done
env HOME="$home" "$tool" --help | grep -q '^usage: tarvelin-xscreensaver add | remove' || fail "--help"

[ "$failures" = 0 ] || exit 1
echo "all cases passed"
