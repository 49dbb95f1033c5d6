#!/usr/bin/env bash
# From the desk to the stage, with real keys at 1280x800 under Xvfb: the
# real songs (../shared/bench/real), a Shenandoah and 1,000 generated songs
# indexed; the library searched for a lyric word and the song opened; a set
# of five opened in the Set List (one entry in another key), printed as a
# list and a book by the tool; the set performed (Page Down turns, the
# auto-scroll runs and stops, a song's end opens the next); Escape back.
# Usage: tools/screenshots/stage_tour.sh [OUT_DIR]   (default /tmp/stage-tour)
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-/tmp/stage-tour}
mkdir -p "$out"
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
cat > "$songs/friday.plxset" <<'SET'
{"name":"Friday at the Anchor","date":"2026-12-24","venue":"The Anchor","entries":[
 {"path":"shenandoah.cho","key":"E","note":"start slow","duration":180},
 {"path":"amazing-grace.cho","duration":200},{"path":"scarborough-fair.cho"},
 {"path":"rising-sun.cho","capo":0},{"path":"kein-schoener-land.cho"}]}
SET
"$tool" set-list "$songs/friday.plxset" -o "$out/friday-list.pdf"
"$tool" book --set "$songs/friday.plxset" -o "$out/friday-book.pdf"
check "the set's book has Shenandoah in E" \
  "$(pdftotext "$out/friday-book.pdf" - | grep -c 'Key: E')" "1"
pdftoppm -r 40 -png -f 1 -l 1 "$out/friday-list.pdf" "$out/friday-list"

start_xvfb 1280 800
start_app dark "" "$home"
focus_window
xdotool key ctrl+shift+l
sleep 1
xdotool type --delay 50 "shenandoah"
sleep 0.5
shoot stage-01-library-search
xdotool key Return
sleep 1.5
shoot stage-02-song-opened
xdotool key ctrl+shift+t
sleep 1
xdotool mousemove 301 708 click 1
sleep 1.2
xdotool type --delay 20 "$songs/friday.plxset"
xdotool key Return
sleep 1.2
shoot stage-03-set-list
xdotool mousemove 780 708 click 1
sleep 2
shoot stage-04-first-song
xdotool key Next
sleep 0.5
shoot stage-05-page-down
xdotool key a
sleep 2
xdotool key a
shoot stage-06-after-auto-scroll
for _ in 1 2 3 4 5 6; do xdotool key Next; sleep 0.2; done
shoot stage-07-next-song
xdotool key Escape
sleep 0.8
shoot stage-08-back
stop_app
echo "$failures failed"
exit $((failures > 0))
