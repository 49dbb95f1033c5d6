#!/usr/bin/env bash
# The printed page under Xvfb, light and dark, at 1280x800 (and 800x600 and
# twice the scale for the layout panel): a two-column song of three pages
# (its pages in the preview), a crowded chord row, and "Fit: 1 Page" with the
# size the sheet took; and the same sheets by pdftoppm.
# Usage: tools/screenshots/sheet_flow_tour.sh [OUT_DIR]
#        (needs xvfb xdotool imagemagick poppler-utils)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-"$root/build/sheet-flow-tour"}
mkdir -p "$out"
work=$(mktemp -d)
source "$root/tools/screenshots/tour_lib.sh"
trap 'stop_app; stop_xvfb; rm -rf "$work"' EXIT
data="$root/tests/data"
for setup in 1280x800x1 800x600x1 1280x800x2; do
  IFS=x read -r width height scale <<<"$setup"
  # Where "1 Page" sits in the layout panel (in screen pixels) for each setup.
  case $setup in
    1280x800x1) fit_x=804 fit_y=781 ;;
    800x600x1) fit_x=538 fit_y=581 ;;
    1280x800x2) fit_x=904 fit_y=764 ;;
  esac
  export QT_SCALE_FACTOR=$scale
  start_xvfb "$width" "$height"
  for theme in light dark; do
    name="$theme-${width}x$height-scale$scale"
    cp "$data/two-columns-three-pages.plx" "$data/crowded-chords.plx" "$data/fit-to-one-page.plx" "$work/"
    start_app "$theme" "$work/two-columns-three-pages.plx"
    shoot "$name-01-two-columns"
    # The preview scrolled to the later pages: the wheel over it.
    xdotool mousemove $((width * 3 / 4)) $((height / 2))
    for i in $(seq 1 12); do xdotool click 5; sleep 0.05; done
    shoot "$name-02-two-columns-later-pages"
    stop_app
    start_app "$theme" "$work/crowded-chords.plx"
    shoot "$name-03-crowded-chords"
    stop_app
    start_app "$theme" "$work/fit-to-one-page.plx"
    shoot "$name-04-before-fit"
    xdotool mousemove "$fit_x" "$fit_y" click 1
    sleep 1.5
    shoot "$name-05-fit-one-page"
    stop_app
  done
  stop_xvfb
done
unset QT_SCALE_FACTOR
for song in two-columns-three-pages crowded-chords; do
  "$root/build/src/cli/plimsy-chord" render "$data/$song.plx" -o "$work/$song.pdf" >/dev/null
  pdftoppm -png -r 60 "$work/$song.pdf" "$out/pdf-$song"
done
"$root/build/src/cli/plimsy-chord" render "$data/fit-to-one-page.plx" --fit-pages 1 \
  -o "$work/fit.pdf" >/dev/null
pdftoppm -png -r 60 "$work/fit.pdf" "$out/pdf-fit-one-page"
ls "$out"/pdf-*.png
echo "sheet flow tour: ok"
