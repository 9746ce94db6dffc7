#!/usr/bin/env bash
# The source release from the files of the commit checked out (HEAD) alone,
# in two tarballs: upstream's, ruotacifre-VERSION.tar.xz, with every tracked
# file but debian/, and the Debian packaging of the same commit,
# ruotacifre-debian-DEBIAN_VERSION.tar.xz, with debian/ alone. A distribution
# takes the first as its orig tarball and unpacks the second into it (or
# writes debian/ of its own); upstream's tarball holds no packaging, so that
# Debian's revisions change only Debian's part. Each is the same bytes from
# the same commit whatever the folder, the clock, the user's umask or git
# settings. The version is the project's VERSION in CMakeLists.txt, the
# packaging's that of debian/changelog's first entry; the files' times are
# the commit's.
# Usage: scripts/rilascio.sh CARTELLA
#   writes both into CARTELLA and prints their paths, upstream's first
set -euo pipefail
cartella=${1:?uso: scripts/rilascio.sh CARTELLA}
cd "$(dirname "$0")/.."

versione=$(sed -n 's/^project(Ruotacifre VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
[ -n "$versione" ] || { echo "CMakeLists.txt: versione non trovata" >&2; exit 1; }
versione_debian=$(git show HEAD:debian/changelog | sed -n '1s/^ruotacifre (\([^)]*\)).*/\1/p')
[ -n "$versione_debian" ] || { echo "debian/changelog: versione non trovata" >&2; exit 1; }
nome=ruotacifre-$versione
nome_debian=ruotacifre-debian-$versione_debian
mkdir -p "$cartella"
# git archive writes a tar's times from the commit and its own owners (root,
# uid 0); the umask and line endings are fixed here, not taken from the
# user's settings. xz single-threaded, so that its output never depends on
# the machine's cores.
# Written aside and moved into place whole: a failure leaves no part behind.
trap 'rm -f "$cartella/$nome.tar.xz.nuovo" "$cartella/$nome_debian.tar.xz.nuovo"' EXIT
archivio() { # PREFIX PATHSPEC... (to standard output)
    local prefisso=$1
    shift
    git -c tar.umask=0022 -c core.autocrlf=false archive --format=tar --prefix="$prefisso" \
        HEAD -- "$@" | xz -9 -T1 -c
}
archivio "$nome/" . ':(exclude)debian' > "$cartella/$nome.tar.xz.nuovo"
archivio "" debian > "$cartella/$nome_debian.tar.xz.nuovo"
mv "$cartella/$nome.tar.xz.nuovo" "$cartella/$nome.tar.xz"
mv "$cartella/$nome_debian.tar.xz.nuovo" "$cartella/$nome_debian.tar.xz"
echo "$cartella/$nome.tar.xz"
echo "$cartella/$nome_debian.tar.xz"
