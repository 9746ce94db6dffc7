#!/usr/bin/env bash
# Runs a command on a private X server (Xvfb, large enough for scale factor 2)
# with a small window manager, and ends both afterwards.
# Usage: scripts/con-xvfb.sh COMMAND [ARG...]
set -euo pipefail

schermo=
for n in $(seq 90 130); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
        schermo=":$n"
        break
    fi
done
[ -n "$schermo" ] || { echo "nessun display X libero" >&2; exit 1; }

Xvfb "$schermo" -screen 0 2560x1600x24 -nolisten tcp >/dev/null 2>&1 &
pid_x=$!
trap 'kill "$pid_wm" "$pid_x" 2>/dev/null || true; wait 2>/dev/null || true' EXIT
export DISPLAY="$schermo"
for _ in $(seq 100); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done
openbox --sm-disable >/dev/null 2>&1 &
pid_wm=$!
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
"$@"
