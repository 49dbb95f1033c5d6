#!/usr/bin/env bash
# Drives the real app with mouse and key events (xdotool) under Xvfb through
# long songs, at 1280x800 and 1366x768, in the light and the dark theme, and
# screenshots every step: a 120-line song in sections (a header over each
# eight lines) opened from the command line at
# the top, after the wheel, at the end (End), after adding a line, line 100
# brought into view and given a chord, a line dragged to the bottom edge
# (the list scrolls under it); the longest lines (70 Latin units, 35 kana)
# wrapped whole, and a chord dropped on the last character of the 70-unit
# line. Both drops are saved (Ctrl+S) and the saved songs checked.
# Usage: tools/screenshots/line_list_tour.sh [OUT_DIR]
#        (needs xvfb xdotool x11-apps imagemagick python3)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-"$root/build/line-list-tour"}
mkdir -p "$out"
work=$(mktemp -d)
source "$root/tools/screenshots/tour_lib.sh"
trap 'stop_xvfb; rm -rf "$work"' EXIT
python3 "$root/tools/screenshots/make_tour_songs.py" "$work/songs"

# The top of the current row: where its tint starts at the right end of
# the rows (nothing else is drawn there), below the toolbar.
current_row_top() {
  import -window root "$work/screen.png"
  convert "$work/screen.png" -crop "1x$((list_bottom - 104))+$((width * 55 / 100 - 20))+104" \
    +repage "$work/column.txt"
  awk 'NR == 2 { background = $NF }
    NR > 2 && $NF != background { split($1, at, "[,:]"); print at[2] + 104; exit }' "$work/column.txt"
}

chord_at() { # file line index: the chord symbols on that character
  python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); print(",".join(c["symbol"] for c in d["lines"][int(sys.argv[2])]["chords"] if c["charIndex"] == int(sys.argv[3])))' "$@"
}


# Screen geometry of each size: the bottom of the line list (the input bar
# below it), the palette's current chip (under the preview), and where the
# 70-unit line's last character (index 69) stands: compact rows start their
# text 38 px in, 6.5 px a letter, one row at both sizes.
for size in 1280x800 1366x768; do
  height=${size#*x}
  width=${size%x*}
  start_xvfb "$width" "$height"
  list_bottom=$((height - 54))
  chip_x=$((width * 55 / 100 + 83))
  chip_y=$((height - 183))
  last_x=$((38 + 69 * 13 / 2 + 3))

  for theme in light dark; do
    song="$work/$size-$theme-120.plx"
    cp "$work/songs/120-sections.plx" "$song"

    start_app "$theme" "$song"
    shoot "$size-$theme-01-top"
    xdotool mousemove 300 300
    for _ in 1 2 3 4 5; do xdotool click 5; done
    shoot "$size-$theme-02-after-wheel"
    xdotool mousemove 300 180 click 1 key End
    shoot "$size-$theme-03-end-key"
    xdotool mousemove 300 $((list_bottom + 30)) click 1
    xdotool type --delay 20 "a line added at the bottom"
    xdotool key Return
    shoot "$size-$theme-04-line-added"
    xdotool key ctrl+z
    # Line 100: Home, then down 99 lines; the list keeps it in view (its
    # 25-px row ends 4 px above the bottom of the list).
    xdotool mousemove 300 180 click 1 key Home
    for _ in $(seq 99); do xdotool key Down; done
    # Away from the bottom edge, where a drag scrolls the list.
    for _ in 1 2 3 4 5; do xdotool key Down; done
    for _ in 1 2 3 4 5; do xdotool key Up; done
    shoot "$size-$theme-05-line-100"
    card_top=$(current_row_top)
    drag "$chip_x" "$chip_y" 61 $((card_top + 17))
    shoot "$size-$theme-06-chord-on-line-100"
    xdotool key ctrl+s
    sleep 0.5
    check "$size $theme: chord dropped on line 100" "$(chord_at "$song" 99 3)" C
    drag_and_hold 11 $((card_top + 17)) 11 $((list_bottom - 8)) 1.2
    shoot "$size-$theme-07-line-dragged-to-the-bottom-edge"
    xdotool mouseup 1
    stop_app

    song="$work/$size-$theme-long.plx"
    cp "$work/songs/long-lines.plx" "$song"
    start_app "$theme" "$song"
    shoot "$size-$theme-08-longest-lines"
    drag "$chip_x" "$chip_y" "$last_x" 121
    shoot "$size-$theme-09-chord-on-the-last-character"
    xdotool key ctrl+s
    sleep 0.5
    check "$size $theme: chord dropped on the last character" "$(chord_at "$song" 0 69)" C
    stop_app
  done
  stop_xvfb
done
echo "$failures failed"
[[ $failures -eq 0 ]]
