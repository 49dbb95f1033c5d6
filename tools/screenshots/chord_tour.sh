#!/usr/bin/env bash
# Drives the real app with mouse events (xdotool) under Xvfb through the
# chord workflow and screenshots every step, in the light and dark theme:
# build F#m7/C#, drop it on the third character, move it two characters to
# the right, replace it by dropping C, remove it through its menu, transpose
# up twice and undo once, randomize and cancel, randomize and confirm.
# Usage: tools/screenshots/chord_tour.sh [OUT_DIR]   (needs xvfb xdotool x11-apps imagemagick)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-"$root/build/chord-tour"}
mkdir -p "$out"
work=$(mktemp -d)
source "$root/tools/screenshots/tour_lib.sh"
trap 'stop_xvfb; rm -rf "$work"' EXIT
start_xvfb 1400 860

printf '%s' '{"title":"Chord Tour","lines":[{"lyrics":"hello world","chords":[]},{"lyrics":"second line","chords":[]}]}' \
  > "$work/tour.plx"

for theme in light dark; do
  start_app "$theme" "$work/tour.plx"
  xdotool mousemove 433 740 click 1 mousemove 255 784 click 1 mousemove 233 828 click 1
  shoot "$theme-01-built-F#m7-C#"
  drag 67 789 108 174          # onto "l", the third character of "hello world"
  shoot "$theme-02-dropped-on-third-character"
  drag 112 137 131 137         # two characters to the right
  shoot "$theme-03-moved-two-right"
  xdotool mousemove 158 740 click 1 mousemove 158 784 click 1 mousemove 158 828 click 1
  drag 67 789 126 174          # C onto the same character
  shoot "$theme-04-replaced-by-C"
  xdotool mousemove 128 137 click 1
  shoot "$theme-05-chord-menu"
  xdotool key Down Return
  shoot "$theme-06-removed"
  drag 67 789 108 174
  xdotool mousemove 112 82 click 1 sleep 0.3 click 1
  shoot "$theme-07-transposed-up-twice"
  xdotool key ctrl+z
  shoot "$theme-08-undone-once"
  xdotool mousemove 746 82 click 1
  shoot "$theme-09-randomize-dialog"
  xdotool key Escape
  shoot "$theme-10-randomize-cancelled"
  xdotool mousemove 746 82 click 1
  sleep 0.6
  xdotool key Return
  shoot "$theme-11-randomized"
  stop_app
done
