#!/usr/bin/env bash
# Copies the Material icons the app uses (Apache-2.0, npm package
# @material-design-icons/svg) into assets/icons/. Needs npm.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out="$here/../../assets/icons"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && npm pack --silent @material-design-icons/svg@0.14.15 >/dev/null && tar xzf ./*.tgz)
mkdir -p "$out"
# name-in-app:style/name-in-package
for entry in favorite:round/favorite u_turn_left:round/u_turn_left u_turn_right:round/u_turn_right \
             light_mode:round/light_mode dark_mode:outlined/dark_mode drag_handle:round/drag_handle \
             vertical_split:round/vertical_split edit:round/edit check:round/check close:round/close \
             add:round/add remove:round/remove star:round/star delete_outline:round/delete_outline \
             lightbulb:outlined/lightbulb; do
  cp "$work/package/${entry#*:}.svg" "$out/${entry%%:*}.svg"
done
cp "$work/package/LICENSE" "$out/LICENSE-material-icons.txt"
echo "icons written to $out"
