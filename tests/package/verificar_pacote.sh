#!/usr/bin/env bash
# Builds the Debian package from a build folder where the terminal is built and checks
# what a technician's "apt install" gets: the files, their places, the dependencies,
# the kept configuration files, the database password's file closed to other users,
# the service unit (systemd-analyze verify), and an unpacked copy that answers
# --version and --help.
# Usage: verificar_pacote.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack"; }
debs=("$work"/out/trpquenzo_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "one package trpquenzo_*.deb expected: ${debs[*]}"
deb=${debs[0]}

# Contents: exactly the terminal, its launcher, skin, configuration, service and entries.
dpkg-deb -c "$deb" | awk '{print $6 ($7 ? " " $7 " " $8 : "")}' | sed 's#^\./#/#' | grep -v '/$' | sort >"$work/files"
cat >"$work/expected" <<'LIST'
/etc/trpquenzo/Credenciais.Ini
/etc/trpquenzo/Imagem -> /usr/share/trpquenzo/Imagem
/etc/trpquenzo/Quenzo.Ini
/usr/bin/trpquenzo
/usr/lib/systemd/user/trpquenzo.service
/usr/lib/trpquenzo/trpquenzo
/usr/share/applications/trpquenzo.desktop
/usr/share/doc/trpquenzo/README.md
/usr/share/trpquenzo/Imagem/fundotrp.jpg
/usr/share/trpquenzo/Imagem/menu.jpg
/usr/share/trpquenzo/Imagem/submenu.jpg
/usr/share/trpquenzo/trpquenzo-kiosk.desktop
LIST
diff -u "$work/expected" "$work/files" || fail "package contents"

# Dependencies: the linked libraries found by dpkg-shlibdeps and the ones loaded by name.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for p in libfbclient2 libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins fonts-dejavu-core adduser libc6; do
  grep -Eq "(^|, )$p( |,|$)" <<<"$depends" || fail "Depends lacks $p"
done
grep -q fonts-wine <<<"$(dpkg-deb -f "$deb" Recommends)" || fail "Recommends lacks fonts-wine"
for p in firebird3.0-server trp-till googletest; do
  ! grep -q "$p" <<<"$depends" || fail "Depends names $p"
done
[ "$(dpkg-deb -f "$deb" Package)" = trpquenzo ] || fail "package name"
for f in Quenzo.Ini Credenciais.Ini; do
  dpkg-deb --ctrl-tarfile "$deb" | tar -xO ./conffiles | grep -qx "/etc/trpquenzo/$f" || fail "$f is not a conffile"
done
# The database's password: no one but root and the group postinst gives it may read it.
mode=$(dpkg-deb -c "$deb" | awk '$6 == "./etc/trpquenzo/Credenciais.Ini" {print $1}')
[ "$mode" = "-rw-r-----" ] || fail "Credenciais.Ini installed as '$mode'"
dpkg-deb --ctrl-tarfile "$deb" | tar -xO ./postinst >"$work/postinst" || fail "no postinst"
sh -n "$work/postinst" || fail "postinst syntax"

# An unpacked copy runs: --version and --help end with 0 without a display.
dpkg-deb -x "$deb" "$work/root"
version=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$work/root/usr/bin/trpquenzo" --version)
[ "$version" = "trpquenzo $(dpkg-deb -f "$deb" Version)" ] || fail "--version said '$version'"
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$work/root/usr/bin/trpquenzo" --help | grep -q -- --prepare-database ||
  fail "--help"
# Only status 1 is not restarted (2, 3 and a crash are).
grep -q '^RestartPreventExitStatus=1$' "$work/root/usr/lib/systemd/user/trpquenzo.service" || fail "service: status 1 restarts, or 2 or 3 do not"
grep -q '^Restart=on-failure$' "$work/root/usr/lib/systemd/user/trpquenzo.service" || fail "service: Restart"
# The service unit as the user's service manager reads it: any message, even a setting
# "ignoring", fails. verify looks for ExecStart's program on this computer, so a copy
# names the unpacked one.
if command -v systemd-analyze >/dev/null; then
  mkdir -p "$work/unit" "$work/run"
  sed "s#^ExecStart=/#ExecStart=$work/root/#" "$work/root/usr/lib/systemd/user/trpquenzo.service" >"$work/unit/trpquenzo.service"
  analysis=$(XDG_RUNTIME_DIR="$work/run" systemd-analyze --user verify "$work/unit/trpquenzo.service" 2>&1) &&
    [ -z "$analysis" ] || fail "systemd-analyze verify of trpquenzo.service: $analysis"
else
  echo "SKIP: systemd-analyze is not installed (Debian package systemd; scripts/install-deps.sh installs it): the service unit is not verified"
fi

# postinst: an upgrade restarts the kiosk service of every logged-in user, through their
# own service manager; a first install touches nothing. Run with systemctl and loginctl
# that only write down what they were asked, and a getent that finds the group, so the
# run adds no group to this computer.
mkdir -p "$work/ctrl" "$work/bin"
dpkg-deb -e "$deb" "$work/ctrl"
[ -x "$work/ctrl/postinst" ] || fail "postinst missing or not executable"
cat >"$work/bin/loginctl" <<'STUB'
#!/bin/sh
printf '1000 cozinha no active\n1001 chapa no active\n'
STUB
cat >"$work/bin/systemctl" <<'STUB'
#!/bin/sh
echo "$*" >>"$CALLS"
STUB
cat >"$work/bin/getent" <<'STUB'
#!/bin/sh
exit 0
STUB
chmod +x "$work/bin/loginctl" "$work/bin/systemctl" "$work/bin/getent"
CALLS="$work/calls" PATH="$work/bin:$PATH" sh "$work/ctrl/postinst" configure ""
[ ! -e "$work/calls" ] || fail "postinst of a first install called: $(cat "$work/calls")"
CALLS="$work/calls" PATH="$work/bin:$PATH" sh "$work/ctrl/postinst" configure 0.9.0
cat >"$work/calls.expected" <<'LIST'
--user --machine=cozinha@ daemon-reload
--user --machine=cozinha@ try-restart trpquenzo.service
--user --machine=chapa@ daemon-reload
--user --machine=chapa@ try-restart trpquenzo.service
LIST
diff -u "$work/calls.expected" "$work/calls" || fail "postinst of an upgrade"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$work/root/usr/share/applications/trpquenzo.desktop"
fi
echo "OK: $deb"
