#!/usr/bin/env bash
# A song in G with G C D Em under Xvfb, light and dark, at 1280x800: the
# sheet with its chord diagrams at the top, a chip's diagram under the
# pointer, the chords as numbers (view menu), a ukulele's diagrams at the
# right, left-handed; and the rendered pages by pdftoppm.
# Usage: tools/screenshots/chord_diagrams_tour.sh [OUT_DIR]
#        (needs xvfb xdotool x11-apps imagemagick poppler-utils)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-"$root/build/chord-diagrams-tour"}
mkdir -p "$out"
work=$(mktemp -d)
source "$root/tools/screenshots/tour_lib.sh"
trap 'stop_app; stop_xvfb; rm -rf "$work"' EXIT
tool="$root/build/src/cli/plimsy-chord"
cat >"$work/four.cho" <<'SONG'
{title: Four Chords}
{artist: The Players}
{key: G}
{start_of_verse}
[G]Walking down the [C]road again, [D]under skies of [Em]grey
[G]Every mile a [C]little song, [D]every song a [Em]day
{end_of_verse}
{start_of_chorus}
[C]Sing it [G]loud and [D]sing it [Em]long
[C]Carry [G]all the [D]words a[G]long
{end_of_chorus}
SONG
"$tool" import "$work/four.cho" -o "$work/four.plx" >/dev/null
# The song asks for its diagrams on top.
sed -i 's/}$/,"diagrams":"top"}/' "$work/four.plx"
"$tool" render "$work/four.plx" -o "$work/top.pdf" >/dev/null
"$tool" render "$work/four.plx" -o "$work/right.pdf" --diagrams ukulele \
  --diagrams-at right >/dev/null
pdftoppm -r 80 -png "$work/top.pdf" "$out/page-guitar-top"
pdftoppm -r 80 -png "$work/right.pdf" "$out/page-ukulele-right"
start_xvfb 1280 800
for theme in light dark; do
  cp "$work/four.plx" "$work/song.plx"
  start_app "$theme" "$work/song.plx"
  shoot "$theme-01-diagrams-top"
  # Rest the pointer on the second chip of the first line.
  xdotool mousemove 240 170 sleep 0.2 mousemove 248 170
  sleep 1.5
  shoot "$theme-02-chip-diagram"
  xdotool mousemove 306 82 click 1
  sleep 0.5
  xdotool mousemove 325 184 click 1
  sleep 1.5
  shoot "$theme-03-numbers"
  # Diagrams at the right, for the ukulele, left-handed.
  xdotool mousemove 942 782 click 1
  sleep 0.3
  xdotool mousemove 1036 782 click 1
  sleep 0.4
  xdotool key Down Down Return
  sleep 0.3
  xdotool mousemove 1180 782 click 1
  sleep 1.5
  shoot "$theme-04-ukulele-right-left-handed"
  stop_app
done
echo "$out"
