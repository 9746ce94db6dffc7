#!/usr/bin/env bash
# Runs a command on a pristine Debian 12, as a newcomer's machine is: a
# minbase root with git, make and ca-certificates and nothing else, made by
# mmdebstrap from the mirror this machine's apt already uses. The root's
# tarball is kept outside the clone ($RUOTACIFRE_RADICI, by default
# /var/cache/ruotacifre-radici) and made anew when missing or a week old;
# every run unpacks it afresh, so nothing of an earlier run, and nothing
# installed on this machine, is in it. The commit checked out here (HEAD) is
# cloned into /root/ruotacifre in the root, and the command runs there as
# root, with no display and a clean environment.
#
# The root is a plain chroot: /dev, /proc and /sys are bound into it and
# unmounted again however the run ends, and what the command left running in
# it is ended first. The packages the roots download are kept beside the
# tarball (archivi/), so that each is fetched once over many runs: a root
# starts with them in its own apt cache and gives back those it fetched, so
# runs side by side share no lock, and this machine's apt and what it
# installed never reach the root. No service starts in the root
# (policy-rc.d), as in every build chroot.
#
# Usage (as root): scripts/radice-pulita.sh [--tieni] COMMAND [ARG...]
#   --tieni  keeps the root after the run (its mounts gone) and prints where
set -euo pipefail
cd "$(dirname "$0")/.."

tieni=
if [ "${1:-}" = --tieni ]; then
    tieni=1
    shift
fi
[ $# -gt 0 ] || { echo "uso: $0 [--tieni] COMANDO [ARGOMENTO...]" >&2; exit 2; }
[ "$(id -u)" -eq 0 ] || { echo "$0: serve root (chroot e mount)" >&2; exit 1; }
if ! command -v mmdebstrap >/dev/null; then
    apt-get update -q
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends mmdebstrap
fi

# The archive of one suite as this machine's apt reaches it, or Debian's own.
archivio() {
    local uri
    uri=$(apt-get indextargets --format '$(RELEASE) $(REPO_URI)' 2>/dev/null |
        awk -v suite="$1" '$1 == suite { print $2; exit }')
    echo "${uri:-$2}"
}

radici=${RUOTACIFRE_RADICI:-/var/cache/ruotacifre-radici}
pacchetto_radice=$radici/bookworm-minbase.tar
mkdir -p "$radici/archivi"
if [ ! -s "$pacchetto_radice" ] || [ -n "$(find "$pacchetto_radice" -mtime +6)" ]; then
    debian=$(archivio bookworm http://deb.debian.org/debian/)
    sicurezza=$(archivio bookworm-security http://deb.debian.org/debian-security/)
    echo "Preparo una radice Debian 12 nuova da $debian"
    rm -f "$pacchetto_radice.nuovo"
    mmdebstrap --quiet --mode=root --variant=minbase --include=git,make,ca-certificates \
        --format=tar bookworm "$pacchetto_radice.nuovo" \
        "deb $debian bookworm main" "deb $debian bookworm-updates main" \
        "deb $sicurezza bookworm-security main" ||
        { rm -f "$pacchetto_radice.nuovo"; exit 1; }
    mv "$pacchetto_radice.nuovo" "$pacchetto_radice"
fi

radice=$(mktemp -d /var/tmp/ruotacifre-radice.XXXXXX)
montati=()
monta() { # SOURCE TARGET [mount options...]
    local bersaglio=$radice$2
    mkdir -p "$bersaglio"
    mount "${@:3}" "$1" "$bersaglio"
    montati+=("$bersaglio")
}

# Ends whatever still runs inside the root, then unmounts, last first; the
# root's folder goes only when nothing is mounted in it any more.
smonta() {
    local stato=$? p i
    trap - EXIT INT TERM
    for _ in 1 2 3; do
        for p in /proc/[0-9]*; do
            [ "$(readlink "$p/root" 2>/dev/null)" = "$radice" ] && kill -KILL "${p#/proc/}" 2>/dev/null
        done
        sleep 0.2
    done
    for ((i = ${#montati[@]} - 1; i >= 0; i--)); do
        umount -R "${montati[i]}" 2>/dev/null || umount -R -l "${montati[i]}" || true
    done
    find "$radice/var/cache/apt/archives" -maxdepth 1 -name '*.deb' \
        -exec cp -l -n -t "$radici/archivi" {} + 2>/dev/null || true
    if findmnt -rn -o TARGET | grep -q -e "^$radice\$" -e "^$radice/"; then
        echo "$0: restano dei mount sotto $radice: la radice non è tolta" >&2
        stato=1
    elif [ -n "$tieni" ]; then
        echo "La radice resta in $radice"
    else
        rm -rf --one-file-system "$radice"
    fi
    exit "$stato"
}
trap smonta EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

tar -C "$radice" --numeric-owner -xpf "$pacchetto_radice"
# The root a mount point of its own, as a machine's / is: a mount namespace
# made inside it (unshare --mount, as the Orca suite does) needs one.
monta "$radice" / --bind
mount --make-private "$radice"
monta /dev /dev --rbind
mount --make-rslave "$radice/dev"
monta proc /proc -t proc
monta /sys /sys --rbind
mount --make-rslave "$radice/sys"
find "$radici/archivi" -maxdepth 1 -name '*.deb' \
    -exec cp -l -t "$radice/var/cache/apt/archives" {} + 2>/dev/null ||
    find "$radici/archivi" -maxdepth 1 -name '*.deb' -exec cp -t "$radice/var/cache/apt/archives" {} +
# The repository itself (a worktree's too: its objects are the common ones).
monta "$(git rev-parse --path-format=absolute --git-common-dir)" /mnt/ruotacifre.git --bind -o ro
cp -L /etc/resolv.conf "$radice/etc/resolv.conf"
printf '#!/bin/sh\nexit 101\n' >"$radice/usr/sbin/policy-rc.d"
chmod 755 "$radice/usr/sbin/policy-rc.d"

commit=$(git rev-parse HEAD)
nella_radice=(chroot "$radice" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin)
"${nella_radice[@]}" git clone -q /mnt/ruotacifre.git /root/ruotacifre
"${nella_radice[@]}" git -C /root/ruotacifre checkout -q --detach "$commit"
# In the background, waited for: a signal to this script is then dealt with
# at once (bash runs no trap while a command runs in the foreground).
"${nella_radice[@]}" sh -c 'cd /root/ruotacifre && exec "$@"' sh "$@" &
wait $!
