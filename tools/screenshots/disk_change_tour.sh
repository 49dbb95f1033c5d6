#!/usr/bin/env bash
# Someone else's change is never lost, under Xvfb at 1280x800, light and dark:
# a song open in the app gets a line typed in, then `plimsy-chord transpose`
# rewrites its file on disk. The strip above the lines appears by itself;
# Ctrl+S asks "… was changed by another program since you opened it." and
# Escape (Cancel) keeps both versions (checked in the file); Keep Mine, then
# Ctrl+S, writes ours without asking again (checked). The tool refusing an output that is its
# own input is shown too; then two windows on one file: the second is told,
# and "Switch to It" brings the first to the front.
# Usage: tools/screenshots/disk_change_tour.sh [OUT_DIR]
#        (needs xvfb xdotool x11-apps imagemagick python3)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-"$root/build/disk-change-tour"}
mkdir -p "$out"
work=$(mktemp -d)
source "$root/tools/screenshots/tour_lib.sh"
trap 'stop_app; stop_xvfb; rm -rf "$work"' EXIT
tool="$root/build/src/cli/plimsy-chord"

start_xvfb 1280 800
for theme in light dark; do
  song="$work/$theme.plx"
  cp "$root/tools/screenshots/data/evening-song.plx" "$song"
  start_app "$theme" "$song"
  focus_window
  first_chord=$(field "$song" 'd["lines"][0]["chords"][0]["symbol"]')

  # A line of ours, not saved yet.
  xdotool key ctrl+l
  xdotool type --delay 20 "A line of mine"
  xdotool key Return
  sleep 0.5

  # Another program transposes the file.
  "$tool" transpose "$song" 2 -o "$song"
  theirs=$(field "$song" 'd["lines"][0]["chords"][0]["symbol"]')
  sleep 1.5
  shoot "$theme-01-strip-after-transpose"

  xdotool key ctrl+s
  sleep 0.8
  shoot "$theme-02-save-asks"
  xdotool key Escape
  sleep 0.5
  check "$theme: Cancel keeps their chord in the file" \
    "$(field "$song" 'd["lines"][0]["chords"][0]["symbol"]')" "$theirs"
  check "$theme: Cancel keeps our line out of the file" \
    "$(field "$song" 'd["lines"][-1]["lyrics"]')" "$(field "$root/tools/screenshots/data/evening-song.plx" 'd["lines"][-1]["lyrics"]')"

  # Keep Mine (the strip's right button), then Save writes ours unasked.
  xdotool mousemove 649 121 click 1
  sleep 0.5
  shoot "$theme-03-kept-mine"
  xdotool key ctrl+s
  sleep 0.8
  stop_app
  check "$theme: after Keep Mine, Save writes our line" \
    "$(field "$song" 'd["lines"][-1]["lyrics"]')" "A line of mine"
  check "$theme: after Keep Mine, Save writes our chords ($first_chord)" \
    "$(field "$song" 'd["lines"][0]["chords"][0]["symbol"]')" "$first_chord"
done

# Two windows on one file: the second is told, and "Switch to It" brings the
# first forward instead of opening the song twice.
home="$work/home-shared"
song="$work/shared.plx"
cp "$root/tools/screenshots/data/evening-song.plx" "$song"
start_app light "$song" "$home"
first_pid=$app_pid
start_app dark "$song" "$home"
second_pid=$app_pid
shoot "light-04-second-window-told"
xdotool key Return
sleep 1
shoot "light-05-first-window-forward"
check "the second window asked and opened nothing" \
  "$(xdotool search --name "^• shared.plx|^shared.plx" | wc -l)" "1"
kill "$first_pid" "$second_pid" 2>/dev/null || true
wait "$first_pid" "$second_pid" 2>/dev/null || true

# The tool: an output that is the song being read.
cp "$root/tools/screenshots/data/evening-song.plx" "$work/s.plx"
before=$(sha256sum < "$work/s.plx")
set +e
message=$("$tool" render "$work/s.plx" -o "$work/s.plx" 2>&1)
status=$?
set -e
echo "$message"
check "render onto its own song: exit 2" "$status" "2"
check "render onto its own song: the song unchanged" "$(sha256sum < "$work/s.plx")" "$before"
stop_xvfb
echo "failures: $failures"
[[ $failures -eq 0 ]]
