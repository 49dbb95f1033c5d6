#!/usr/bin/env bash
# A song with its shape (labelled verses, a chorus, comments, a tab block, a
# page break, an annotation and a chorus recall, written over capo 2) opened
# from ChordPro in the app under Xvfb at 1280x800, light and dark: the
# section headers and cards beside the preview, a section's menu, a heading
# typed in the input bar, the second page, and the note strip a
# file with a directive the song has no place for leaves. Its PDF pages are
# rendered by pdftoppm, sounding and as capo shapes.
# Usage: tools/screenshots/structure_tour.sh [OUT_DIR]
#        (needs xvfb xdotool x11-apps imagemagick poppler-utils)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-"$root/build/structure-tour"}
mkdir -p "$out"
work=$(mktemp -d)
source "$root/tools/screenshots/tour_lib.sh"
trap 'stop_app; stop_xvfb; rm -rf "$work"' EXIT
song="$root/tools/screenshots/data/harbour-structure.cho"
{ cat "$song"; printf '{textcolour: red}\n'; } > "$work/with-a-note.cho"
start_xvfb 1280 800
for theme in light dark; do
  start_app "$theme" "$song"
  shoot "$theme-01-cards-and-sheet"
  # The first section's menu, from the "..." of its header.
  xdotool mousemove 661 133 click 1
  sleep 0.5
  shoot "$theme-04-section-menu"
  xdotool key Escape
  # A heading typed in the input bar waits for the section's first line.
  xdotool mousemove 300 592 click 1
  xdotool type "[Bridge]"
  xdotool key Return
  sleep 0.3
  shoot "$theme-05-typed-heading"
  xdotool mousemove 1000 400 click 1 key End
  shoot "$theme-02-second-page"
  stop_app
  start_app "$theme" "$work/with-a-note.cho"
  sleep 9 # past the snack bar: the strip stays
  shoot "$theme-03-note-strip"
  stop_app
done
cli="$root/build/src/cli/plimsy-chord"
"$cli" import "$song" -o "$work/song.plx"
"$cli" render "$work/song.plx" --chords sounding -o "$work/sounding.pdf"
"$cli" render "$work/song.plx" -o "$work/shapes.pdf"
pdftoppm -png -r 80 "$work/sounding.pdf" "$out/pdf-sounding"
pdftoppm -png -r 80 "$work/shapes.pdf" "$out/pdf-shapes"
ls "$out"/pdf-*.png
echo "structure tour: ok"
