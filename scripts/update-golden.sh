#!/usr/bin/env bash
# Rewrites the golden screenshots, tests/golden/*.png, from the views as they draw now,
# then copies the README's pictures of the same screens (1024 × 768, default font) to
# docs/screenshots/. Run it after a change meant to alter how a view looks, and look at
# the pictures (git diff --stat, an image viewer) before committing them.
#
#   scripts/update-golden.sh            with the build folder "build"
#   BUILD_DIR=other scripts/update-golden.sh
#
# Needs the tests' Firebird server (scripts/test-server.sh start); TRP_TEST_DBDIR and
# the other variables of the tests apply.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)
build=${BUILD_DIR:-build}

[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j2 --target test_golden
(cd "$build" && TRP_GOLDEN_UPDATE=1 QT_QPA_PLATFORM=offscreen ctest -L golden -j2 --output-on-failure)

# The README's picture of each mode the golden set draws the same kind of screen of.
# The README's other pictures (dialogs, menus, the board's other views, the assembly
# strip) are not golden ones and stay as they are.
readme_pictures=(
  pedido-1024x768-fonte-12:pedido.png
  todos-1024x768-fonte-12:todos.png
  consolidado-1024x768-fonte-22:consolidado.png
  area-1-1024x768-fonte-12:area-1.png
  area-4-1024x768-fonte-12:area-4.png
  board-8-areas-1024x768-fonte-8:board-8-areas.png
  board-12-areas-1024x768-fonte-8:board-12-areas.png
)
for pair in "${readme_pictures[@]}"; do
  cp "$top/tests/golden/${pair%%:*}.png" "$top/docs/screenshots/${pair##*:}"
done
echo "golden pictures written to tests/golden/, the README's to docs/screenshots/"
