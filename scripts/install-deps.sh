#!/usr/bin/env bash
# Installs the Debian packages the terminal, its tests and its demo need.
# libxcb1-dev: the assembly strip's window operations (X11) and the X screen saver
# switched off while the terminal runs; libxcb-dpms0-dev: the monitor's power saving
# switched off with it; openbox: the window
# manager the X11 tests run under, besides running with none (on Xvfb). file: the
# package build reads the executable's library dependencies with it.
# Skips the package manager when everything is there already.
set -euo pipefail

packages=(
  build-essential cmake g++ googletest libgtest-dev libgmock-dev
  qt6-base-dev libgl-dev
  firebird-dev libfbclient2 firebird3.0-server-core firebird3.0-server firebird3.0-utils
  fonts-wine fonts-dejavu-core
  xvfb xauth imagemagick
  libxcb1-dev libxcb-dpms0-dev openbox
  file
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
