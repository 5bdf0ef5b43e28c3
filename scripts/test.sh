#!/usr/bin/env bash
# Installs what is missing, starts the tests' Firebird server, builds and runs every test.
# Extra arguments go to ctest. TRP_TEST_PORT runs the tests' server on another port
# (scripts/test-server.sh tells the variables).
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)

scripts/install-deps.sh
if [ -n "${TRP_TEST_PORT:-}" ] && [ -z "${TRP_TEST_HOST:-}" ]; then
  export TRP_TEST_HOST="127.0.0.1/$TRP_TEST_PORT"
fi
before=$(scripts/test-server.sh status)
scripts/test-server.sh start
# Stops only a server this run started; the tests' exit status is kept.
trap 'status=$?; [ "$before" = stopped ] && "$top/scripts/test-server.sh" stop; exit $status' EXIT

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j2
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2 "$@"
