#!/usr/bin/env bash
# `make deb`: the Debian package as CPack builds it, from a build folder of its
# own, with Debian's hardening flags (dpkg-buildflags, hardening=+all), paths
# in the debugging information relative to the source, a fixed umask and every
# time taken from the commit (SOURCE_DATE_EPOCH): the same commit gives the
# same bytes whatever the folder and the clock.
# Usage: scripts/pacchetto-deb.sh CARTELLA_DI_COSTRUZIONE [JOBS]
set -euo pipefail
costruzione=${1:?uso: scripts/pacchetto-deb.sh CARTELLA_DI_COSTRUZIONE [JOBS]}
lavori=${2:-$(nproc)}
cd "$(dirname "$0")/.."
sorgente=$(pwd -P)
mkdir -p "$costruzione"
costruzione=$(cd "$costruzione" && pwd -P)

umask 022
export LC_ALL=C.UTF-8 TZ=UTC
# The commit's time; in an unpacked release with no git, the changelog's.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null) ||
        SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l debian/changelog -STimestamp)
fi
export SOURCE_DATE_EPOCH

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# CMake takes no CPPFLAGS: _FORTIFY_SOURCE goes with the compiler's flags.
# dpkg-buildflags maps the current folder (the source) to "."; the build
# folder is mapped too, wherever it is.
flag_cxx="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
flag_cxx+=" -ffile-prefix-map=$sorgente=. -ffile-prefix-map=$costruzione=build"
flag_ld=$(dpkg-buildflags --get LDFLAGS)

cmake -S . -B "$costruzione" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
    -DCMAKE_CXX_FLAGS="$flag_cxx" -DCMAKE_EXE_LINKER_FLAGS="$flag_ld" \
    -DCMAKE_SHARED_LINKER_FLAGS="$flag_ld" >/dev/null
cmake --build "$costruzione" -j "$lavori"
cd "$costruzione"
cpack -G DEB
# CPack dates the ar members now: dpkg-deb packs the same tree again, every
# time set to SOURCE_DATE_EPOCH at most, owners root.
for deb in ruotacifre_*.deb; do
    rm -rf riconfezione
    dpkg-deb -R "$deb" riconfezione
    # Modes as umask 022 gives them, whatever the clone's files had: a source
    # checked out under umask 077 must not make the package differ.
    chmod -R u+rw,go=u-w riconfezione
    dpkg-deb --root-owner-group -Zxz -b riconfezione "$deb.nuovo" >/dev/null
    mv "$deb.nuovo" "$deb"
    rm -rf riconfezione
done
