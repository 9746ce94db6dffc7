#!/usr/bin/env bash
# `make deb`: the Debian package as a distribution builds it, by
# dpkg-buildpackage from debian/ (binary only, unsigned, without the tests),
# from a copy of this source tree in a build folder of its own. One recipe
# for one version: the package is the one dpkg-buildpackage makes of make
# dist's tarball, with Debian's hardening flags (hardening=+all), paths in
# the debugging information relative to the source, modes as umask 022 gives
# them and every time taken from debian/changelog's first entry
# (SOURCE_DATE_EPOCH): the same source gives the same bytes whatever the
# build folder, the clock and the caller's umask.
# The copy holds the files git tracks and the new ones it does not ignore,
# as they are in the working tree; with no git, every file but the build
# folders'.
# Usage: scripts/pacchetto-deb.sh CARTELLA_DI_COSTRUZIONE [JOBS]
#   writes CARTELLA_DI_COSTRUZIONE/ruotacifre_VERSION_ARCH.deb, its -dbgsym
#   package, .buildinfo and .changes
set -euo pipefail
costruzione=${1:?uso: scripts/pacchetto-deb.sh CARTELLA_DI_COSTRUZIONE [JOBS]}
lavori=${2:-$(nproc)}
cd "$(dirname "$0")/.."
sorgente=$(pwd -P)
mkdir -p "$costruzione"
costruzione=$(cd "$costruzione" && pwd -P)

umask 022
export LC_ALL=C.UTF-8 TZ=UTC
# dpkg-buildpackage takes it from debian/changelog, as in a distribution.
unset SOURCE_DATE_EPOCH

versione=$(dpkg-parsechangelog -l debian/changelog -SVersion)
copia=$costruzione/ruotacifre-${versione%%-*}
rm -rf "$copia"
mkdir -p "$copia"
# Modes as umask 022 gives them, whatever the clone's files had: a source
# checked out under umask 077 must not make the package differ.
impacchetta() { tar -c --owner=0 --group=0 --numeric-owner --mode=u+rw,go=u-w "$@"; }
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' file; do
            # A tracked file deleted in the working tree is not there to
            # copy, and a build folder inside the source is no source.
            case "$sorgente/$file" in "$costruzione"/*) continue ;; esac
            if [ -e "$file" ] || [ -L "$file" ]; then printf '%s\0' "$file"; fi
        done |
        impacchetta --null --no-recursion -T - | tar -x -C "$copia"
else
    escluse=(--exclude='./build*' --exclude='./obj-*')
    case "$costruzione/" in
    "$sorgente"/*) escluse+=(--exclude="./${costruzione#"$sorgente"/}") ;;
    esac
    impacchetta "${escluse[@]}" . | tar -x -C "$copia"
fi

cd "$copia"
DEB_BUILD_OPTIONS="nocheck parallel=$lavori" dpkg-buildpackage -b -us -uc -Pnocheck
cd "$costruzione"
rm -rf "$copia"
