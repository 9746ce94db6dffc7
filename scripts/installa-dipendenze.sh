#!/usr/bin/env bash
# Installs from Debian's packages whatever building, running and testing
# Ruotacifre needs and this machine lacks.
set -euo pipefail

pacchetti=(
    cmake g++ make pkgconf
    qt6-base-dev qt6-base-dev-tools libgl-dev qt6-base-private-dev
    fonts-liberation2
    xvfb xauth openbox wmctrl x11-utils xdotool
    desktop-file-utils appstream dpkg-dev
    python3-pyatspi at-spi2-core dbus-daemon orca
    weston qt6-wayland
    clang-format-14 libxkbcommon-dev
    lintian man-db gzip qt6-translations-l10n
    # An ordinary desktop's stack, so that the tests meet it every time: a
    # session bus per login, the accessibility bus, and the GTK theme plugin.
    dbus-user-session dbus-x11 qt6-gtk-platformtheme
)

mancanti=()
for p in "${pacchetti[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || mancanti+=("$p")
done
[ ${#mancanti[@]} -eq 0 ] && exit 0

come_root=()
[ "$(id -u)" -eq 0 ] || come_root=(sudo)
echo "Installo: ${mancanti[*]}"
"${come_root[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${come_root[@]}" apt-get install -y -q --no-install-recommends "${mancanti[@]}"
