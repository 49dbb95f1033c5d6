#!/usr/bin/env bash
# Sets up, builds and starts Plimsy Chord Maker. Arguments go to the app.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
exec "$root/build/src/app/plimsy-chord-maker" "$@"
