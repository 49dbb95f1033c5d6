#!/usr/bin/env bash
# A song in many scripts under Xvfb, light and dark: the cards and the
# preview side by side (the same glyphs in both), the sheet zoomed in, and
# its PDF page rendered by pdftoppm for comparison.
# Usage: tools/screenshots/scripts_tour.sh [OUT_DIR]
#        (needs xvfb xdotool x11-apps imagemagick poppler-utils)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-"$root/build/scripts-tour"}
mkdir -p "$out"
work=$(mktemp -d)
source "$root/tools/screenshots/tour_lib.sh"
trap 'stop_app; stop_xvfb; rm -rf "$work"' EXIT
song="$root/tests/data/every-script.plx"
start_xvfb 1280 800
for theme in light dark; do
  start_app "$theme" "$song"
  sleep 1.5
  shoot "$theme-01-cards-and-sheet"
  xdotool mousemove 1000 400 click 1
  xdotool key ctrl+plus ctrl+plus
  shoot "$theme-02-sheet-zoomed"
  xdotool mousemove 300 300 click 5 click 5 click 5 click 5
  shoot "$theme-03-cards-scrolled"
  stop_app
done
"$root/build/src/cli/plimsy-chord" render "$song" -o "$work/every-script.pdf" || true
pdftoppm -png -r 100 -f 1 -l 1 "$work/every-script.pdf" "$out/pdf-page"
echo "$out/pdf-page-1.png"
echo "scripts tour: ok"
