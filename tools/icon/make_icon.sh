#!/usr/bin/env bash
# Renders assets/icon.png (512 px) from tools/icon/icon.svg: a pastel heart
# with a note on a rounded square. Needs rsvg-convert (Debian librsvg2-bin).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out="$here/../../assets/icon.png"
rsvg-convert -w 512 -h 512 "$here/icon.svg" -o "$out"
echo "icon written to $out"
