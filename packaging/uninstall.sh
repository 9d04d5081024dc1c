#!/usr/bin/env bash
# uninstall.sh MANIFEST...: removes the files an install listed (under
# $DESTDIR when set, as they were installed), then the folders of Tarvelin's
# own that are left empty. Folders others share (bin, share/man, ...) stay.
set -euo pipefail
[ $# -gt 0 ] || { echo "uninstall: nothing was installed from this build (make install)" >&2; exit 1; }
dest=${DESTDIR:-}
declare -A folders=()
# A manifest's last line has no line end.
for manifest in "$@"; do
  while IFS= read -r file || [ -n "$file" ]; do
    [ -n "$file" ] || continue
    path=$dest$file
    if [ -e "$path" ] || [ -L "$path" ]; then
      rm -f -- "$path"
      echo "removed $path"
    fi
    folders[$(dirname -- "$path")]=1
  done < "$manifest"
done
# Deepest first, so that include/win16/sub goes before include/win16.
printf '%s\n' "${!folders[@]}" | awk '{ print length, $0 }' | sort -rn | cut -d' ' -f2- |
while IFS= read -r dir; do
  while :; do
    case $dir in
      */lib/tarvelin | */libexec/xscreensaver | */share/xscreensaver/config | */share/xscreensaver | \
      */include/win16 | */include/win16/* | */lib/cmake/Win16) ;;
      *) break ;;
    esac
    rmdir -- "$dir" 2> /dev/null || break
    echo "removed $dir/"
    dir=$(dirname -- "$dir")
  done
done
