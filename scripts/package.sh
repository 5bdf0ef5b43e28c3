#!/usr/bin/env bash
# Builds the terminal's Debian package: BUILD_DIR (default build-pkg)/trpquenzo_<version>_<arch>.deb.
# Only the terminal is built; the tests and benchmarks are left out.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --package
dir=${BUILD_DIR:-build-pkg}
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRP_BUILD_TESTS=OFF -DTRP_BUILD_BENCH=OFF >/dev/null
cmake --build "$dir" -j2 --target trpquenzo
(cd "$dir" && cpack -G DEB)
ls "$dir"/trpquenzo_*.deb
