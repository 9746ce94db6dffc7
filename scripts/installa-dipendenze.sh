#!/usr/bin/env bash
# Installs from Debian's packages what this machine lacks, by use. The lists
# are written once: what building needs (debian/control's Build-Depends
# without <!nocheck>) and what running needs (the package's Depends and
# Recommends); with --prove, what the tests add as well: the build's own
# tests' (the Build-Depends marked <!nocheck>) and the developer's test bench
# (scripts/banco-di-prova.txt, which no package build asks for). Packages
# named after the options are added to the list; with --solo, only they are
# installed (a tool that one make target alone calls).
# Usage: scripts/installa-dipendenze.sh [--prove | --solo] [--elenco] [PACCHETTO...]
#   --elenco  only prints the list, one package a line
set -euo pipefail
cd "$(dirname "$0")/.."

prove=
solo=
elenco=
altri=()
for argomento in "$@"; do
    case "$argomento" in
    --prove) prove=1 ;;
    --solo) solo=1 ;;
    --elenco) elenco=1 ;;
    -*) echo "uso: $0 [--prove | --solo] [--elenco] [PACCHETTO...]" >&2; exit 2 ;;
    *) altri+=("$argomento") ;;
    esac
done

# A field's value from debian/control, its continuation lines joined and its
# comment lines left out; the first paragraph holding the field.
campo() {
    awk -v nome="$1" '
        /^#/ { next }
        /^$/ { if (trovato) exit; next }
        /^[^ \t]/ { dentro = (index($0, nome ":") == 1); if (dentro) { trovato = 1; sub(/^[^:]*:/, "") } }
        dentro { print }
    ' debian/control | tr '\n' ' '
}

# Each entry of a list: its first package name (alternatives, versions and
# architectures left out); with "prove", only those marked <!nocheck>,
# otherwise only those not marked. Substitutions such as ${misc:Depends} and
# debhelper's compatibility level are no package to install.
voci() {
    tr ',' '\n' | while read -r voce; do
        [ -n "$voce" ] || continue
        case "$voce" in *'<!nocheck>'*) marcata=1 ;; *) marcata= ;; esac
        [ "$1" = prove ] && [ -z "$marcata" ] && continue
        [ "$1" != prove ] && [ -n "$marcata" ] && continue
        nome=${voce%%[ (<|\[]*}
        case "$nome" in '${'* | debhelper-compat) continue ;; esac
        echo "$nome"
    done
}

pacchetti=("${altri[@]}")
if [ -z "$solo" ] && [ ! -f debian/control ]; then
    # Upstream's release tarball has no debian/: the packaging's tarball has.
    echo "$0: debian/control non c'è; in un rilascio, scompatta qui" \
        "ruotacifre-debian-*.tar.xz (make dist li scrive entrambi)" >&2
    exit 1
fi
if [ -z "$solo" ]; then
    # The compiler, make and dpkg-dev are build-essential's, which Debian
    # assumes of every build (dpkg-buildpackage asks for it) and
    # debian/control therefore does not list.
    pacchetti+=(
        build-essential
        $(campo Build-Depends | voci costruzione)
        $(campo Depends | voci esecuzione)
        $(campo Recommends | voci esecuzione)
    )
fi
if [ -n "$prove" ]; then
    # The bench's list: one package a line, with comments.
    pacchetti+=(
        $(campo Build-Depends | voci prove)
        $(sed -e 's/#.*//' scripts/banco-di-prova.txt)
    )
fi

if [ -n "$elenco" ]; then
    printf '%s\n' "${pacchetti[@]}" | sort -u
    exit 0
fi

mancanti=()
for p in $(printf '%s\n' "${pacchetti[@]}" | sort -u); do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || mancanti+=("$p")
done
[ ${#mancanti[@]} -eq 0 ] && exit 0

come_root=()
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
        echo "Mancano dei pacchetti e sudo non c'è: da root, esegui" \
            "apt-get install --no-install-recommends ${mancanti[*]}" >&2
        exit 1
    fi
    come_root=(sudo)
fi
echo "Installo: ${mancanti[*]}"
"${come_root[@]}" apt-get update -q
"${come_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${mancanti[@]}"
