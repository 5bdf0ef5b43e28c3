#!/usr/bin/env bash
# Starts or stops the Firebird server the tests use, on 127.0.0.1, with the SYSDBA
# password the suite's terminals expect. Needs root (it runs the server as the
# firebird user, as the Debian package does).
#   scripts/test-server.sh start | stop | status
set -euo pipefail

PASSWORD="${TRP_TEST_PASSWORD:-lanternox}"
DBDIR="${TRP_TEST_DBDIR:-/var/tmp/trp-tests}"
RUNDIR=/run/firebird3.0
PIDFILE="$RUNDIR/trp-test-server.pid"
SECURITY_DB=/var/lib/firebird/3.0/system/security3.fdb

listening() { (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null; }

start() {
  if listening; then
    echo "Firebird server already listening on 127.0.0.1:3050"
  else
    mkdir -p "$RUNDIR"
    chown firebird:firebird "$RUNDIR"
    # The embedded engine, run as another user, may have left lock files the
    # server cannot open.
    rm -rf /tmp/firebird
    # SYSDBA's password lives in the security database; set it through embedded
    # access before the server opens that file.
    runuser -u firebird -- isql-fb -q -user SYSDBA "$SECURITY_DB" >/dev/null <<SQL
ALTER USER SYSDBA PASSWORD '$PASSWORD';
COMMIT;
SQL
    rm -rf /tmp/firebird
    runuser -u firebird -- /usr/sbin/firebird >/var/tmp/trp-firebird.log 2>&1 &
    echo $! >"$PIDFILE"
    for _ in $(seq 1 50); do
      listening && break
      sleep 0.2
    done
    listening || { echo "Firebird server did not start; see /var/tmp/trp-firebird.log" >&2; exit 1; }
    echo "Firebird server started on 127.0.0.1:3050"
  fi
  mkdir -p "$DBDIR"
  chown firebird:firebird "$DBDIR"
  chmod 770 "$DBDIR"
}

stop() {
  if [ -f "$PIDFILE" ]; then
    pid=$(cat "$PIDFILE")
    # runuser keeps a parent process: end the server itself too.
    pkill -TERM -P "$pid" 2>/dev/null || true
    kill -TERM "$pid" 2>/dev/null || true
    for _ in $(seq 1 50); do listening || break; sleep 0.2; done
    rm -f "$PIDFILE"
    echo "Firebird server stopped"
  fi
}

case "${1:-}" in
  start) start ;;
  stop) stop ;;
  status) listening && echo running || echo stopped ;;
  *) echo "usage: $0 start|stop|status" >&2; exit 2 ;;
esac
