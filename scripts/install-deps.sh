#!/usr/bin/env bash
# Installs the Debian packages that are missing, through sudo when not root; skips the
# package manager when everything is there already.
#
#   scripts/install-deps.sh            what the tests need (the demo's packages too)
#   scripts/install-deps.sh --demo     only what building and running the demo needs
#   scripts/install-deps.sh --package  only what building the Debian package needs
set -euo pipefail

# Building the terminal, the till simulator and the demo program, and running the demo
# on the embedded engine (firebird3.0-server-core): no Firebird server. googletest: the
# build's configuration looks for it. libxcb1-dev: the assembly strip's window
# operations (X11) and the X screen saver switched off while the terminal runs;
# libxcb-dpms0-dev: the monitor's power saving switched off with it.
build=(
  build-essential cmake g++ googletest libgtest-dev libgmock-dev
  qt6-base-dev libgl-dev
  firebird-dev libfbclient2 firebird3.0-server-core
  fonts-wine fonts-dejavu-core
  libxcb1-dev libxcb-dpms0-dev
)
# The package build reads the executable's library dependencies with file.
package=(file)
# The tests: the Firebird server and its tools (scripts/test-server.sh); a virtual X
# server, xauth and openbox, the window manager the X11 tests also run under;
# ImageMagick; systemd-analyze, which checks the package's service unit; a PulseAudio
# server with a null sink, its players and sox, which play the new-order sound and
# measure it.
tests=(
  firebird3.0-server firebird3.0-utils
  xvfb xauth imagemagick openbox
  systemd
  pulseaudio-utils sox sound-theme-freedesktop
)
# PipeWire's PulseAudio server conflicts with PulseAudio's own: on a desktop that runs
# it, keep it (the sound test then says it cannot start a server of its own).
dpkg-query -W -f='${Status}' pipewire-pulse 2>/dev/null | grep -q "install ok installed" || tests+=(pulseaudio)

case "${1:-}" in
  --demo) packages=("${build[@]}") ;;
  --package) packages=("${build[@]}" "${package[@]}") ;;
  '') packages=("${build[@]}" "${package[@]}" "${tests[@]}") ;;
  *) echo "usage: $0 [--demo | --package]" >&2; exit 2 ;;
esac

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
