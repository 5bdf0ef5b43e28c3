#!/usr/bin/env bash
# Runs the terminal on an embedded demo database, with a simulated till feeding it
# orders: no Firebird server is needed, nor installed. Installs what is missing and
# builds first (the first build takes minutes: it says how many before it starts).
# A second run reuses the demo database; --reset starts over.
#
#   scripts/demo.sh [--reset]
#
# --reset        removes the demo's database and local files first (TRP_DEMO_RESET=1
#                does the same), so the run starts from a new database
# TRP_DEMO_DIR   where the demo lives (default ~/.local/share/trpquenzo/demo):
#                db/Quenzo.fdb, root/ (the folder standing for "C:\"), programa/
#                (Quenzo.Ini and the skin), lock/ (the embedded engine's lock files)
# TRP_DEMO_FEED  seconds between the simulated till's orders (default 8)
# TRP_DEMO_STATION the station the terminal shows and the till feeds (default 1, the
#                single-order view; 2 is the all-items view, 3 the area view with
#                tills 1 to 4, 5 the order board, see `trp-till setup`); a station's
#                first run gets a dozen orders of every kind, later runs a few more
# TRP_DEMO_AREAS the area view's number of panels, 1 to 4 (default: the station's, 4
#                for station 3), or the order board's areas, 8 or 12 (default 8 for
#                station 5); read by trp-demo only
# TRP_DEMO_MONTAGEM=1 runs the area view in assembly mode for the station: the strip
#                right of a stand-in till window (trp-till-window, X11 only) that
#                gets the focus back after every touch and sends the reload, restore
#                and minimise requests from its buttons
# BUILD_DIR      the build folder (default build, inside the checkout)
# TRP_DEMO_NO_RUN=1 prepares everything but does not open the terminal.
set -euo pipefail
cd "$(dirname "$0")/.."

RESET="${TRP_DEMO_RESET:-}"
for arg in "$@"; do
  case "$arg" in
    --reset) RESET=1 ;;
    -h | --help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown argument '$arg' (scripts/demo.sh [--reset])" >&2; exit 2 ;;
  esac
done

BUILD_DIR="${BUILD_DIR:-build}"
DEMO_DIR="${TRP_DEMO_DIR:-$HOME/.local/share/trpquenzo/demo}"
FEED="${TRP_DEMO_FEED:-8}"
STATION="${TRP_DEMO_STATION:-1}"
case "$STATION" in
  '' | *[!0-9]*) echo "TRP_DEMO_STATION wants a station number, not '$STATION'" >&2; exit 2 ;;
esac

TILL="$BUILD_DIR/tools/trp-till"
# The demo program: the terminal's screens with the simulated till in one process.
TERMINAL="$BUILD_DIR/tools/demo/trp-demo"

scripts/install-deps.sh --demo
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
TARGETS="trp-demo trp-till"
[ "${TRP_DEMO_MONTAGEM:-}" = 1 ] && TARGETS="$TARGETS trp-till-window"
jobs=$(nproc)
if [ ! -x "$TERMINAL" ] || [ ! -x "$TILL" ]; then
  # Measured: 8.8 minutes on a loaded 2-core machine.
  echo "First build of the terminal and the demo in $BUILD_DIR with $jobs parallel jobs:"
  echo "about $(( (18 + jobs - 1) / jobs ))-$(( (36 + jobs - 1) / jobs )) minutes (less on a fast idle machine)."
  echo "Later runs rebuild only what changed."
fi
cmake --build "$BUILD_DIR" -j"$jobs" --target $TARGETS
DB="$DEMO_DIR/db/Quenzo.fdb"
if [ "$RESET" = 1 ]; then
  echo "Starting over: removing the demo database and local files in $DEMO_DIR"
  rm -rf "$DEMO_DIR/db" "$DEMO_DIR/root" "$DEMO_DIR/programa" "$DEMO_DIR/lock"
fi
mkdir -p "$DEMO_DIR/db" "$DEMO_DIR/root/TRPQuenzo" "$DEMO_DIR/programa" "$DEMO_DIR/lock"

