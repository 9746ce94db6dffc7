#!/usr/bin/env bash
# Runs a command on a private X server (Xvfb, large enough for scale factor 2)
# with a small window manager (openbox), and ends both afterwards.
# Usage: scripts/con-xvfb.sh COMMAND [ARG...]
#
# The display is ours or the run stops:
# - Xvfb picks a free display itself and tells us its number (-displayfd), so
#   two runs started at the same moment can never pick the same one;
# - the window manager named by the display's _NET_SUPPORTING_WM_CHECK must be
#   openbox, and the Xvfb and openbox we started must be alive, before the
#   command starts;
# - should either end before the command does, this says so at once on
#   standard error, naming the command, shows their logs, ends the command
#   and exits with status 1: nothing is left waiting for a frame.
# - an openbox that ends before it manages the screen is started again,
#   twice at most, with a word on standard error;
# - Xvfb does not reset when its last client leaves (-noreset): the window
#   manager and the checks' clients come and go while the display stays.
# Xvfb and openbox die with this script however it ends (SIGKILL included),
# and a guardian removes the socket a killed Xvfb leaves in /tmp/.X11-unix.
#
# Start-up waits are generous (a loaded 2-core machine, a sanitizer build),
# and a slow start is reported on standard error rather than hidden.
set -euo pipefail

[ $# -gt 0 ] || { echo "uso: $0 COMANDO [ARGOMENTO...]" >&2; exit 2; }
comando="$*"
attesa=${RUOTACIFRE_ATTESA_AVVIO_X:-120}

cartella=$(mktemp -d "${TMPDIR:-/tmp}/ruotacifre-x.XXXXXX")
pid_x=
pid_wm=
pid_c=

registri() {
    for nome in xvfb openbox; do
        if [ -s "$cartella/$nome.log" ]; then
            echo "--- $nome.log ---" >&2
            tail -n 40 "$cartella/$nome.log" >&2
        fi
    done
}

ferma() {
    local pid
    for pid in "$@"; do
        [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    done
    for pid in "$@"; do
        [ -n "$pid" ] && wait "$pid" 2>/dev/null || true
    done
}

fine() {
    ferma "$pid_c"
    ferma "$pid_wm"
    ferma "$pid_x"
    rm -rf "$cartella"
}
trap fine EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

errore() {
    echo "con-xvfb.sh: $*" >&2
    registri
    exit 1
}

# The guardian: in a session of its own, no child of this script, it waits
# for the end of a pipe only this script holds, then removes the folder and
# the socket a killed Xvfb left: only the very file our Xvfb made (its inode),
# and only while no server listens on it, for a server started since may
# have taken the same display.
# (Opened as in tests/comune/ermetico.sh, so that no open waits for a process gone.)
mkfifo "$cartella/.vivo"
exec 9<>"$cartella/.vivo"
# shellcheck disable=SC2016
setsid -f sh -c '
    exec 3<"$1/.vivo" 0<&-
    cat <&3 >/dev/null
    if [ -s "$1/numero" ] && [ -s "$1/inode" ]; then
        presa=/tmp/.X11-unix/X$(cat "$1/numero")
        if [ "$(stat -c %i "$presa" 2>/dev/null)" = "$(cat "$1/inode")" ] &&
            ! grep -q " $presa\$" /proc/net/unix; then
            rm -f "$presa"
        fi
    fi
    rm -rf "$1"' ruotacifre-guardiano-x "$cartella" <&9 9<&- >/dev/null 2>&1

inizio=$SECONDS
mkfifo "$cartella/.displayfd"
setpriv --pdeathsig TERM Xvfb -displayfd 3 -screen 0 2560x1600x24 -nolisten tcp -noreset \
    3>"$cartella/.displayfd" </dev/null >"$cartella/xvfb.log" 2>&1 9>&- &
pid_x=$!
numero=
read -r -t "$attesa" numero <"$cartella/.displayfd" || true
[ -n "$numero" ] || errore "Xvfb (pid $pid_x) non ha indicato un display in $attesa s"
echo "$numero" >"$cartella/numero"
stat -c %i "/tmp/.X11-unix/X$numero" >"$cartella/inode" 2>/dev/null || true
kill -0 "$pid_x" 2>/dev/null || errore "Xvfb (pid $pid_x) è terminato appena partito"
export DISPLAY=":$numero"
# The command is to be on this X server, not on a Wayland compositor around us.
unset WAYLAND_DISPLAY

avvia_openbox() {
    setpriv --pdeathsig TERM openbox --sm-disable </dev/null >>"$cartella/openbox.log" 2>&1 9>&- &
    pid_wm=$!
}
avvia_openbox
tentativi=1

# Openbox is ready once the display names it as its window manager; it must
# be ours and still alive then.
gestore() {
    local controllo finestra
    controllo=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) || return 1
    finestra=${controllo##*# }
    [ "$finestra" != "$controllo" ] || return 1
    xprop -id "$finestra" _NET_WM_NAME 2>/dev/null | grep -q '= "Openbox"$'
}
# Now and then, on a loaded machine, openbox finds the new display closed to
# it and ends at once, while a client started a moment later connects: such
# a start is tried again, twice at most, and said on standard error.
until gestore; do
    kill -0 "$pid_x" 2>/dev/null || errore "Xvfb (pid $pid_x, $DISPLAY) è terminato prima di openbox"
    if ! kill -0 "$pid_wm" 2>/dev/null; then
        ((tentativi < 3)) ||
            errore "openbox (pid $pid_wm, $DISPLAY) è terminato prima di gestire lo schermo, $tentativi volte"
        echo "con-xvfb.sh: openbox (pid $pid_wm, $DISPLAY) è terminato prima di gestire lo schermo; lo riavvio" >&2
        wait "$pid_wm" 2>/dev/null || true
        avvia_openbox
        tentativi=$((tentativi + 1))
    fi
    ((SECONDS - inizio < attesa)) || errore "openbox non gestisce $DISPLAY dopo $attesa s"
    sleep 0.05
done
kill -0 "$pid_wm" 2>/dev/null || errore "openbox su $DISPLAY non è quello avviato da questo script"
if ((SECONDS - inizio > 10)); then
    echo "con-xvfb.sh: avvio lento di Xvfb e openbox su $DISPLAY: $((SECONDS - inizio)) s" >&2
fi

setpriv --pdeathsig KILL -- "$@" 9>&- &
pid_c=$!
stato=0
finito=
wait -n -p finito "$pid_c" "$pid_x" "$pid_wm" || stato=$?
# The window manager ends with the server it managed, often before the
# server is quite gone: a server that goes within seconds is the one named.
if [ "$finito" = "$pid_wm" ]; then
    for _ in $(seq 50); do
        kill -0 "$pid_x" 2>/dev/null || { finito=$pid_x; break; }
        sleep 0.1
    done
fi
case $finito in
"$pid_c")
    pid_c=
    exit "$stato"
    ;;
"$pid_x")
    pid_x=
    errore "Xvfb (pid $finito, $DISPLAY) è terminato (stato $stato) mentre girava: $comando"
    ;;
*)
    pid_wm=
    errore "openbox (pid $finito, $DISPLAY) è terminato (stato $stato) mentre girava: $comando"
    ;;
esac
