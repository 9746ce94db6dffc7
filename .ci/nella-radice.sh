#!/usr/bin/env bash
# CI's steps on a pristine Debian 12 (scripts/radice-pulita.sh runs this in a
# fresh clone there), each timed: the README's two commands as a newcomer
# types them, then the package. The distribution's route has a pristine root
# of its own (.ci/via-debian.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

. .ci/passo.sh

# `make run` with no display: it builds the program alone and starts it,
# which says there is no display and exits 1; nothing only the tests use is
# installed or built.
make_run() {
    local uscita stato=0
    uscita=$(make run 2>&1) || stato=$?
    printf '%s\n' "$uscita" | grep -E '^(Installo|Need to get|Fetched|After this operation|[0-9]+ upgraded)' || true
    printf '%s\n' "$uscita" | tail -n 3
    local atteso='ruotacifre: nessuno schermo su cui aprire la finestra: né DISPLAY né WAYLAND_DISPLAY sono impostate.'
    printf '%s\n' "$uscita" | grep -qxF "$atteso" ||
        { echo "make run non è arrivato al programma" >&2; return 1; }
    [ "$stato" -ne 0 ] || { echo "make run è finito con 0 senza schermo" >&2; return 1; }
    local p
    for p in xvfb orca lintian qt6-base-private-dev weston; do
        if dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            echo "make run ha installato $p, che serve solo alle prove" >&2
            return 1
        fi
    done
    if [ -e build/tests ]; then
        echo "make run ha configurato le prove (build/tests)" >&2
        return 1
    fi
}

passo "make run (senza schermo)" make_run
passo "make test" make test
passo "make prova-deb (make deb, poi il pacchetto installato e avviato)" make prova-deb
