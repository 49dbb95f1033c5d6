#!/usr/bin/env bash
# Songs from other programs under Xvfb: a ChordPro hymn and a chord chart
# with Japanese lyrics (tests/data/interchange/) opened from the command line
# in both themes, the note of what was left out, the sheet, the File menu,
# Save asking where the .plx goes; then each exported again by the tool and
# the export opened.
# Usage: tools/screenshots/interchange_tour.sh [OUT_DIR]
#        (needs xvfb xdotool x11-apps imagemagick)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-"$root/build/interchange-tour"}
mkdir -p "$out"
work=$(mktemp -d)
source "$root/tools/screenshots/tour_lib.sh"
trap 'stop_app; stop_xvfb; rm -rf "$work"' EXIT
tool="$root/build/src/cli/plimsy-chord"
data="$root/tests/data/interchange"
start_xvfb 1280 800

tour() { # THEME FILE NAME FORMAT
  local theme=$1 file=$2 name=$3 format=$4
  start_app "$theme" "$file"
  sleep 1.2 # the preview
  shoot "$theme-$name-01-opened"
  xdotool mousemove 1000 450 click 5 click 5 click 5 click 5 click 5 click 5
  shoot "$theme-$name-02-sheet-scrolled"
  xdotool mousemove 25 31 click 1
  shoot "$theme-$name-03-file-menu"
  xdotool key Escape
  xdotool key ctrl+s
  sleep 1
  shoot "$theme-$name-04-save-asks-where"
  xdotool key Escape
  stop_app
  # The tool writes the song back out in its own format; the app opens that.
  "$tool" import "$file" -o "$work/$name.plx" 2>/dev/null
  local extension=cho
  [[ $format == chart ]] && extension=txt
  "$tool" export "$work/$name.plx" --to "$format" -o "$work/$name-again.$extension"
  start_app "$theme" "$work/$name-again.$extension"
  sleep 1.2
  shoot "$theme-$name-05-export-opened"
  stop_app
}

for theme in light dark; do
  tour "$theme" "$data/lantern-on-the-hill.cho" hymn chordpro
  tour "$theme" "$data/summer-window-chart.txt" chart chart
done
echo "interchange tour: ok"
