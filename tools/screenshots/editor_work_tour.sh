#!/usr/bin/env bash
# An afternoon's editing with real keys and the mouse under Xvfb at 1280x800,
# light and dark, each step checked in the saved file and screenshot: the
# title edited and left with Tab, then Ctrl+S; "Oh " typed before a line
# whose chords must follow; the chorus chosen with Shift+click, copied and
# pasted at the end; "[Am]Amazing [D]grace" typed in the input bar; Am7
# replaced by Am9 everywhere (Ctrl+H, Replace All); Ctrl+Q with unsaved
# changes asking Save / Don't Save / Cancel; then a chord built and placed
# from the keyboard alone (Tab into the palette, arrows, Enter), every stop
# on the way shot with its focus. The light selection and the dark find bar
# are the README's pictures (docs/screenshot-selection-light.png,
# docs/screenshot-find-dark.png).
# Usage: tools/screenshots/editor_work_tour.sh [OUT_DIR]
#        (needs xvfb xdotool x11-apps imagemagick python3)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-"$root/build/editor-work-tour"}
mkdir -p "$out"
work=$(mktemp -d)
source "$root/tools/screenshots/tour_lib.sh"
trap 'stop_app; stop_xvfb; rm -rf "$work"' EXIT

start_xvfb 1280 800
for theme in light dark; do
  song="$work/$theme.plx"
  cp "$root/tools/screenshots/data/evening-song.plx" "$song"
  start_app "$theme" "$song"

  # The title, left with Tab, saved.
  xdotool mousemove 200 31 click 1
  sleep 0.3
  xdotool key ctrl+a
  xdotool type --delay 20 "Evening Song Revised"
  xdotool key Tab
  shoot "$theme-01-title-left-with-tab"
  xdotool key ctrl+s
  sleep 0.6
  check "$theme: title kept on Tab" "$(field "$song" 'd["title"]')" "Evening Song Revised"

  # "Oh " before "And the day is gone" (Ab on "n", Am7 on "e").
  xdotool mousemove 400 160 click 1 key Home Return
  sleep 0.3
  xdotool key Home
  xdotool type --delay 30 "Oh "
  xdotool key Return
  xdotool key ctrl+s
  sleep 0.6
  check "$theme: chords follow" "$(field "$song" '[c["charIndex"] for c in d["lines"][0]["chords"]]')" "[4, 21]"

  # The chorus (lines 3 to 5) chosen, copied, pasted at the end.
  xdotool mousemove 400 310 click 1
  xdotool keydown shift mousemove 400 458 click 1 keyup shift
  shoot "$theme-02-chorus-chosen"
  [[ $theme == light ]] && cp "$out/$theme-02-chorus-chosen.png" "$out/screenshot-selection-light.png"
  xdotool key ctrl+c End ctrl+v
  sleep 0.5
  shoot "$theme-03-chorus-pasted"
  xdotool key ctrl+s
  sleep 0.6
  check "$theme: chorus pasted with its chords" \
    "$(field "$song" '[(l["lyrics"][:4], len(l["chords"])) for l in d["lines"][6:]]')" \
    "[('Chor', 0), ('Sing', 2), ('Till', 2)]"

  # Chords typed inline.
  xdotool key ctrl+l
  xdotool type --delay 30 "[Am]Amazing [D]grace"
  shoot "$theme-04-inline-chords"
  xdotool key Return
  sleep 0.3

  # Replace All of a chord symbol.
  xdotool key ctrl+h
  sleep 0.3
  xdotool type --delay 30 "Am7"
  xdotool key Return
  xdotool mousemove 270 158 click 1
  xdotool type --delay 30 "Am9"
  shoot "$theme-05-find-and-replace"
  [[ $theme == dark ]] && cp "$out/$theme-05-find-and-replace.png" "$out/screenshot-find-dark.png"
  xdotool mousemove 653 158 click 1
  sleep 0.5
  shoot "$theme-06-replaced-all"
  xdotool key ctrl+s
  sleep 0.6
  check "$theme: inline chords" "$(field "$song" '[(c["symbol"], c["charIndex"]) for c in d["lines"][-1]["chords"]]')" "[('Am', 0), ('D', 8)]"
  check "$theme: Am7 replaced everywhere" "$(field "$song" 'sorted({c["symbol"] for l in d["lines"] for c in l["chords"]} & {"Am7", "Am9"})')" "['Am9']"
  xdotool key Escape

  # Quit with unsaved changes asks first; Cancel keeps the window.
  xdotool key ctrl+l
  xdotool type --delay 20 "one more line"
  xdotool key Return ctrl+q
  sleep 0.8
  shoot "$theme-07-quit-asks"
  xdotool key Escape
  sleep 0.3
  check "$theme: still running after Cancel" "$(kill -0 "$app_pid" 2>/dev/null && echo yes)" yes
  xdotool key ctrl+s
  sleep 0.5
  stop_app

  # The palette from the keyboard alone.
  cp "$root/tools/screenshots/data/evening-song.plx" "$song"
  start_app "$theme" "$song"
  focus_window
  xdotool key Down Down Down
  shoot "$theme-08-line-4-current"
  xdotool key ctrl+l Tab
  shoot "$theme-09-palette-tabs"
  xdotool key Tab
  shoot "$theme-10-chord-chip-and-cursor"
  xdotool key Tab Right Right Right
  shoot "$theme-11-root-row"
  xdotool key Down Right
  shoot "$theme-12-type-row"
  xdotool key Down
  shoot "$theme-13-bass-row"
  xdotool key Tab
  shoot "$theme-14-layout-panel"
  xdotool key shift+Tab shift+Tab shift+Tab shift+Tab Right Right Right Right Right
  shoot "$theme-15-cursor-moved"
  xdotool key Return
  sleep 0.3
  shoot "$theme-16-placed"
  xdotool key ctrl+s
  sleep 0.6
  check "$theme: Dm placed from the keys" "$(field "$song" '[(c["symbol"], c["charIndex"]) for c in d["lines"][3]["chords"]]')" "[('Ab', 0), ('Dm', 5), ('Fm', 16)]"
  stop_app
done
echo "editor work tour: $failures failed"
[[ $failures == 0 ]]
