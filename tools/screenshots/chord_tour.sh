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
app="$root/build/src/app/plimsy-chord-maker"
mkdir -p "$out"
work=$(mktemp -d)
trap 'kill "${xvfb_pid:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT

display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1400x860x24 >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
sleep 1

printf '%s' '{"title":"Chord Tour","lines":[{"lyrics":"hello world","chords":[]},{"lyrics":"second line","chords":[]}]}' \
  > "$work/tour.plx"

shot() { sleep 0.6; xwd -root -silent | convert xwd:- "$out/$theme-$1.png"; echo "$out/$theme-$1.png"; }
drag() { # x1 y1 x2 y2: press, move in steps, release
  xdotool mousemove "$1" "$2" mousedown 1
  sleep 0.2
  for i in 1 2 3 4 5 6 7 8; do
    xdotool mousemove $(($1 + ($3 - $1) * i / 8)) $(($2 + ($4 - $2) * i / 8))
    sleep 0.08
  done
  sleep 0.2
  xdotool mouseup 1
}

for theme in light dark; do
  home="$work/home-$theme"
  mkdir -p "$home/.config/plimsy"
  [[ $theme == dark ]] && printf '[General]\ndark_mode=true\n' > "$home/.config/plimsy/plimsy-chord-maker.conf"
  HOME=$home XDG_CONFIG_HOME=$home/.config "$app" "$work/tour.plx" >/dev/null 2>&1 &
  app_pid=$!
  sleep 3.5 # past the splash
  window=$(xdotool search --name "plimsy chord maker" | head -1)
  xdotool windowmove "$window" 0 0 windowsize "$window" 1400 860
  sleep 1

  xdotool mousemove 433 740 click 1 mousemove 255 784 click 1 mousemove 233 828 click 1
  shot 01-built-F#m7-C#
  drag 67 789 108 174          # onto "l", the third character of "hello world"
  shot 02-dropped-on-third-character
  drag 112 137 131 137         # two characters to the right
  shot 03-moved-two-right
  xdotool mousemove 158 740 click 1 mousemove 158 784 click 1 mousemove 158 828 click 1
  drag 67 789 126 174          # C onto the same character
  shot 04-replaced-by-C
  xdotool mousemove 128 137 click 1
  shot 05-chord-menu
  xdotool key Down Return
  shot 06-removed
  drag 67 789 108 174
  xdotool mousemove 112 82 click 1 sleep 0.3 click 1
  shot 07-transposed-up-twice
  xdotool key ctrl+z
  shot 08-undone-once
  xdotool mousemove 746 82 click 1
  shot 09-randomize-dialog
  xdotool key Escape
  shot 10-randomize-cancelled
  xdotool mousemove 746 82 click 1
  sleep 0.6
  xdotool key Return
  shot 11-randomized
  kill "$app_pid" 2>/dev/null || true
  sleep 0.5
done
