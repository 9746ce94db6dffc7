#!/bin/sh
# The private X display of scripts/con-xvfb.sh: the command's own exit
# status comes back; runs started at the same moment each get a display of
# their own, with their own openbox; an openbox that fails to start is
# started again, twice at most; should the X server or the window manager
# end while the command runs, the script says so at once, naming the
# command, and the command does not go on waiting.
# Usage: tests/comune/tst_con_xvfb.sh CON_XVFB
set -eu
con_xvfb=$1

. "$(dirname "$0")/esito.sh"

# --- The command's own exit status. ---
for stato_atteso in 0 3 125; do
    stato=0
    "$con_xvfb" sh -c 'exit "$1"' sh "$stato_atteso" >"$lavoro/stato.$stato_atteso" 2>&1 ||
        stato=$?
    [ "$stato" -eq "$stato_atteso" ] ||
        male "status $stato for a command that exited $stato_atteso: $(cat "$lavoro/stato.$stato_atteso")"
done

# --- Four runs started together. ---
# Each writes its display and the window manager's own name as that display
# tells it, then waits until all four have written: they overlap for sure.
quanti=4
for i in $(seq "$quanti"); do
    "$con_xvfb" sh -c '
        w=$(xprop -root _NET_SUPPORTING_WM_CHECK | sed "s/.*# //")
        echo "$DISPLAY $(xprop -id "$w" _NET_WM_NAME | sed "s/.* = //")" >"$1/schermo.$2"
        for _ in $(seq 1200); do
            [ "$(ls "$1" | grep -c "^schermo\.")" -ge "$3" ] && exit 0
            sleep 0.1
        done
        exit 1' sh "$lavoro" "$i" "$quanti" >"$lavoro/uscita.$i" 2>&1 &
done
for i in $(seq "$quanti"); do
    wait %"$i" || male "run $i failed: $(cat "$lavoro/uscita.$i")"
done
schermi=$(cat "$lavoro"/schermo.* | sort)
echo "$schermi"
[ "$(echo "$schermi" | wc -l)" -eq "$quanti" ] || male "not every run reported its display"
[ "$(echo "$schermi" | cut -d' ' -f1 | sort -u | wc -l)" -eq "$quanti" ] ||
    male "runs started together shared a display"
echo "$schermi" | grep -v ' "Openbox"$' && male "a display not managed by openbox"

# --- The X server or the window manager ending mid-run. ---
# The command ends one of its parent's children and would then wait for ten
# minutes; the run must end long before, with status 1 and a word naming it.
for vittima in openbox Xvfb; do
    inizio=$(date +%s)
    stato=0
    timeout 300 "$con_xvfb" sh -c \
        'kill "$(pgrep -x "$1" -P "$PPID")"; exec sleep 600' suite-di-prova-"$vittima" "$vittima" \
        >"$lavoro/fine.$vittima" 2>&1 || stato=$?
    durata=$(($(date +%s) - inizio))
    [ "$stato" -eq 1 ] || male "$vittima ended: status $stato, not 1: $(cat "$lavoro/fine.$vittima")"
    grep -q "$vittima.*terminato.*suite-di-prova-$vittima" "$lavoro/fine.$vittima" ||
        male "$vittima ended: no word naming the command: $(cat "$lavoro/fine.$vittima")"
    # Far below the ten minutes the command would wait (and timeout's 300 s).
    [ "$durata" -lt 120 ] || male "$vittima ended: the run went on for $durata s"
done

# --- An openbox that ends before it manages the screen. ---
# A stand-in ahead of the real one on PATH fails the first N starts (a
# count in a file), then hands over to the real openbox.
vero_openbox=$(command -v openbox)
mkdir "$lavoro/bin"
cat >"$lavoro/bin/openbox" <<FINTO
#!/bin/sh
n=\$(cat "$lavoro/avvii" 2>/dev/null || echo 0)
echo \$((n + 1)) >"$lavoro/avvii"
[ "\$n" -ge "\$(cat "$lavoro/fallimenti")" ] && exec "$vero_openbox" "\$@"
echo "Openbox-Message: Failed to open the display from the DISPLAY environment variable."
exit 1
FINTO
chmod +x "$lavoro/bin/openbox"
for fallimenti in 2 3; do
    echo "$fallimenti" >"$lavoro/fallimenti"
    rm -f "$lavoro/avvii"
    stato=0
    PATH="$lavoro/bin:$PATH" timeout 300 "$con_xvfb" sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK' \
        >"$lavoro/riavvio.$fallimenti" 2>&1 || stato=$?
    avvii=$(cat "$lavoro/avvii")
    if [ "$fallimenti" -eq 2 ]; then
        [ "$stato" -eq 0 ] && [ "$avvii" -eq 3 ] ||
            male "openbox failing twice: status $stato after $avvii starts, not 0 after 3: $(cat "$lavoro/riavvio.$fallimenti")"
        [ "$(grep -c 'terminato prima di gestire lo schermo; lo riavvio' "$lavoro/riavvio.$fallimenti")" -eq 2 ] ||
            male "openbox failing twice: not two words of the restart: $(cat "$lavoro/riavvio.$fallimenti")"
    else
        [ "$stato" -eq 1 ] && [ "$avvii" -eq 3 ] ||
            male "openbox failing three times: status $stato after $avvii starts, not 1 after 3: $(cat "$lavoro/riavvio.$fallimenti")"
        grep -q 'terminato prima di gestire lo schermo, 3 volte' "$lavoro/riavvio.$fallimenti" ||
            male "openbox failing three times: no word of it: $(cat "$lavoro/riavvio.$fallimenti")"
    fi
done

esito "a display of its own for each run, a failed start of openbox tried again, and a word at once when it fails"
