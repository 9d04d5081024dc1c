#!/usr/bin/env bash
# `make deb`'s package: its name, what it holds (Debian's places for the
# XScreenSaver files, the layer in /usr/lib/tarvelin), lintian without
# errors, and a real installation with dpkg: the installed saver runs
# headless from /usr/bin and from its XScreenSaver link and answers --help
# as the built one does, and `dpkg --purge`
# leaves each of its paths as it was before. Needs root (as CI has);
# skipped without it, and when a tarvelin package is installed already.
set -euo pipefail
build=$1
source=$2
skip() { echo "SKIPPED: $*"; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }
[ "$(id -u)" = 0 ] || skip "installing a package needs root"
if dpkg-query -W -f='${Status}' tarvelin 2>/dev/null | grep -q 'installed'; then
  skip "a tarvelin package is installed on this machine; it is left alone"
fi
command -v lintian > /dev/null || fail "lintian is not installed (tools/install-deps.sh)"

work=$(mktemp -d "${TMPDIR:-/tmp}/tarvelin-debtest-XXXXXX")
chmod 755 "$work"
purged=0
cleanup() {
  [ "$purged" = 1 ] || dpkg --purge tarvelin > /dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

deb=$(bash "$source/packaging/deb/build-deb.sh" "$build" "$work") || fail "the package was not built"
version=$(cat "$build/packaging/version")
[ "$(basename "$deb")" = "tarvelin_${version}_amd64.deb" ] || fail "named $(basename "$deb")"

# What it holds (folders left out).
contents=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./|/|' | sort)
expected="/usr/bin/tarvelin
/usr/bin/tarvelin-xscreensaver
/usr/lib/tarvelin/libwin16.so
/usr/libexec/xscreensaver/tarvelin
/usr/share/doc/tarvelin/changelog.gz
/usr/share/doc/tarvelin/copyright
/usr/share/man/man1/tarvelin-xscreensaver.1.gz
/usr/share/man/man6/tarvelin.6.gz
/usr/share/xscreensaver/config/tarvelin.xml"
[ "$contents" = "$expected" ] || fail "the package holds: $contents"
echo "the package holds:"; echo "$contents" | sed 's/^/  /'

lintian --tag-display-limit 0 "$deb" > "$work/lintian.log" 2>&1 || true
echo "lintian:"; sed 's/^/  /' "$work/lintian.log"
grep -q '^E:' "$work/lintian.log" && fail "lintian reports errors"

# Every path of the package, folders too, as it is before: kind and target.
paths=$(dpkg-deb -c "$deb" | awk '{ print $6 }' | sed -e 's|^\./|/|' -e 's|/$||' | grep -v '^\.\?$' | sort)
state() {
  while IFS= read -r p; do
    if [ -L "$p" ]; then echo "$p link $(readlink "$p")"
    elif [ -d "$p" ]; then echo "$p folder"
    elif [ -e "$p" ]; then echo "$p file"
    else echo "$p -"; fi
  done <<< "$paths"
}
state > "$work/before"

# Others may hold dpkg's lock for a while (apt-get in parallel).
dpkg_waiting() {
  local i
  for i in $(seq 300); do
    if dpkg "$@" > "$work/dpkg.log" 2>&1; then return 0; fi
    grep -q 'lock' "$work/dpkg.log" || { cat "$work/dpkg.log" >&2; return 1; }
    sleep 3
  done
  return 1
}
dpkg_waiting -i "$deb" || fail "dpkg -i failed"
for p in /usr/bin/tarvelin /usr/libexec/xscreensaver/tarvelin; do
  status=0
  env -i PATH=/usr/bin:/bin HOME="$work/home" WIN16_ROOT="$work/win16" WIN16_DISPLAY=headless \
    WIN16_TIMEOUT=1 "$p" --root > "$work/run.log" 2>&1 || status=$?
  [ "$status" = 124 ] || { cat "$work/run.log"; fail "$p ended with status $status"; }
done
# --help answers as the built program's does (the usage, status 0, where
# the host has it).
asked() { # PROGRAM: its answer to --help, then its status
  local status=0 text
  text=$(env -i PATH=/usr/bin:/bin HOME="$work/home" WIN16_ROOT="$work/win16-help" \
    WIN16_DISPLAY=headless WIN16_TIMEOUT=1 "$1" --help 2>&1) || status=$?
  printf '%s\nstatus %s\n' "$text" "$status"
}
installed=$(asked /usr/bin/tarvelin)
built=$(asked "$build/tarvelin")
[ "$installed" = "$built" ] || fail "--help: installed: $installed; built: $built"
case $installed in
  Usage:*) [ "${installed##*status }" = 0 ] || fail "--help: $installed" ;;
esac
env -i PATH=/usr/bin:/bin HOME="$work/home" tarvelin-xscreensaver --help > /dev/null ||
  fail "tarvelin-xscreensaver does not run"
[ "$(dpkg-query -W -f='${Status}' tarvelin)" = "install ok installed" ] || fail "not installed"

dpkg_waiting --purge tarvelin || fail "dpkg --purge failed"
purged=1
state > "$work/after"
diff "$work/before" "$work/after" || fail "the purge left the paths above changed"
! dpkg-query -W tarvelin > /dev/null 2>&1 || fail "dpkg still knows the package"
ls /var/lib/dpkg/info/tarvelin.* > /dev/null 2>&1 && fail "dpkg's records of it are left"
echo "installed, run and purged: nothing left"
