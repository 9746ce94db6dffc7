#!/usr/bin/env bash
# CI's distribution route, on a pristine Debian 12 root of its own
# (scripts/radice-pulita.sh runs this in a fresh clone there), each step
# timed: make dist's tarball as the orig tarball, only the build
# dependencies apt reads from its debian/control, dpkg-buildpackage with the
# unit tests, lintian; then a binNMU and a stable update built again, and the
# autopkgtest on the binNMU's package.
set -euo pipefail
cd "$(dirname "$0")/.."

. .ci/passo.sh

installa() {
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "$@"
}

lavoro=/tmp/distribuzione
sorgente=$lavoro/ruotacifre-1.0

# Upstream's release tarball, named as Debian names it, unpacked beside it,
# and the packaging's debian/ unpacked into that.
rilascio() {
    local tarballs
    mapfile -t tarballs < <(make --no-print-directory dist | tail -n 2)
    rm -rf "$lavoro"
    mkdir "$lavoro"
    cp "${tarballs[0]}" "$lavoro/ruotacifre_1.0.orig.tar.xz"
    tar -C "$lavoro" -xJf "$lavoro/ruotacifre_1.0.orig.tar.xz"
    tar -C "$sorgente" -xJf "${tarballs[1]}"
}

# What apt-get build-dep installs, without recommends as a build daemon does:
# the build and its unit tests' needs, none of the developer's bench.
dipendenze() {
    (cd "$sorgente" && DEBIAN_FRONTEND=noninteractive apt-get build-dep -y -q \
        --no-install-recommends ./)
    local p trovati=()
    for p in xvfb openbox weston orca python3-pyatspi dbus-user-session lintian devscripts \
        clang-format-14; do
        if dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            trovati+=("$p")
        fi
    done
    if [ ${#trovati[@]} -gt 0 ]; then
        echo "apt-get build-dep ha installato il banco di prova: ${trovati[*]}" >&2
        return 1
    fi
}

# dpkg-buildpackage as a build daemon runs it: no display, the unit tests.
costruisci() { # FOLDER ARGUMENT...
    local cartella=$1
    shift
    (cd "$cartella" && env -u DISPLAY -u WAYLAND_DISPLAY DEB_BUILD_OPTIONS=parallel=2 \
        dpkg-buildpackage -us -uc "$@")
}

# A copy of the source with a new changelog entry by another hand: a build
# daemon's.
voce() { # FOLDER DCH-ARGUMENT...
    local cartella=$1
    shift
    rm -rf "$cartella"
    cp -a "$sorgente" "$cartella"
    (cd "$cartella" && DEBFULLNAME="Debian buildd" DEBEMAIL=buildd@example.org \
        dch --preserve "$@")
}

# A stable update, by the package's own maintainer (so no NMU). By then the
# first upload has closed its ITP bug, and the override that stands for the
# missing Closes is gone, as the maintainer removes it.
aggiornamento_stabile() { # FOLDER
    rm -rf "$1"
    cp -a "$sorgente" "$1"
    rm "$1/debian/ruotacifre.lintian-overrides"
    (cd "$1" && dch --preserve --maintmaint -v 1.0-1+deb12u1 -D bookworm \
        --force-distribution "Fix for a stable update.")
}

lintian_pedante() { # CHANGES
    lintian --fail-on error,warning,info,pedantic --pedantic --display-info "$1"
}

# The binNMU's package installed and tested by its own debian/tests, in this
# root (autopkgtest's null runner installs the tests' dependencies).
autopkgtest_binnmu() {
    autopkgtest "$lavoro"/ruotacifre_1.0-1+b1_*.deb "$lavoro/binnmu" -- null
}

passo "make dist, il tarball orig" rilascio
passo "apt-get build-dep: niente banco di prova" dipendenze
passo "dpkg-buildpackage 1.0-1, con le prove unit" costruisci "$sorgente"
passo "lintian, dch e autopkgtest" installa lintian devscripts autopkgtest
passo "lintian --pedantic su 1.0-1" lintian_pedante "$lavoro"/ruotacifre_1.0-1_*.changes
passo "binNMU (dch --bin-nmu)" voce "$lavoro/binnmu" --bin-nmu "Rebuild against new libraries."
passo "dpkg-buildpackage 1.0-1+b1" costruisci "$lavoro/binnmu" -B -Pnocheck
passo "aggiornamento stabile (+deb12u1)" aggiornamento_stabile "$lavoro/deb12u1"
passo "dpkg-buildpackage 1.0-1+deb12u1" costruisci "$lavoro/deb12u1" -Pnocheck
passo "lintian --pedantic su 1.0-1+deb12u1" lintian_pedante \
    "$lavoro"/ruotacifre_1.0-1+deb12u1_*.changes
passo "autopkgtest del binNMU" autopkgtest_binnmu
