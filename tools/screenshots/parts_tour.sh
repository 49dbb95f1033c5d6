#!/usr/bin/env bash
# Players' parts in the app, with real clicks at 1280x800 under Xvfb, on
# the real Amazing Grace (../shared/bench/real): the layout panel's Part
# menu shows the chord chart, Style Plain and Font Sans change the sheet,
# Piano diagrams with the Keys part (the hover and Make a Chord show the
# keyboard too), in the dark theme; the lyrics and the B-flat part in the
# light theme.
# Usage: tools/screenshots/parts_tour.sh [OUT_DIR]   (default /tmp/parts-tour)
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-/tmp/parts-tour}
mkdir -p "$out"
work=$(mktemp -d)
source "$root/tools/screenshots/tour_lib.sh"
trap 'stop_app; stop_xvfb; rm -rf "$work"' EXIT
song="$work/amazing-grace.cho"
cp "$root/../shared/bench/real/amazing-grace.cho" "$song"

part_button=(783 781)
choose_part() { # Y of the part's item in the Part menu
  xdotool mousemove "${part_button[@]}" click 1; sleep 0.8
  xdotool mousemove 800 "$1" click 1; sleep 0.6
}

start_xvfb 1280 800
start_app dark "$song"
focus_window
choose_part 571                                             # Chord Chart
xdotool mousemove 1111 781 click 1; sleep 0.5               # Style: Plain
xdotool mousemove 1205 781 click 1; sleep 0.8               # Font ▾
xdotool mousemove 1222 714 click 1; sleep 0.5               #   Sans
xdotool mousemove 400 700; sleep 2
shoot parts-chart-dark
xdotool mousemove 1034 749 click 1; sleep 0.8               # Guitar ▾
xdotool mousemove 1048 719 click 1; sleep 0.6               #   Piano
xdotool mousemove 837 749 click 1; sleep 0.6                # Diagrams: Top
part_button=(787 780)
choose_part 715                                             # Keys
xdotool mousemove 98 186; sleep 2.5                         # over the G7 chip
shoot parts-keys-dark
stop_app

start_app light "$song"
focus_window
part_button=(783 781)
choose_part 535                                             # Lyrics
xdotool mousemove 400 700; sleep 2
shoot parts-lyrics-light
part_button=(787 780)
choose_part 607                                             # B♭ Instruments
xdotool mousemove 400 700; sleep 2
shoot parts-bb-light
stop_app
