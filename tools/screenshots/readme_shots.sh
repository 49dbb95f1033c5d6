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

# Light: the song from its top; then F#m7 built and dragged over a line.
start_app light "$work/Harbour Lights.plx"
shoot screenshot-editor-light
xdotool mousemove 433 681 click 1 mousemove 255 725 click 1
drag_and_hold 67 729 157 250 0.3
shoot screenshot-chords-light
xdotool mouseup 1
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
