#!/usr/bin/env bash
# Chords dropped with the real mouse (xdotool under Xvfb, 1280x800, light
# and dark) on the right half of Latin letters and on the last letter, and
# on first, middle and last letters of Hebrew, Arabic, Thai and Devanagari
# lines; each root is chosen in the palette before its drag, so every drop
# is told apart. The saved song must hold each chord on the letter aimed at
# (the points were read off the screenshots), and the cards beside the
# sheet are cut out into one picture to compare.
# Usage: tools/screenshots/drops_tour.sh [OUT_DIR]
#        (needs xvfb xdotool x11-apps imagemagick python3)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-"$root/build/drops-tour"}
mkdir -p "$out"
work=$(mktemp -d)
source "$root/tools/screenshots/tour_lib.sh"
trap 'stop_app; stop_xvfb; rm -rf "$work"' EXIT

# The root row's chips, beside the chord's diagram.
declare -A root_x=([C]=190 [D]=294 [Eb]=366 [E]=399 [F]=430 [G]=535)
# line x y root index-wanted letter
drops=(
  "0 102 162 D 1 e (right half)"
  "0 182 162 E 10 d (right half of the last letter)"
  "1 169 237 F 0 first letter"
  "1 121 237 G 5 first letter of the second word"
  "1 90 237 Eb 8 last letter"
  "2 180 312 C 0 first letter"
  "2 148 312 D 4 last letter of the first word"
  "2 90 312 E 12 last letter"
  "3 92 384 F 0 first letter"
  "3 122 384 G 4 middle letter"
  "3 170 384 Eb 12 last letter"
  "4 94 455 C 0 first letter"
  "4 120 455 D 2 conjunct"
  "4 164 455 E 11 last cluster"
)

start_xvfb 1280 800
for theme in light dark; do
  song="$work/$theme.plx"
  cp "$root/tools/screenshots/data/drops-every-script.plx" "$song"
  start_app "$theme" "$song"
  for drop in "${drops[@]}"; do
    read -r line x y chord _ _ <<<"$drop"
    xdotool mousemove "${root_x[$chord]}" 681 click 1
    sleep 0.3
    drag 68 730 "$x" "$y"
    sleep 0.4
  done
  shoot "$theme-dropped"
  xdotool key ctrl+s
  sleep 0.6
  for drop in "${drops[@]}"; do
    read -r line x y chord want what <<<"$drop"
    got=$(python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); print(",".join(str(c["charIndex"]) for c in d["lines"][int(sys.argv[2])]["chords"] if c["symbol"] == sys.argv[3]))' "$song" "$line" "$chord")
    check "$theme line $((line + 1)) $chord on $what" "$got" "$want"
  done
  # The cards beside the sheet, each enlarged.
  convert "$out/$theme-dropped.png" -crop 200x360+80+120 -scale 200% "$work/cards.png"
  convert "$out/$theme-dropped.png" -crop 120x200+755+165 -scale 300% "$work/sheet.png"
  convert "$work/cards.png" "$work/sheet.png" +append "$out/$theme-cards-beside-sheet.png"
  echo "$out/$theme-cards-beside-sheet.png"
  stop_app
done
echo "drops tour: $failures failed"
[[ $failures == 0 ]]
