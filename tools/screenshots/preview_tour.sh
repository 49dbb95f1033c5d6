#!/usr/bin/env bash
# The painted preview under Xvfb, light and dark: fit to width, zoomed in to
# about 200 % (Ctrl+plus three times) and out to whole pages, Ctrl+0 back to
# the width, and a rebuild in progress (the busy badge over the old pages of
# a long song). Then the exported PDF's first page is rendered by pdftoppm
# at the preview's scale, beside a crop of the screenshot, for comparison.
# Usage: tools/screenshots/preview_tour.sh [OUT_DIR]
#        (needs xvfb xdotool x11-apps imagemagick poppler-utils)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-"$root/build/preview-tour"}
mkdir -p "$out"
work=$(mktemp -d)
source "$root/tools/screenshots/tour_lib.sh"
trap 'stop_app; stop_xvfb; rm -rf "$work"' EXIT
python3 "$root/tools/screenshots/make_tour_songs.py" "$work"
start_xvfb 1280 800

pages_at() { # X Y: focus the preview with a click on it
  xdotool mousemove "$1" "$2" click 1
  sleep 0.3
}

for theme in light dark; do
  start_app "$theme" "$work/40-lines.plx"
  sleep 1.5 # the first preview
  shoot "$theme-01-fit-width"
  pages_at 1000 450
  xdotool key ctrl+plus ctrl+plus ctrl+plus
  shoot "$theme-02-zoom-200"
  xdotool key ctrl+minus ctrl+minus ctrl+minus ctrl+minus ctrl+minus ctrl+minus
  shoot "$theme-03-whole-pages"
  xdotool key ctrl+0
  shoot "$theme-04-fit-again"
  stop_app

  start_app "$theme" "$work/8000-lines.plx"
  sleep 6 # the first sheet of a long song
  xdotool mousemove 1000 450 click 5 click 5 click 5 # scroll down a little
  xdotool mousemove 300 592 click 1
  xdotool type --delay 10 "a new last line"
  xdotool key Return
  sleep 0.33 # the debounce, then the build is under way
  xwd -root -silent | convert xwd:- "$out/$theme-05-rebuilding.png"
  echo "$out/$theme-05-rebuilding.png"
  sleep 4
  shoot "$theme-06-rebuilt"
  stop_app
done

# The same page from the PDF: 40-lines at the fit-width scale of the light
# screenshot (the page is as wide as the pane minus its margins).
"$root/build/src/cli/plimsy-chord" render "$work/40-lines.plx" -o "$work/40-lines.pdf" >/dev/null
pdftoppm -png -f 1 -l 1 -scale-to-x "${PAGE_WIDTH:-548}" -scale-to-y -1 "$work/40-lines.pdf" "$out/pdf-page"
echo "$out/pdf-page-1.png"
echo "preview tour: ok"
