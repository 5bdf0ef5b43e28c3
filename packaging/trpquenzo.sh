#!/bin/sh
# The installed terminal: its program folder (Quenzo.Ini, Imagem/) is /etc/trpquenzo
# unless TRP_PROGRAM_DIR says otherwise; the folder that stands for "C:\" is --root,
# TRP_ROOT or the user's ~/.local/share/trpquenzo/root.
: "${TRP_PROGRAM_DIR:=/etc/trpquenzo}"
export TRP_PROGRAM_DIR
here=$(dirname "$(readlink -f "$0")")
exec "$here/../lib/trpquenzo/trpquenzo" "$@"
