#!/usr/bin/env bash
# Installs what is missing, starts the test server, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)

scripts/install-deps.sh
started=0
if ! scripts/test-server.sh status | grep -q running; then
  scripts/test-server.sh start
  started=1
fi
# Stops only a server this run started; the tests' exit status is kept.
trap 'status=$?; [ $started -eq 1 ] && "$top/scripts/test-server.sh" stop; exit $status' EXIT

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j2
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2 "$@"
