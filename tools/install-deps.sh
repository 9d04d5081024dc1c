#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demos need.
# Safe to run again: it only calls apt-get when something is missing.
set -euo pipefail
pkgs=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  binutils-mingw-w64-x86-64
  libsdl2-dev libpng-dev libgif-dev libfreetype-dev libfontconfig-dev
  libx11-dev libxext-dev
  libboost-context-dev
  xfonts-75dpi xfonts-100dpi fonts-dejavu-core
  arj 7zip
  clang libclang-rt-14-dev clang-format valgrind
  xvfb xdotool x11-apps x11-utils imagemagick xscreensaver
  python3 python3-pil
)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
