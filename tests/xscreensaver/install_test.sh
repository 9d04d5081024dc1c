#!/usr/bin/env bash
# `cmake --install` of the build tree with a prefix and DESTDIR, as `make
# install`, `make install-dev` and `make uninstall` do it: the saver's
# component is the program, its private library, the list command, the
# XScreenSaver link and description and the man pages, and nothing of the
# development files; tarvelin runs from bin and through its link (its library
# found relative to it); the description is well-formed XML for the command
# `tarvelin --root` in German and English; the man page formats cleanly and
# names the files of this prefix. The development component holds the
# headers, the CMake package and the resource checker; uninstalling with the
# two manifests leaves no file and none of Tarvelin's folders.
set -euo pipefail
build=$1
source=$2
stage=$(mktemp -d "${TMPDIR:-/tmp}/tarvelin-install-XXXXXX")
trap 'rm -rf "$stage"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
files() { (cd "$1" && find . -type f -o -type l | sed 's|^\./||' | sort); }

install_component() { # COMPONENT: into $stage/dest, keeps its manifest
  DESTDIR="$stage/dest" cmake --install "$build" --prefix /opt/tv --component "$1" \
    > "$stage/install-$1.log" || { cat "$stage/install-$1.log"; fail "installing $1 failed"; }
  cp "$build/install_manifest_$1.txt" "$stage/manifest-$1.txt"
}

install_component saver
root="$stage/dest/opt/tv"
expected="bin/tarvelin
bin/tarvelin-xscreensaver
lib/tarvelin/libwin16.so
libexec/xscreensaver/tarvelin
share/man/man1/tarvelin-xscreensaver.1
share/man/man6/tarvelin.6
share/xscreensaver/config/tarvelin.xml"
[ "$(files "$root")" = "$expected" ] || fail "the saver installs $(files "$root" | tr '\n' ' ')"
[ "$(sed 's|^/opt/tv/||' "$stage/manifest-saver.txt" | sort)" = "$expected" ] ||
  fail "the manifest lists $(tr '\n' ' ' < "$stage/manifest-saver.txt")"
[ -L "$root/libexec/xscreensaver/tarvelin" ] || fail "libexec/xscreensaver/tarvelin is no link"
[ "$(readlink -f "$root/libexec/xscreensaver/tarvelin")" = "$(readlink -f "$root/bin/tarvelin")" ] ||
  fail "the hack link does not lead to bin/tarvelin"
# The program looks for its library beside itself only, never in the
# current folder (an empty entry).
runpath=$(readelf -d "$root/bin/tarvelin" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
[ "$runpath" = '$ORIGIN/../lib/tarvelin' ] || fail "bin/tarvelin's RUNPATH is '$runpath'"
if readelf -d "$root/lib/tarvelin/libwin16.so" | grep -q 'R.*PATH'; then
  fail "the library has a search path: $(readelf -d "$root/lib/tarvelin/libwin16.so" | grep PATH)"
fi
# Nothing of the staging area leaks into the prefix itself.
[ ! -e /opt/tv ] || fail "DESTDIR was not honoured"

# Headless with a one-second limit: status 124 shows the program started,
# with its library found from the installed place.
for program in bin/tarvelin libexec/xscreensaver/tarvelin; do
  status=0
  env -u LD_LIBRARY_PATH WIN16_DISPLAY=headless WIN16_TIMEOUT=1 WIN16_ROOT="$stage/win16" \
    "$root/$program" --root > "$stage/run.log" 2>&1 || status=$?
  [ "$status" = 124 ] || { cat "$stage/run.log"; fail "$program ended with status $status"; }
done
HOME="$stage/home" "$root/bin/tarvelin-xscreensaver" --help > /dev/null ||
  fail "the list command does not run"

python3 - "$root/share/xscreensaver/config/tarvelin.xml" <<'PY' || fail "tarvelin.xml"
import sys, xml.etree.ElementTree as ET
saver = ET.parse(sys.argv[1]).getroot()
assert saver.tag == "screensaver" and saver.get("name") == "tarvelin", saver.attrib
commands = [c.get("arg") for c in saver.findall("command")]
assert commands == ["--root"], commands
text = saver.findtext("_description")
assert "smileys" in text and "Bildschirmschoner" in text and "über" in text, text
PY

for page in man6/tarvelin.6 man1/tarvelin-xscreensaver.1; do
  warnings=$(groff -man -Tutf8 -ww "$root/share/man/$page" 2>&1 > /dev/null)
  [ -z "$warnings" ] || fail "$page: $warnings"
done
man_files=$(groff -man -Tutf8 -P-cbou "$root/share/man/man6/tarvelin.6" 2>/dev/null |
  sed -n '/^FILES/,/^SEE ALSO/p')
for path in /opt/tv/libexec/xscreensaver/tarvelin /opt/tv/share/xscreensaver/config/tarvelin.xml \
            /opt/tv/lib/tarvelin; do
  grep -qF "$path" <<< "$man_files" || fail "the man page's FILES do not name $path: $man_files"
done
grep -q '@' <<< "$man_files" && fail "an unreplaced placeholder in FILES: $man_files"

install_component dev
for f in bin/win16-rescheck include/win16/windows.h lib/cmake/Win16/Win16Config.cmake \
         lib/cmake/Win16/Win16Targets.cmake; do
  [ -e "$root/$f" ] || fail "install-dev does not install $f"
done
grep -q 'include/win16\|bin/win16-rescheck\|lib/cmake' "$stage/manifest-saver.txt" &&
  fail "the saver's component holds development files"

DESTDIR="$stage/dest" bash "$source/packaging/uninstall.sh" \
  "$stage/manifest-saver.txt" "$stage/manifest-dev.txt" > "$stage/uninstall.log"
[ -z "$(files "$stage/dest")" ] || fail "uninstall left $(files "$stage/dest" | tr '\n' ' ')"
for dir in lib/tarvelin libexec/xscreensaver share/xscreensaver include/win16 lib/cmake/Win16; do
  [ ! -e "$root/$dir" ] || fail "uninstall left the folder $dir"
done
echo "installed, checked and uninstalled under $root"
