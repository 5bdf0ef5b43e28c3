#!/usr/bin/env bash
# Runs a command on a virtual X server of its own and stops the server afterwards.
# Xvfb picks a free display itself (-displayfd), so runs side by side (two work
# trees, two CI jobs) never race for one. Without Xvfb the command runs as it is: on
# $DISPLAY, or skipping its X11 tests when there is none.
set -uo pipefail
command -v Xvfb >/dev/null || exec "$@"
numero=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numero" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -f "$numero"' EXIT
for _ in $(seq 100); do
  [ -s "$numero" ] && break
  kill -0 $xvfb 2>/dev/null || { echo "under-xvfb.sh: Xvfb did not start" >&2; exit 1; }
  sleep 0.05
done
[ -s "$numero" ] || { echo "under-xvfb.sh: Xvfb gave no display" >&2; exit 1; }
DISPLAY=":$(head -1 "$numero")" "$@"
