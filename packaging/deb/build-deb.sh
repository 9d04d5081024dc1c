#!/usr/bin/env bash
# build-deb.sh BUILD [OUT]: the Debian package tarvelin_VERSION_amd64.deb
# from a built tree (default OUT: BUILD). The saver's install component with
# prefix /usr, so the XScreenSaver files land where Debian's XScreenSaver
# keeps its own (/usr/libexec/xscreensaver, /usr/share/xscreensaver/config);
# binaries stripped, man pages and changelog compressed as Debian's policy
# asks, dependencies from dpkg-shlibdeps.
set -euo pipefail
build=$(realpath "$1")
out=$(realpath "${2:-$1}")
here=$(cd "$(dirname "$0")" && pwd)
version=$(cat "$build/packaging/version") || { echo "deb: $build is not configured" >&2; exit 1; }
top=$(sed -n '1s/^tarvelin (\([^)]*\)).*/\1/p' "$here/changelog")
if [ "$top" != "$version" ]; then
  echo "deb: the version is $version but packaging/deb/changelog starts with $top: add an entry" >&2
  exit 1
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/tarvelin-deb-XXXXXX")
trap 'rm -rf "$work"' EXIT
root=$work/root
DESTDIR=$root cmake --install "$build" --prefix /usr --component saver > "$work/install.log" ||
  { cat "$work/install.log" >&2; exit 1; }

doc=$root/usr/share/doc/tarvelin
install -d -m 755 "$doc"
install -m 644 "$here/copyright" "$doc/copyright"
gzip -9n < "$here/changelog" > "$doc/changelog.gz"
find "$root/usr/share/man" -type f -exec gzip -9n {} +
strip --strip-unneeded --remove-section=.comment --remove-section=.note \
  "$root/usr/bin/tarvelin" "$root"/usr/lib/tarvelin/*.so
find "$root" -type d -exec chmod 755 {} +
find "$root" -type f -exec chmod 644 {} +
chmod 755 "$root/usr/bin/tarvelin" "$root/usr/bin/tarvelin-xscreensaver"

# dpkg-shlibdeps reads debian/control of a source tree: a stand-in one.
mkdir -p "$work/src/debian"
printf 'Source: tarvelin\n\nPackage: tarvelin\nArchitecture: amd64\n' > "$work/src/debian/control"
depends=$(cd "$work/src" && dpkg-shlibdeps -O -l"$root/usr/lib/tarvelin" \
  "$root/usr/bin/tarvelin" "$root"/usr/lib/tarvelin/*.so 2> "$work/shlibdeps.log" |
  sed -n 's/^shlibs:Depends=//p') || { cat "$work/shlibdeps.log" >&2; exit 1; }
[ -n "$depends" ] || { cat "$work/shlibdeps.log" >&2; echo "deb: no dependencies found" >&2; exit 1; }
# The libraries the layer loads by name when text or a picture is first
# asked for: no NEEDED entry names them, so their packages' shlibs do.
for soname in libfreetype.so.6 libfontconfig.so.1 libpng16.so.16 libgif.so.7; do
  pkg=$(dpkg-query -S "*/$soname" 2>/dev/null | sed -n '1s/[:,].*//p')
  dep=$(dpkg-query --control-show "$pkg" shlibs 2>/dev/null |
    awk -v n="${soname%%.so.*}" -v v="${soname##*.so.}" '$1 == n && $2 == v { $1 = $2 = ""; sub(/^ +/, ""); print; exit }')
  [ -n "$dep" ] || { echo "deb: no package found for $soname" >&2; exit 1; }
  depends="$depends, $dep"
done

mkdir -p "$root/DEBIAN"
size=$(du -sk --exclude=DEBIAN "$root" | cut -f1)
sed -e "s/@VERSION@/$version/" -e "s/@SIZE@/$size/" -e "s/@DEPENDS@/$depends/" \
  "$here/control.in" > "$root/DEBIAN/control"
(cd "$root" && find usr -type f -exec md5sum {} + | sort -k2) > "$root/DEBIAN/md5sums"
chmod 644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"

deb=$out/tarvelin_${version}_amd64.deb
dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" > /dev/null
echo "$deb"
