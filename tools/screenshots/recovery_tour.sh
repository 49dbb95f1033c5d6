#!/usr/bin/env bash
# Crash recovery with real kills under Xvfb, as a user on a bad day meets it:
#  1. the settings file is a link to another file: typing a line leaves that
#     file as it was;
#  2. two windows, each with an unsaved song, both killed (SIGKILL): both
#     songs are on disk and both are offered at the next start;
#  3. Escape on the question, one edit, killed again: both still offered;
#  4. Restore All: one song in this window, the other in a new one;
#  5. Discard All: nothing offered at the next start.
# Usage: tools/screenshots/recovery_tour.sh [OUT_DIR]
#        (needs xvfb xdotool x11-apps imagemagick)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-"$root/build/recovery-tour"}
mkdir -p "$out"
work=$(mktemp -d)
source "$root/tools/screenshots/tour_lib.sh"
trap 'stop_xvfb; pkill -f "$app" 2>/dev/null || true; [[ -n ${KEEP:-} ]] || rm -rf "$work"' EXIT
echo "work: $work"
start_xvfb 1280 800
home="$work/home"
recovery="$home/.local/share/plimsy-chord-maker/recovery"
settings="$home/.config/plimsy/plimsy-chord-maker.conf"
mkdir -p "$home/.config/plimsy"
printf 'a file of mine\n' > "$work/mine.txt"
ln -s "$work/mine.txt" "$settings"

launch() { # start one more window; its pid in $app_pid, its window in $window
  HOME=$home XDG_CONFIG_HOME=$home/.config "$app" "$@" >/dev/null 2>&1 &
  app_pid=$!
  window=""
  for _ in $(seq 40); do
    window=$(xdotool search --pid "$app_pid" --name "Plimsy Chord Maker$" 2>/dev/null | head -1 || true)
    [[ -n $window ]] && break
    sleep 0.25
  done
  sleep 3
  xdotool windowmove "$window" 0 0 windowsize "$window" 1280 800 windowfocus "$window"
  sleep 0.5
}

answer() { # KEY...: to the restore question, which takes the keyboard first
  local dialog
  dialog=$(xdotool search --name "^Restore song" | tail -1)
  xdotool windowfocus "$dialog"
  sleep 0.3
  xdotool key "$@"
  sleep 0.5
}

type_line() { # TEXT: into the newest window's input bar, then Enter
  xdotool windowfocus "$window"
  xdotool mousemove 340 250 click 1 # the line list: the window takes the keys
  sleep 0.3
  xdotool key ctrl+l
  sleep 0.2
  xdotool type --delay 15 "$1"
  xdotool key Return
}

launch
type_line "the first window's song"
first_pid=$app_pid
launch
type_line "the second window's song"
second_pid=$app_pid
sleep 1
shoot 01-two-windows
kill -KILL "$first_pid" "$second_pid"
grep -q "a file of mine" "$work/mine.txt" && [[ $(cat "$work/mine.txt") == "a file of mine" ]]
echo "settings link: the file it pointed at is unchanged"
grep -l "the first window's song" "$recovery"/*.plxr >/dev/null
grep -l "the second window's song" "$recovery"/*.plxr >/dev/null
echo "both killed windows' songs are on disk"

launch
shoot 02-both-offered
answer Escape
type_line "one edit after Escape"
sleep 1
kill -KILL "$app_pid"
[[ $(grep -l "window's song" "$recovery"/*.plxr | wc -l) == 2 ]]
grep -q "one edit after Escape" "$recovery"/*.plxr
echo "Escape kept both (and the new window's edit is kept too)"

launch
shoot 03-offered-again
answer Return # "Restore All" is the default button
sleep 4
shoot 04-restored
[[ $(pgrep -fc "$app") -ge 3 ]]
echo "Restore All: two more windows opened"
pkill -KILL -f "$app" || true
sleep 0.5

launch
shoot 05-offered-after-restore
answer Tab space # from the list to "Discard All"
sleep 1
shoot 06-discarded
kill -TERM "$app_pid"
wait "$app_pid" 2>/dev/null || true
launch
shoot 07-nothing-offered
kill -TERM "$app_pid"
echo "recovery tour: ok"
