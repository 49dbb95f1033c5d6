#!/usr/bin/env bash
# The README's pictures: the real app at 1280x800 under Xvfb, driven by
# xdotool, with a 40-line song (tools/screenshots/make_tour_songs.py).
# Usage: tools/screenshots/readme_shots.sh [OUT_DIR]   (default docs/)
#        (needs xvfb xdotool x11-apps imagemagick python3)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-"$root/docs"}
app="$root/build/src/app/plimsy-chord-maker"
mkdir -p "$out"
work=$(mktemp -d)
trap 'kill "${xvfb_pid:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT
python3 "$root/tools/screenshots/make_tour_songs.py" "$work/songs"
display=:$((70 + RANDOM % 9))
Xvfb "$display" -screen 0 1280x800x24 >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
sleep 1

shot() { sleep 0.8; xwd -root -silent | convert xwd:- "$out/$1.png"; echo "$out/$1.png"; }
start() { # theme
  home="$work/home-$1"
  mkdir -p "$home/.config/plimsy"
  [[ $1 == dark ]] && printf '[General]\ndark_mode=true\n' > "$home/.config/plimsy/plimsy-chord-maker.conf"
  cp "$work/songs/40-lines.plx" "$work/Harbour Lights.plx"
  HOME=$home XDG_CONFIG_HOME=$home/.config "$app" "$work/Harbour Lights.plx" >/dev/null 2>&1 &
  app_pid=$!
  sleep 3.5
  window=$(xdotool search --name "plimsy chord maker" | head -1)
  xdotool windowmove "$window" 0 0 windowsize "$window" 1280 800
  sleep 1
}
stop() { kill "$app_pid" 2>/dev/null || true; wait "$app_pid" 2>/dev/null || true; }

# Light: the song from its top; then F#m7 built and dragged over a line.
start light
shot screenshot-editor-light
xdotool mousemove 433 681 click 1 mousemove 255 725 click 1
xdotool mousemove 67 729 mousedown 1
for y in 700 640 560 480 380 300 260 250; do xdotool mousemove 150 $y; sleep 0.08; done
xdotool mousemove 157 250
sleep 0.3
shot screenshot-chords-light
xdotool mouseup 1
stop

# Dark: the second chorus, a line being edited; then Randomize.
start dark
xdotool mousemove 300 200 click 1
for _ in $(seq 20); do xdotool key Down; done
xdotool key F2 End
shot screenshot-editor-dark
xdotool key Escape
xdotool mousemove 681 82 click 1
shot screenshot-randomize-dark
xdotool key Escape
stop
