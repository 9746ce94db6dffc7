#!/usr/bin/env bash
# The source release, ruotacifre-VERSION.tar.xz, from the files of the commit
# checked out (HEAD) alone: the same bytes from the same commit whatever the
# folder, the clock, the user's umask or git settings. The version is the
# project's VERSION in CMakeLists.txt; the files' times are the commit's.
# Usage: scripts/rilascio.sh CARTELLA   (writes CARTELLA/ruotacifre-VERSION.tar.xz)
set -euo pipefail
cartella=${1:?uso: scripts/rilascio.sh CARTELLA}
cd "$(dirname "$0")/.."

versione=$(sed -n 's/^project(Ruotacifre VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
[ -n "$versione" ] || { echo "CMakeLists.txt: versione non trovata" >&2; exit 1; }
nome=ruotacifre-$versione
mkdir -p "$cartella"
# git archive writes a tar's times from the commit and its own owners (root,
# uid 0); the umask and line endings are fixed here, not taken from the
# user's settings. xz single-threaded, so that its output never depends on
# the machine's cores.
# Written aside and moved into place whole: a failure leaves no part behind.
trap 'rm -f "$cartella/$nome.tar.xz.nuovo"' EXIT
git -c tar.umask=0022 -c core.autocrlf=false archive --format=tar --prefix="$nome/" HEAD |
    xz -9 -T1 -c > "$cartella/$nome.tar.xz.nuovo"
mv "$cartella/$nome.tar.xz.nuovo" "$cartella/$nome.tar.xz"
echo "$cartella/$nome.tar.xz"
