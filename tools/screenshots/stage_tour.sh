#!/usr/bin/env bash
# From the desk to the stage, with real keys and mouse at 1280x800 under
# Xvfb: the real songs (../shared/bench/real), a Shenandoah and 1,000
# generated songs indexed; the library searched for a lyric word and the
# song opened; a set of five made by dragging songs from the library, one
# entry put in another key, saved, opened again, printed as a list and a
# book; the set performed (Page Down turns, the auto-scroll runs and stops,
# a song's end opens the next, two columns, two pages); Escape back.
# Usage: tools/screenshots/stage_tour.sh [OUT_DIR]   (default /tmp/stage-tour)
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-/tmp/stage-tour}
mkdir -p "$out"
rm -f "$out"/friday-*.pdf # a file dialog would ask before writing over them
work=$(mktemp -d)
source "$root/tools/screenshots/tour_lib.sh"
trap 'stop_app; stop_xvfb; rm -rf "$work"' EXIT
tool="$root/build/src/cli/plimsy-chord"
songs="$work/songs"
mkdir -p "$songs/generated"
cp "$root/../shared/bench/real/"* "$songs/"
cat > "$songs/shenandoah.cho" <<'CHO'
{title: Shenandoah}
{artist: Traditional}
{key: D}
[D]Oh Shenan[G]doah, [D]I long to [Bm]see you
[G]Away, you [D]rolling [Bm]river
CHO
python3 - "$songs/generated" <<'PY'
import json, sys
words = "light under rain falling dream silver road quiet mountain river home ocean".split()
for n in range(1000):
    lines = [{"lyrics": " ".join(words[(n + k + j) % len(words)] for j in range(6)),
              "chords": [{"symbol": "C", "charIndex": 0}], "isColumnBreak": False}
             for k in range(24)]
    json.dump({"title": f"Generated {n}", "lines": lines}, open(f"{sys.argv[1]}/g{n:04}.plx", "w"))
PY
home="$work/home"
index="$home/.local/share/plimsy/library.sqlite"
"$tool" library add "$songs" --index "$index"
check "the library finds Shenandoah by a lyric word" \
  "$("$tool" library search rolling --index "$index" | cut -f2)" "Shenandoah"
start_xvfb 1280 800
start_app dark "" "$home"
focus_window
xdotool key ctrl+shift+l
sleep 1
xdotool type --delay 50 "rolling"
sleep 0.8
shoot stage-01-library-search
xdotool key Return
sleep 1.5
shoot stage-02-song-opened

# The set: named, and five songs dragged from the library beside it, each
# below the last.
xdotool key ctrl+shift+t
sleep 1.5
xdotool mousemove 900 116 click 1
xdotool type --delay 20 "Friday at the Anchor"
for query in shenandoah amazing scarborough rising kein; do
  xdotool mousemove 220 115 click 1 key ctrl+a
  xdotool type --delay 30 "$query"
  sleep 0.6
  drag 120 181 760 450
  sleep 0.6
done
# Shenandoah in E for this gig.
xdotool mousemove 700 222 click 1
sleep 0.3
xdotool mousemove 630 585 click 1
sleep 0.6
xdotool type "E"
xdotool key Return
sleep 0.5
shoot stage-03-set-made
xdotool mousemove 1195 76 click 1
sleep 1.2
xdotool key ctrl+a
xdotool type --delay 20 "$songs/friday.plxset"
xdotool key Return
sleep 1
check "the saved set holds the five songs in the order dragged" \
  "$(field "$songs/friday.plxset" "' '.join(e['path'].split('.')[0] for e in d['entries'])")" \
  "shenandoah amazing-grace scarborough-fair rising-sun kein-schoener-land"
check "the saved set has Shenandoah in E" \
  "$(field "$songs/friday.plxset" "d['entries'][0].get('key')")" "E"
xdotool mousemove 931 76 click 1
sleep 0.8
xdotool mousemove 1019 76 click 1
sleep 1.2
xdotool type --delay 20 "$songs/friday.plxset"
xdotool key Return
sleep 1.2
shoot stage-04-set-reopened
# A button that asks for a file: X Y PATH.
save_to() {
  xdotool mousemove "$1" "$2" click 1
  sleep 1.2
  xdotool key ctrl+a
  xdotool type --delay 20 "$3"
  xdotool key Return
  sleep 2
}
save_to 92 729 "$out/friday-list.pdf"
save_to 199 729 "$out/friday-book.pdf"
sleep 1
check "the list is one page" "$(pdfinfo "$out/friday-list.pdf" | awk '/^Pages:/ {print $2}')" "1"
check "the book has Shenandoah in E" \
  "$(pdftotext "$out/friday-book.pdf" - | grep -c 'Key: E')" "1"
check "the book's songs are in set order" \
  "$(for page in $(seq 2 "$(pdfinfo "$out/friday-book.pdf" | awk '/^Pages:/ {print $2}')"); do
       pdftotext -f "$page" -l "$page" "$out/friday-book.pdf" - | head -1; done | uniq | tr '\n' '|')" \
  "Contents|Shenandoah|Amazing Grace|Scarborough Fair|House of the Rising Sun|Kein schöner Land|"
pdftoppm -r 40 -png -f 1 -l 1 "$out/friday-list.pdf" "$out/friday-list"
pdftoppm -r 40 -png -f 1 -l 2 "$out/friday-book.pdf" "$out/friday-book"
"$tool" set-list "$songs/friday.plxset" -o "$work/tool-list.pdf"
"$tool" book --set "$songs/friday.plxset" -o "$work/tool-book.pdf"
check "the tool's book has the app's pages" \
  "$(pdfinfo "$work/tool-book.pdf" | awk '/^Pages:/ {print $2}')" \
  "$(pdfinfo "$out/friday-book.pdf" | awk '/^Pages:/ {print $2}')"

# On stage.
xdotool mousemove 298 729 click 1
sleep 2
shoot stage-05-first-song
xdotool key Next
sleep 0.5
shoot stage-06-page-down
xdotool key a
sleep 2
xdotool key a
shoot stage-07-after-auto-scroll
for _ in 1 2 3 4 5 6; do xdotool key Next; sleep 0.2; done
shoot stage-08-next-song
for layout in 09-two-columns 10-two-pages; do
  xdotool key l
  shoot "stage-$layout"
done
xdotool key l
xdotool key Escape
sleep 0.8
shoot stage-11-back
stop_app
echo "$failures failed"
exit $((failures > 0))
