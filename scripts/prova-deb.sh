#!/usr/bin/env bash
# The Debian package on a real system: installs it with apt-get as a user
# would (only what its Depends bring, no recommended packages), starts the
# installed program the way its launcher says on a private X server, checks
# that its window maps with its caption and class, closes it, and removes the
# package again. On the way it asks man for both manual pages and the
# installed program for its version with no display. It changes the system, so `make test` runs it only in CI.
# Usage: scripts/prova-deb.sh PACCHETTO.deb
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = --finestra ]; then
    # On the X server: as the launcher starts the program.
    lanciatore=/usr/share/applications/io.github.ruotacifre.Ruotacifre.desktop
    comando=$(sed -n 's/^Exec=//p' "$lanciatore")
    classe=$(sed -n 's/^StartupWMClass=//p' "$lanciatore")
    programma=$(command -v "$comando")
    [ "$programma" = /usr/bin/ruotacifre ] || { echo "Exec=$comando non porta al programma installato" >&2; exit 1; }
    "$programma" &
    pid=$!
    finestra=$(timeout 60 xdotool search --sync --onlyvisible --pid "$pid" | head -n1) || {
        echo "la finestra del programma installato non è apparsa" >&2; kill "$pid" 2>/dev/null; exit 1; }
    xwininfo -id "$finestra" | grep -q 'Map State: IsViewable' || { echo "finestra non mappata" >&2; exit 1; }
    xprop -id "$finestra" WM_NAME | grep -qx 'WM_NAME(STRING) = "Ruotacifre"' || {
        echo "titolo: $(xprop -id "$finestra" WM_NAME)" >&2; exit 1; }
    xprop -id "$finestra" WM_CLASS | grep -q ", \"$classe\"\$" || {
        echo "classe: $(xprop -id "$finestra" WM_CLASS), il lanciatore dice $classe" >&2; exit 1; }
    wmctrl -i -c "$finestra"
    stato=0
    wait "$pid" || stato=$?
    [ "$stato" -eq 0 ] || { echo "il programma è uscito con $stato" >&2; exit 1; }
    echo "La finestra di $programma è apparsa ed è stata chiusa."
    exit 0
fi

pacchetto=$(realpath "${1:?uso: $0 PACCHETTO.deb}")
come_root=()
[ "$(id -u)" -eq 0 ] || come_root=(sudo)
if dpkg-query -W -f='${Status}' ruotacifre 2>/dev/null | grep -q "install ok installed"; then
    echo "ruotacifre è già installato qui: la prova lo sostituirebbe e poi lo toglierebbe" >&2
    exit 1
fi
trap '"${come_root[@]}" apt-get purge -y -q ruotacifre >/dev/null 2>&1 || true' EXIT
DEBIAN_FRONTEND=noninteractive "${come_root[@]}" apt-get install -y -q -o Dpkg::Use-Pty=0 --no-install-recommends "$pacchetto"
dpkg -L ruotacifre | grep -qx /usr/bin/ruotacifre
for pagina in en:/usr/share/man/man1/ruotacifre.1.gz it:/usr/share/man/it/man1/ruotacifre.1.gz; do
    trovata=$(man -L "${pagina%%:*}" -w ruotacifre) || true
    [ "$trovata" = "${pagina#*:}" ] || {
        echo "man -L ${pagina%%:*} trova \"$trovata\", non ${pagina#*:}" >&2; exit 1; }
done
env -u DISPLAY -u WAYLAND_DISPLAY /usr/bin/ruotacifre --version | grep -qx 'ruotacifre [0-9][0-9.]*' || {
    echo "ruotacifre --version senza schermo non risponde come deve" >&2; exit 1; }
scripts/con-xvfb.sh "$0" --finestra
