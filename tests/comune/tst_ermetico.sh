#!/bin/sh
# The test wrappers give back the command's own exit status, and leave
# nothing behind: a test that ctest ends at its time-out (SIGKILL to the whole
# process tree) leaves no runtime folder, no session bus and no X server; a
# test with --senza-bus runs with no dbus-daemon installed.
# Usage: tests/comune/tst_ermetico.sh CTEST ERMETICO CON_XVFB
set -eu
ctest=$1
ermetico=$2
con_xvfb=$3

. "$(dirname "$0")/esito.sh"

# Waits, a little at a time, until the command fails; fails if it never does.
finche_non_sparisce() {
    for _ in $(seq 200); do
        "$@" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    return 1
}

# --- No dbus-daemon anywhere on PATH. ---
mkdir "$lavoro/bin"
for programma in sh setpriv setsid mktemp chmod mkfifo cat rm; do
    ln -s "$(command -v "$programma")" "$lavoro/bin/$programma"
done
uscita=$(env PATH="$lavoro/bin" "$ermetico" --senza-bus sh -c \
    'echo "bus=${DBUS_SESSION_BUS_ADDRESS-nessuno} rt=$XDG_RUNTIME_DIR"' 2>&1) ||
    male "--senza-bus with no dbus-daemon on PATH: $uscita"
case $uscita in
bus=nessuno\ rt=*ruotacifre-prova.*) ;;
*) male "--senza-bus: unexpected surroundings: $uscita" ;;
esac
if env PATH="$lavoro/bin" "$ermetico" sh -c 'exit 0' >/dev/null 2>&1; then
    male "with a bus asked for and no dbus-daemon, the wrapper should fail"
fi

# --- The command's own exit status, whatever it is. ---
# A wrapper that lost it would let every suite under it pass.
for stato_atteso in 0 3 125; do
    for bus in --senza-bus --con-bus; do
        [ "$bus" = --senza-bus ] && opzione=--senza-bus || opzione=
        stato=0
        "$ermetico" $opzione sh -c 'exit "$1"' sh "$stato_atteso" >/dev/null 2>&1 || stato=$?
        [ "$stato" -eq "$stato_atteso" ] ||
            male "ermetico.sh $bus: status $stato for a command that exited $stato_atteso"
    done
    # Both wrappers, as the X suites run.
    stato=0
    "$ermetico" "$con_xvfb" sh -c 'exit "$1"' sh "$stato_atteso" >/dev/null 2>&1 || stato=$?
    [ "$stato" -eq "$stato_atteso" ] ||
        male "ermetico.sh con-xvfb.sh: status $stato for a command that exited $stato_atteso"
done

# --- A time-out, as ctest deals it. ---
mkdir "$lavoro/ctest"
cat >"$lavoro/ctest/CTestTestfile.cmake" <<EOF
add_test(bus "$ermetico" sh -c "echo \"\$XDG_RUNTIME_DIR\" >'$lavoro/bus.rt'; echo \"\$DBUS_SESSION_BUS_ADDRESS\" >'$lavoro/bus.indirizzo'; exec sleep 600")
set_tests_properties(bus PROPERTIES TIMEOUT 5)
add_test(schermo "$ermetico" "$con_xvfb" sh -c "echo \"\$XDG_RUNTIME_DIR\" >'$lavoro/x.rt'; echo \"\$DISPLAY\" >'$lavoro/x.display'; stat -c %i /tmp/.X11-unix/X\"\\\${DISPLAY#:}\" >'$lavoro/x.inode'; exec sleep 600")
set_tests_properties(schermo PROPERTIES TIMEOUT 20)
EOF
if "$ctest" --test-dir "$lavoro/ctest" -j 2 >"$lavoro/ctest.log" 2>&1; then
    male "ctest should have reported the time-outs"
fi
grep -q 'Timeout' "$lavoro/ctest.log" || { cat "$lavoro/ctest.log"; male "no time-out in ctest's report"; }

for nome in bus x; do
    [ -s "$lavoro/$nome.rt" ] || { male "$nome: the test did not start"; continue; }
    rt=$(cat "$lavoro/$nome.rt")
    finche_non_sparisce test -e "$rt" || male "$nome: runtime folder $rt left behind"
    # The bus listens in that folder: a process still naming it is one left.
    finche_non_sparisce pgrep -f -- "$rt" ||
        male "$nome: left running: $(pgrep -a -f -- "$rt" | tr '\n' ' ')"
done
if [ -s "$lavoro/bus.indirizzo" ]; then
    indirizzo=$(cat "$lavoro/bus.indirizzo")
    finche_non_sparisce dbus-send --bus="$indirizzo" --print-reply --dest=org.freedesktop.DBus \
        /org/freedesktop/DBus org.freedesktop.DBus.GetId ||
        male "the session bus $indirizzo still answers"
fi
if [ -s "$lavoro/x.display" ]; then
    schermo=$(cat "$lavoro/x.display")
    numero=${schermo#:}
    finche_non_sparisce xdpyinfo -display "$schermo" || male "the X server $schermo still answers"
    # Its socket, unless a server started since has made one of its own.
    presa=/tmp/.X11-unix/X$numero
    stessa_presa() { [ "$(stat -c %i "$presa" 2>/dev/null)" = "$(cat "$lavoro/x.inode")" ]; }
    finche_non_sparisce stessa_presa || male "$presa left behind"
else
    male "the X test did not start"
fi

esito "nothing left behind"
