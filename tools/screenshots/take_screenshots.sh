#!/usr/bin/env bash
# Screenshots of the app's main states in both themes, under Xvfb.
# Usage: tools/screenshots/take_screenshots.sh [OUT_DIR]   (needs xvfb)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-"$root/build/screenshots"}
cmake --build "$root/build" --target plimsy-screenshot-tour
xvfb-run -a -s "-screen 0 1400x860x24" env QT_QPA_PLATFORM=xcb \
  "$root/build/tools/screenshots/plimsy-screenshot-tour" "$out"
