#!/usr/bin/env bash
# Installs the Debian packages the project needs, in two sets:
#   install-deps.sh build   what configuring, building and running the programs need (make run)
#   install-deps.sh test    that and what only the tests and benchmarks need (make test)
#   install-deps.sh windows the build set and the native Windows build with its Wine tests
# Safe to run again: it only calls apt-get when something is missing.
set -euo pipefail

# Configuring the tree also finds the test and benchmark libraries (headers
# and static libraries only), so they belong to the build set.
build_pkgs=(
  build-essential cmake ninja-build pkg-config lld
  libgtest-dev libgmock-dev libbenchmark-dev
  binutils-mingw-w64-x86-64
  libsdl2-dev libpng-dev libgif-dev libfreetype-dev libfontconfig-dev
  libx11-dev libxext-dev
  libboost-context-dev
  xfonts-75dpi xfonts-100dpi fonts-dejavu-core
  arj
)
# The native Windows build and its tests under Wine (make windows, make test).
windows_pkgs=(
  g++-mingw-w64-x86-64 wine wine64
  xvfb xdotool x11-apps imagemagick python3 python3-pil
)
test_pkgs=(
  clang libclang-rt-14-dev clang-format valgrind
  xvfb xdotool x11-apps x11-utils imagemagick xscreensaver xscreensaver-data-extra lintian
  7zip python3 python3-pil
)

case "${1:-build}" in
  build) pkgs=("${build_pkgs[@]}") ;;
  test) pkgs=("${build_pkgs[@]}" "${test_pkgs[@]}") ;;
  windows) pkgs=("${build_pkgs[@]}" "${windows_pkgs[@]}") ;;
  *)
    echo "usage: $0 [build|test|windows]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get -o DPkg::Lock::Timeout=900 install -y -qq \
    --no-install-recommends "${missing[@]}"
fi
