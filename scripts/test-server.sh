#!/usr/bin/env bash
# Starts or stops the tests' own Firebird server on 127.0.0.1. It runs from a folder of
# its own: its configuration, its security database (where SYSDBA has the tests'
# password), its lock files, its log and its process id. The computer's Firebird
# configuration and security database are never written, and a server this script did
# not start is never stopped, restarted or changed: "start" says it is there and checks
# whether it takes the tests' password. Needs root (the server runs as the firebird
# user, as the Debian package runs it).
#
#   scripts/test-server.sh start | stop | status
#
# TRP_TEST_PORT        the port (default 3050); with another one, connect the tests
#                      with TRP_TEST_HOST=127.0.0.1/PORT (scripts/test.sh does)
# TRP_TEST_PASSWORD    SYSDBA's password on the tests' server (default lanternox)
# TRP_TEST_DBDIR       the folder of the tests' databases (default /var/tmp/trp-tests)
# TRP_TEST_SERVER_DIR  the server's own folder (default /var/tmp/trp-test-server-PORT)
set -euo pipefail

PORT="${TRP_TEST_PORT:-3050}"
case "$PORT" in
  '' | *[!0-9]*) echo "TRP_TEST_PORT wants a port number, not '$PORT'" >&2; exit 2 ;;
esac
PASSWORD="${TRP_TEST_PASSWORD:-lanternox}"
DBDIR="${TRP_TEST_DBDIR:-/var/tmp/trp-tests}"
DIR="${TRP_TEST_SERVER_DIR:-/var/tmp/trp-test-server-$PORT}"
PIDFILE="$DIR/server.pid"
LOG="$DIR/firebird.log"
SERVER=/usr/sbin/firebird

listening() { (exec 3<>"/dev/tcp/127.0.0.1/$PORT") 2>/dev/null; }

# The pid of the server this script started, when that process is still that server
# (the server's program, run from this folder: a pid taken again by another Firebird
# is not ours).
our_pid() {
  [ -f "$PIDFILE" ] || return 1
  local pid
  pid=$(cat "$PIDFILE")
  [ -n "$pid" ] && [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$SERVER" ] &&
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "FIREBIRD=$DIR/root" && echo "$pid"
}

# Whether the server on the port lets SYSDBA in with the tests' password (the client
# reads them from the environment, so they never show in a process list).
takes_password() {
  ISC_USER=SYSDBA ISC_PASSWORD="$PASSWORD" fbsvcmgr "127.0.0.1/$PORT:service_mgr" -info_server_version >/dev/null 2>&1
}

# setpriv and env replace themselves with the command: started in the background, its
# pid is the server's.
as_firebird() { exec setpriv --reuid firebird --regid firebird --init-groups env FIREBIRD="$DIR/root" FIREBIRD_LOCK="$DIR/lock" "$@"; }

# The server's root folder: the installed one's plugins, messages and character sets,
# with a configuration of its own.
prepare_folder() {
  local system
  system=$(dirname "$(ls /usr/lib/*/firebird/3.0/plugins/libEngine12.so 2>/dev/null | head -n 1)")
  system=$(dirname "$system")
  [ -x "$SERVER" ] && [ -d "$system" ] || {
    echo "No Firebird 3 server installed (package firebird3.0-server): run scripts/install-deps.sh" >&2
    exit 1
  }
  mkdir -p "$DIR/root" "$DIR/lock"
  for entry in "$system"/*; do
    case "$(basename "$entry")" in
      firebird.conf | databases.conf) ;;
      # Character sets: a libfbintl.so reached through a link leaves every character
      # set but the built-in ones undefined (measured: WIN1252), so the folder is copied.
      intl)
        rm -rf "$DIR/root/intl"
        cp -rL "$entry" "$DIR/root/intl"
        ;;
      *) ln -sfn "$(readlink -f "$entry")" "$DIR/root/$(basename "$entry")" ;;
    esac
  done
  cat >"$DIR/root/firebird.conf" <<CONF
# The tests' server (scripts/test-server.sh): written at every start.
RemoteBindAddress = 127.0.0.1
RemoteServicePort = $PORT
SecurityDatabase = $DIR/security3.fdb
UdfAccess = None
CONF
  cat >"$DIR/root/databases.conf" <<CONF
security.db = $DIR/security3.fdb
{
	RemoteAccess = false
}
CONF
  chown -hR firebird:firebird "$DIR"  # the links themselves, never the installed files
  chmod 750 "$DIR"
  # The security database: created once, SYSDBA's password set at every start through
  # embedded access, before the server opens the file.
  local quoted=${PASSWORD//\'/\'\'}
  if [ ! -f "$DIR/security3.fdb" ]; then
    (as_firebird isql-fb -bail -q) >/dev/null <<SQL
CREATE DATABASE '$DIR/security3.fdb';
COMMIT;
SQL
  fi
  (as_firebird isql-fb -bail -q -user SYSDBA "$DIR/security3.fdb") >/dev/null <<SQL
CREATE OR ALTER USER SYSDBA PASSWORD '$quoted' USING PLUGIN Srp;
COMMIT;
SQL
}

start() {
  if pid=$(our_pid) && listening; then
    echo "The tests' Firebird server is already running on 127.0.0.1:$PORT (pid $pid)"
  elif listening; then
    echo "A server this script did not start listens on 127.0.0.1:$PORT: it is left as it is."
    if ! takes_password; then
      echo "It does not let SYSDBA in with TRP_TEST_PASSWORD. Give the tests its password in" \
        "TRP_TEST_PASSWORD, or run the tests' own server on a free port: TRP_TEST_PORT=3051 scripts/test.sh" >&2
      exit 1
    fi
    echo "It takes the tests' SYSDBA password: the tests use it."
  else
    prepare_folder
    # The Debian server's run-time folder (the path is built into the program).
    [ -d /run/firebird3.0 ] || { mkdir -p /run/firebird3.0 && chown firebird:firebird /run/firebird3.0; }
    as_firebird "$SERVER" >"$LOG" 2>&1 &
    echo $! >"$PIDFILE"
    for _ in $(seq 1 50); do
      listening && break
      sleep 0.2
    done
    listening && our_pid >/dev/null || { echo "The Firebird server did not start; see $LOG" >&2; exit 1; }
    echo "The tests' Firebird server started on 127.0.0.1:$PORT (folder $DIR)"
  fi
  mkdir -p "$DBDIR"
  chown firebird:firebird "$DBDIR"
  chmod 770 "$DBDIR"
}

stop() {
  local pid
  if pid=$(our_pid); then
    # Firebird 3.0.11 may not end on SIGTERM at all (measured); the init script too
    # follows it with SIGKILL. The tests' databases are disposable.
    kill -TERM "$pid"
    for _ in $(seq 1 25); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.2
    done
    kill -KILL "$pid" 2>/dev/null || true
    rm -f "$PIDFILE"
    echo "The tests' Firebird server stopped"
  elif listening; then
    echo "The server on 127.0.0.1:$PORT was not started by this script: it is left running."
  fi
}

status() {
  if pid=$(our_pid) && listening; then
    echo "running (the tests' own, pid $pid)"
  elif listening; then
    echo "running (not started by this script)"
  else
    echo stopped
  fi
}

case "${1:-}" in
  start) start ;;
  stop) stop ;;
  status) status ;;
  *) echo "usage: $0 start|stop|status" >&2; exit 2 ;;
esac
