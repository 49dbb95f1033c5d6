#!/usr/bin/env bash
# A songwriter's session with real keys and mouse at 1280x800 under Xvfb:
# compact rows, a blank line from the empty bar, a line typed after line 3,
# a 90-character line split into two, words typed under the splash, a chip
# moved by its right side, Ctrl+Z inside the Randomize dialog, chords
# chosen, moved and removed from the keyboard, and a chord typed into the
# song's ChordPro text; every step checked in the saved song.
# Usage: tools/screenshots/songwriter_tour.sh [OUT_DIR]   (default /tmp/songwriter-tour)
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-/tmp/songwriter-tour}
mkdir -p "$out"
work=$(mktemp -d)
source "$root/tools/screenshots/tour_lib.sh"
trap 'stop_app; stop_xvfb; rm -rf "$work"' EXIT
song="$work/song.plx"
python3 - "$song" <<'PY'
import json, sys
lines = [
    ("light under rain falling dream", [("C", 0), ("Fmaj7", 6)]),
    ("quiet mountain river home", [("G", 0), ("Am", 6), ("F", 15)]),
    ("ocean morning singing window", [("Dm7", 0)]),
    ("always across never shadow", [("E7", 7)]),
]
json.dump({"title": "Tour", "lines": [
    {"lyrics": t, "chords": [{"symbol": s, "charIndex": i} for s, i in c], "isColumnBreak": False}
    for t, c in lines]}, open(sys.argv[1], "w"))
PY
start_xvfb 1280 800
save() { xdotool key ctrl+s; sleep 0.8; }

# Words typed a second after launch, under the splash, then Enter.
home="$work/home"
mkdir -p "$home/.config/plimsy"
xdotool mousemove 400 400
HOME=$home XDG_CONFIG_HOME=$home/.config "$app" "$song" >/dev/null 2>&1 &
app_pid=$!
sleep 1
# What a window manager does for a new window: it gets the keyboard.
xdotool windowfocus "$(xdotool search --name "Plimsy Chord Maker$" | head -1)"
xdotool type --delay 40 "early words"
xdotool key Return
sleep 2.5
window=$(xdotool search --name "Plimsy Chord Maker$" | head -1)
xdotool windowmove "$window" 0 0 windowsize "$window" 1280 800
sleep 0.8
focus_window
save
check "words typed under the splash" "$(field "$song" 'd["lines"][-1]["lyrics"]')" "early words"

# Rows: line i (from 0) has its chord band at 104 + 25 i, its text 10 below.
row_y() { echo $((104 + 25 * $1 + 17)); }
# Enter on the empty bar: a blank line (after the current line: none yet).
xdotool key ctrl+l Return
sleep 0.4
save
check "Enter on the empty bar adds a blank line" "$(field "$song" 'len(d["lines"]), d["lines"][-1]["lyrics"]')" "(6, '')"
# Line 3 is chosen below by a click: after the blank line, nothing is.
# Line 3 current, a line typed: it lands as line 4.
xdotool mousemove 300 "$(row_y 2)" click 1
sleep 0.3
xdotool key ctrl+l
xdotool type --delay 20 "typed after three"
xdotool key Return
sleep 0.4
save
check "a line typed with line 3 current is line 4" "$(field "$song" 'd["lines"][3]["lyrics"]')" "typed after three"
# 90 characters typed, Enter: two lines, every word.
long="one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen xx"
xdotool key ctrl+l
xdotool type --delay 10 "$long"
sleep 0.3
shoot songwriter-long-line
xdotool key Return
sleep 0.4
save
check "a 90-character line becomes lines with every word" \
  "$(field "$song" '" ".join(l["lyrics"] for l in d["lines"][4:6])')" "$long"
shoot songwriter-lines

# The Fmaj7 chip of line 1 grabbed by its right side, dropped with the
# pointer on the "r" of "rain" (index 12).
char_x() { # LINE INDEX: the middle of character INDEX of line LINE (6.5-px letters)
  python3 - "$@" <<'PY'
import sys
print(38 + int(float(sys.argv[2]) * 6.5 + 3))
PY
}
chip_right=$(( $(char_x 0 6) + 24 ))
drag "$chip_right" $((104 + 5)) "$(char_x 0 12)" $((104 + 5))
sleep 0.4
save
check "a chip grabbed by its right side lands under the pointer" \
  "$(field "$song" '[c["charIndex"] for c in d["lines"][0]["chords"] if c["symbol"]=="Fmaj7"]')" "[12]"

# Ctrl+Z inside the Randomize dialog changes nothing.
lines_of() { python3 -c 'import json,sys; print(json.dumps(json.load(open(sys.argv[1]))["lines"]))' "$song"; }
before=$(lines_of)
xdotool mousemove 681 82 click 1
sleep 0.8
shoot songwriter-randomize
xdotool key ctrl+z
sleep 0.3
xdotool key Escape
sleep 0.4
save
check "Ctrl+Z in the Randomize dialog keeps the song" "$(lines_of)" "$before"

# Line 2's chords from the keys: G chosen and moved a character right, Am
# chosen and removed.
xdotool mousemove 300 "$(row_y 1)" click 1
sleep 0.3
xdotool key alt+Right alt+shift+Right alt+Right Delete
sleep 0.4
shoot songwriter-chord-keys
save
check "chords moved and removed from the keyboard" \
  "$(field "$song" '[(c["symbol"], c["charIndex"]) for c in d["lines"][1]["chords"]]')" "[('G', 1), ('F', 15)]"

# The song as ChordPro: [G] typed before "early words" (the text ends with
# the blank line and a newline).
xdotool key ctrl+e
sleep 0.6
xdotool key ctrl+End Up Up Home
xdotool type --delay 30 "[G]"
sleep 1
shoot songwriter-song-text
save
check "a chord typed in the ChordPro text is in the file" \
  "$(field "$song" '[(l["lyrics"], c["symbol"], c["charIndex"]) for l in d["lines"] for c in l["chords"] if l["lyrics"] == "early words"]')" "[('early words', 'G', 0)]"
stop_app
echo "$failures failed"
exit $((failures > 0))
