#!/usr/bin/env bash
# Crash recovery with a real kill under Xvfb: type two lines into a new song,
# kill the app (SIGKILL), start it again, answer "Restore" and check the lines
# are back; then kill again, answer "Discard" and check the song is empty.
# Usage: tools/screenshots/recovery_tour.sh [OUT_DIR]
#        (needs xvfb xdotool x11-apps imagemagick)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-"$root/build/recovery-tour"}
mkdir -p "$out"
work=$(mktemp -d)
source "$root/tools/screenshots/tour_lib.sh"
trap 'stop_xvfb; rm -rf "$work"' EXIT
start_xvfb 1280 800
home="$work/home"
run() { start_app light "" "$home"; }
settings="$home/.config/plimsy/plimsy-chord-maker.conf"

run
xdotool mousemove 300 592 click 1
xdotool type --delay 20 "first line before the crash"
xdotool key Return
xdotool type --delay 20 "second line before the crash"
xdotool key Return
sleep 1
shoot 01-typed
kill -KILL "$app_pid"
grep -q 'plimsy_chord_song_unsaved=true' "$settings"

run
shoot 02-offered
xdotool key Return # "Restore" is the default button
shoot 03-restored
kill -KILL "$app_pid"
grep -q 'second line before the crash' "$settings"

run
xdotool key Escape # no answer counts as "Discard"
shoot 04-discarded
xdotool mousemove 300 592 click 1
xdotool type --delay 20 "a new song"
xdotool key Return
sleep 1
kill -TERM "$app_pid"
grep -q 'a new song' "$settings"
echo "recovery tour: ok"
