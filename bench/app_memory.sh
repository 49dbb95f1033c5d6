#!/usr/bin/env bash
# Peak memory of the app with a long song open: starts it offscreen with a
# 1,000-line song (4,000 chords), waits until the splash and the first
# preview are done, and prints the process's peak resident size.
# Usage: bench/app_memory.sh [SONG.plx]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
app="$root/build/src/app/plimsy-chord-maker"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
song=${1:-}
if [[ -z "$song" ]]; then
  python3 "$root/tools/screenshots/make_tour_songs.py" "$work"
  song="$work/1000-lines.plx"
fi
# Its own settings folder: the autosave must not touch the user's.
XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=offscreen "$app" "$song" >/dev/null 2>&1 &
pid=$!
sleep 5
peak=$(awk '/^VmHWM/ {print $2}' "/proc/$pid/status")
kill "$pid"
wait "$pid" 2>/dev/null || true
echo "peak RSS with $(basename "$song") open: $((peak / 1024)) MB"
