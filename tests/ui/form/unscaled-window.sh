#!/bin/sh
# The player's window at first start on a 192 DPI screen, with the user's
# own scale factors set: still 503 x 95 pixels, nothing scaled.
# unscaled-window.sh PLAYER    (on a 192 DPI display, as run-on-xvfb.sh --dpi 192 makes)
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
XDG_CONFIG_HOME=$config QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy \
    QT_SCALE_FACTOR=2 QT_SCREEN_SCALE_FACTORS=2 QT_ENABLE_HIGHDPI_SCALING=1 "$1" &
player=$!
window=$(xdotool search --sync --onlyvisible --name "Tonvale Player" | head -1)
size=$(xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')
kill "$player"
wait "$player"
[ "$size" = 503x95 ] || { echo "the window is $size, not 503x95" >&2; exit 1; }
