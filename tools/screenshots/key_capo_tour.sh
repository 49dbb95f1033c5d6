#!/usr/bin/env bash
# A song in Bb with capo 3 under Xvfb, light and dark, at 1280x800, 800x600
# and 1280x800 at twice the scale: the toolbar with key and capo, the key
# menu, the capo shapes on the cards and the sheet (as they open), the sounding
# chords from the view menu, a transposition by the
# keyboard (Tab to +, Space); and the printed shapes page by pdftoppm.
# Usage: tools/screenshots/key_capo_tour.sh [OUT_DIR]
#        (needs xvfb xdotool x11-apps imagemagick poppler-utils)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-"$root/build/key-capo-tour"}
mkdir -p "$out"
work=$(mktemp -d)
source "$root/tools/screenshots/tour_lib.sh"
trap 'stop_app; stop_xvfb; rm -rf "$work"' EXIT
song="$work/harbour-lights.plx"
# The toolbar's buttons sit at fixed places from the left (in logical
# pixels); in a narrow column the labels give way and the buttons move left.
bar_y=82
for setup in 1280x800x1 800x600x1 1280x800x2; do
  IFS=x read -r width height scale <<<"$setup"
  if [[ $setup == 1280x800x1 ]]; then
    key_x=166 shapes_x=304 plus_x=112
  else
    key_x=108 shapes_x=246 plus_x=54
  fi
  export QT_SCALE_FACTOR=$scale
  start_xvfb "$width" "$height"
  for theme in light dark; do
    name="$theme-${width}x$height-scale$scale"
    cp "$root/tests/data/key-capo.plx" "$song"
    start_app "$theme" "$song"
    shoot "$name-01-shapes"
    xdotool mousemove $((key_x * scale)) $((bar_y * scale)) click 1
    sleep 0.4
    xdotool mousemove $((190 * scale)) $((186 * scale))
    shoot "$name-02-key-menu"
    xdotool key Escape Escape
    # The view menu: Shapes (the capo's), then Sounding.
    xdotool mousemove $((shapes_x * scale)) $((bar_y * scale)) click 1
    sleep 0.4
    xdotool key Down Down Return
    sleep 1.2
    shoot "$name-03-sounding"
    xdotool mousemove $((plus_x * scale)) $((bar_y * scale)) click 1
    sleep 1.2
    shoot "$name-04-transposed-up"
    stop_app
  done
  stop_xvfb
done
unset QT_SCALE_FACTOR
"$root/build/src/cli/plimsy-chord" render "$root/tests/data/key-capo.plx" \
  -o "$work/shapes.pdf" >/dev/null
pdftoppm -png -r 100 -f 1 -l 1 "$work/shapes.pdf" "$out/pdf-shapes"
echo "$out/pdf-shapes-1.png"
echo "key capo tour: ok"
