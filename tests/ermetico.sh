#!/bin/sh
# Runs one test process in surroundings of its own, so that what the machine
# has installed cannot change a result: a private runtime folder, a private
# session bus that ends with the test, and no desktop's theme plugin.
# Usage: tests/ermetico.sh PROGRAM [ARG...]
set -eu

cartella=$(mktemp -d "${TMPDIR:-/tmp}/ruotacifre-prova.XXXXXX")
chmod 0700 "$cartella"
trap 'rm -rf "$cartella"' EXIT INT TERM

export XDG_RUNTIME_DIR="$cartella"
# No plugin answers to this name, and with no desktop named Qt picks none of
# its own accord; a test about a theme sets its own.
export QT_QPA_PLATFORMTHEME=ruotacifre-nessun-tema
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION GNOME_DESKTOP_SESSION_ID KDE_FULL_SESSION
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS

# The bus's own complaints (it may not raise its file limit when started by
# root in a container) are no test's business.
bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null)
DBUS_SESSION_BUS_ADDRESS=$(printf '%s\n' "$bus" | sed -n 1p)
pid_bus=$(printf '%s\n' "$bus" | sed -n 2p)
export DBUS_SESSION_BUS_ADDRESS
# A test that would start a bus of its own finds this one instead.
export RUOTACIFRE_BUS_PRIVATO=1
trap 'kill "$pid_bus" 2>/dev/null; rm -rf "$cartella"' EXIT INT TERM

stato=0
"$@" || stato=$?
exit "$stato"
