#!/bin/sh
# Runs one test process in surroundings of its own, so that what the machine
# has installed cannot change a result: a private runtime folder, a private
# session bus that ends with the test, no desktop's theme plugin, and the
# fonts of a Debian desktop alone.
# Usage: tests/comune/ermetico.sh [--senza-bus] PROGRAM [ARG...]
#   --senza-bus  no session bus at all (DBUS_SESSION_BUS_ADDRESS unset), for
#                a test that needs none: it then runs where dbus-daemon is not
#                installed.
#
# Nothing is left behind however this script ends, a time-out's SIGKILL
# included: the bus and the test die with it (the kernel sends them a signal
# when their parent ends), and the folder is removed by a guardian that waits
# for the end of a pipe only this script holds open.
set -eu

bus=1
if [ "${1:-}" = --senza-bus ]; then
    bus=
    shift
fi
[ $# -gt 0 ] || { echo "uso: $0 [--senza-bus] PROGRAMMA [ARGOMENTO...]" >&2; exit 2; }

cartella=$(mktemp -d "${TMPDIR:-/tmp}/ruotacifre-prova.XXXXXX")
chmod 0700 "$cartella"
pid_bus=
fine() {
    if [ -n "$pid_bus" ]; then
        kill "$pid_bus" 2>/dev/null || true
        wait "$pid_bus" 2>/dev/null || true
    fi
    rm -rf "$cartella"
}
trap fine EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# The guardian runs in a session of its own and is no child of this script's
# (setsid -f forks and its first process ends), so that ending this process
# tree does not end it; it reads the pipe until every writer has gone. This
# script holds the pipe open (read-write: no wait) before the guardian starts,
# and the guardian opens it for reading while its standard input still holds
# it, so that neither open can wait for a process already gone.
mkfifo "$cartella/.vivo"
exec 9<>"$cartella/.vivo"
setsid -f sh -c 'exec 3<"$1" 0<&-; cat <&3 >/dev/null; rm -rf "$2"' ruotacifre-guardiano \
    "$cartella/.vivo" "$cartella" <&9 9<&- >/dev/null 2>&1

export XDG_RUNTIME_DIR="$cartella"
# The system's fonts as a Debian desktop has them, whatever else the machine
# holds: DejaVu, fontconfig's first choice, and the window's own Liberation.
# Which font is the system's decides where text falls, which the tests
# measure (with Nimbus Sans, from the URW fonts, the system's choice where
# DejaVu is missing, the status bar's descenders touch its panel's frame).
cat >"$cartella/.caratteri.conf" <<FINE
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <dir>/usr/share/fonts/truetype/liberation2</dir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
  <cachedir>$cartella/.caratteri</cachedir>
</fontconfig>
FINE
export FONTCONFIG_FILE="$cartella/.caratteri.conf"
# No plugin answers to this name, and with no desktop named Qt picks none of
# its own accord; a test about a theme sets its own.
export QT_QPA_PLATFORMTHEME=ruotacifre-nessun-tema
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION GNOME_DESKTOP_SESSION_ID KDE_FULL_SESSION
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS

if [ -n "$bus" ]; then
    # Not forked: the bus stays this script's child and is sent SIGTERM when
    # the script ends. Its own complaints (it may not raise its file limit
    # when started by root in a container) are no test's business.
    mkfifo "$cartella/.indirizzo"
    # Its socket goes in the private folder, where the guardian removes it
    # even after a SIGKILL.
    setpriv --pdeathsig TERM dbus-daemon --session --nofork --nopidfile \
        --address="unix:dir=$cartella" --print-address=3 3>"$cartella/.indirizzo" </dev/null >/dev/null 2>&1 9>&- &
    pid_bus=$!
    DBUS_SESSION_BUS_ADDRESS=
    read -r DBUS_SESSION_BUS_ADDRESS <"$cartella/.indirizzo" || true
    [ -n "$DBUS_SESSION_BUS_ADDRESS" ] || { echo "$0: il bus di sessione non è partito" >&2; exit 1; }
    export DBUS_SESSION_BUS_ADDRESS
    # A test that would start a bus of its own finds this one instead.
    export RUOTACIFRE_BUS_PRIVATO=1
fi

stato=0
setpriv --pdeathsig KILL -- "$@" 9>&- || stato=$?
exit "$stato"