# The embedded engine keeps its lock files in a folder of the demo's own, so a
# Firebird server on this computer (the tests' one) keeps /tmp/firebird to itself,
# whichever user runs the demo.
export FIREBIRD_LOCK="$DEMO_DIR/lock"

# The stations that got their first orders, one a line.
SEEDED="$DEMO_DIR/db/stations-with-orders"
if [ ! -f "$DB" ]; then
  echo "Creating the demo database $DB"
  "$TILL" create "$DB"
  # Stations 1 to 5, one per display mode; the terminal is station 1, "P".
  "$TILL" setup "$DB"
  rm -f "$SEEDED"
else
  echo "Reusing the demo database $DB (scripts/demo.sh --reset starts over)"
fi
if ! grep -qx "$STATION" "$SEEDED" 2>/dev/null; then
  # Every kind of order once, sent over the last 20 minutes; the order board gets
  # enough orders for two pages of 12 areas.
  COUNT=12
  [ "$STATION" = 5 ] && COUNT=30
  "$TILL" orders "$DB" --count "$COUNT" --station "$STATION" --spread 20 --seed 7
  echo "$STATION" >>"$SEEDED"
else
  "$TILL" orders "$DB" --count 3 --station "$STATION" --spread 5
fi

# The local files: the database on this computer (no server), the chosen station,
# terminal 1.
cat >"$DEMO_DIR/programa/Quenzo.Ini" <<INI
[Configuracoes]
LojaPadrao=1
Servidor=
PathDB=$DEMO_DIR/db/
INI
rm -rf "$DEMO_DIR/programa/Imagem"
cp -r "$BUILD_DIR/tools/demo/Imagem" "$DEMO_DIR/programa/Imagem"
if [ ! -f "$DEMO_DIR/root/TRPQuenzo/TRPQuenzo.Ini" ]; then
  cat >"$DEMO_DIR/root/TRPQuenzo/TRPQuenzo.Ini" <<INI
[Configuracoes]
Trp=$STATION
TerminalTRP=1
FontTRP=12
INI
else
  sed -i "s/^Trp=.*/Trp=$STATION/" "$DEMO_DIR/root/TRPQuenzo/TRPQuenzo.Ini"
fi

# The terminal's own table and indexes (the completion journal behind the recall and
# "why isn't my order here?"), as a store's installer creates them; nothing when there.
TRP_PROGRAM_DIR="$DEMO_DIR/programa" TRP_ROOT="$DEMO_DIR/root" "$TERMINAL" --prepare-database >/dev/null

[ "${TRP_DEMO_NO_RUN:-}" = 1 ] && exit 0
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: run the demo from a desktop session (a screen at least 1024 pixels wide)." >&2
  exit 1
fi

ARGS=()
if [ "${TRP_DEMO_MONTAGEM:-}" = 1 ]; then
  # The stand-in till writes its window's class into the till window file.
  "$BUILD_DIR/tools/till-window/trp-till-window" --root "$DEMO_DIR/root" --class PDVQuenzo --target trpquenzo &
  till_window=$!
  trap 'kill $till_window 2>/dev/null' EXIT
  ARGS=(MONTAGEM "$STATION")
fi

echo "Opening the terminal (station $STATION); a new order every $FEED s."
echo "Close it with \"Fechar\" or the title bar's close button."
TRP_PROGRAM_DIR="$DEMO_DIR/programa" TRP_ROOT="$DEMO_DIR/root" TRP_DEMO_FEED="$FEED" "$TERMINAL" "${ARGS[@]}" &
terminal=$!
# Ctrl+C here (or a SIGTERM or SIGHUP to this script) stops the terminal the way a
# service manager does: it closes its view, detaches and ends within a few seconds.
trap 'kill -TERM $terminal 2>/dev/null' INT TERM HUP
status=0
wait $terminal || status=$?
# The trap interrupts the wait: wait again for the terminal's own end.
if kill -0 $terminal 2>/dev/null; then
  status=0
  wait $terminal || status=$?
fi
exit $status
