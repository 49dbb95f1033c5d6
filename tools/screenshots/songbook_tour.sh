#!/usr/bin/env bash
# File → Make Songbook… under Xvfb at 1280x800, light and dark, driven by
# mouse and keys: a folder of 40 songs (and one half-saved file) added,
# a title and the indexes chosen, the book saved through the save dialog;
# then a folder of 1,000 songs made and cancelled with Escape halfway.
# Leaves the screenshots, the books and their pages (pdftoppm) in OUT_DIR.
# Usage: tools/screenshots/songbook_tour.sh [OUT_DIR]
#        (needs xvfb xdotool x11-apps imagemagick poppler-utils)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-"$root/build/songbook-tour"}
mkdir -p "$out"
work=$(mktemp -d)
source "$root/tools/screenshots/tour_lib.sh"
trap 'stop_app; stop_xvfb; rm -rf "$work"' EXIT

# Forty songs: the real ones, the rest shaped like a songbook's with titles
# and artists of their own, two of them in a folder below.
forty=$work/forty
mkdir -p "$forty/more" "$work/thousand"
python3 "$root/bench/make_songbook.py" "$forty" 35 11 >/dev/null
cp "$root"/../shared/bench/real/*.cho "$root"/../shared/bench/real/*.txt "$forty/" 2>/dev/null || true
python3 - "$forty" <<'PY'
import glob, random, re, sys
rng = random.Random(5)
words = ("Wild Mountain River Road Morning Evening Window Valley Town Train Wind Sweet "
         "Old Little Long Gone Home Heaven Rain Sun Light Night Heart Darling Lonesome "
         "Silver Golden Rolling Blue Green Hollow").split()
artists = ["The Carter Family", "Hank Williams", "Joan Baez", "Pete Seeger",
           "Woody Guthrie", "Emmylou Harris", "Doc Watson", "Odetta"]
for path in sorted(glob.glob(sys.argv[1] + "/song-*.cho")):
    text = open(path).read()
    title = " ".join(rng.sample(words, rng.choice([2, 2, 3])))
    if rng.random() < 0.2:
        title = "The " + title
    text = re.sub(r"\{title: Song \d+\}",
                  "{title: %s}\n{artist: %s}" % (title, rng.choice(artists)), text)
    open(path, "w").write(text)
PY
mv "$forty"/song-0[12].cho "$forty/more/"
printf '{"title": "Half a song", "lines": [' >"$forty/half-saved.plx"
python3 "$root/bench/make_songbook.py" "$work/thousand" 1000 3 >/dev/null

open_songbook_dialog() {
  xdotool mousemove 25 32 click 1
  sleep 0.6
  for _ in $(seq 1 8); do xdotool key Down; sleep 0.05; done
  xdotool key Return
  sleep 1.2
}

add_folder() { # FOLDER
  xdotool mousemove 825 198 click 1
  sleep 1.5
  xdotool type --delay 15 "$1"
  xdotool key Return
}

save_as() { # PATH: Make Songbook…, then the save dialog
  xdotool mousemove 910 684 click 1
  sleep 1.5
  xdotool key ctrl+a
  xdotool type --delay 10 "$1"
  xdotool key Return
}

for theme in light dark; do
  start_xvfb 1280 800
  start_app "$theme"
  xdotool windowfocus --sync "$(xdotool search --name "Plimsy Chord Maker$" | head -1)"
  open_songbook_dialog
  shoot "songbook-$theme-empty"
  add_folder "$forty"
  sleep 1.5
  shoot "songbook-$theme-added"
  xdotool mousemove 660 158 click 1
  xdotool type --delay 15 "Campfire Songs"
  xdotool mousemove 291 527 click 1 # Index of First Lines
  xdotool mousemove 291 556 click 1 # Index of Artists
  sleep 1
  shoot "songbook-$theme-ready"
  save_as "$out/campfire-$theme.pdf"
  sleep 2
  shoot "songbook-$theme-made"
  xdotool key Escape
  sleep 0.5

  # A thousand songs: the progress, then Escape cancels the making.
  open_songbook_dialog
  add_folder "$work/thousand"
  sleep 4
  save_as "$out/thousand-$theme.pdf"
  sleep 0.8
  shoot "songbook-$theme-making"
  xdotool key Escape
  sleep 1
  shoot "songbook-$theme-cancelled"
  stop_app
  stop_xvfb
done

pdftoppm -r 60 -png -f 1 -l 3 "$out/campfire-light.pdf" "$out/campfire-page"
last=$(pdfinfo "$out/campfire-light.pdf" | awk '/^Pages:/ { print $2 }')
pdftoppm -r 60 -png -f $((last - 1)) -l "$last" "$out/campfire-light.pdf" "$out/campfire-index"
echo "pages: $last"
ls "$out"/thousand-*.pdf 2>/dev/null && echo "FAILED: a cancelled book was written" || echo "ok: no cancelled book written"
