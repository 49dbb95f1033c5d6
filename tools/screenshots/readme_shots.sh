#!/usr/bin/env bash
# The README's pictures: the real app at 1280x800 under Xvfb, driven by
# xdotool, with a 40-line song (tools/screenshots/make_tour_songs.py).
# Usage: tools/screenshots/readme_shots.sh [OUT_DIR]   (default docs/)
#        (needs xvfb xdotool x11-apps imagemagick python3)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-"$root/docs"}
mkdir -p "$out"
work=$(mktemp -d)
source "$root/tools/screenshots/tour_lib.sh"
trap 'stop_xvfb; rm -rf "$work"' EXIT
python3 "$root/tools/screenshots/make_tour_songs.py" "$work/songs"
cp "$work/songs/40-lines.plx" "$work/Harbour Lights.plx"
start_xvfb 1280 800

# Light: the song from its top; then Dm7 built in the palette under the
# preview and dragged over a line.
start_app light "$work/Harbour Lights.plx"
shoot screenshot-editor-light
xdotool mousemove 998 568 click 1 mousemove 990 612 click 1
drag_and_hold 787 617 157 250 0.3
shoot screenshot-chords-light
xdotool mouseup 1
xdotool key ctrl+z
# The song as ChordPro beside the rows (Ctrl+E), a chord typed into it.
focus_window
xdotool key ctrl+e
sleep 0.5
xdotool key ctrl+Home Down Down Down Down Down Down Down Down Down Down
xdotool type --delay 30 "[G]"
sleep 1
shoot screenshot-song-text-light
stop_app

# Dark: the second chorus, a line being edited; then Randomize.
start_app dark "$work/Harbour Lights.plx"
xdotool mousemove 300 200 click 1
for _ in $(seq 20); do xdotool key Down; done
xdotool key F2 End
shoot screenshot-editor-dark
xdotool key Escape
xdotool mousemove 681 82 click 1
shoot screenshot-randomize-dark
xdotool key Escape
stop_app
stop_xvfb

# A small window: the palette folds under the input bar.
start_xvfb 800 600
start_app light "$work/Harbour Lights.plx"
shoot screenshot-small-window-light
stop_app
stop_xvfb

# Twice the scale on a 1400x900 screen.
start_xvfb 1400 900
QT_SCALE_FACTOR=2 start_app dark "$work/Harbour Lights.plx"
shoot screenshot-scale2-dark
stop_app
