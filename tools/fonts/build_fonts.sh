#!/usr/bin/env bash
# Rebuilds assets/fonts/ from Debian's fonts-mplus and the npm package
# @expo-google-fonts/m-plus-rounded-1c. Needs: fonts-mplus python3-fonttools npm.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=$(cd "$here/../../assets/fonts" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sheet_src=$(dpkg -L fonts-mplus | grep '/Mplus1Code-Regular.otf$')
(cd "$work" && npm pack --silent @expo-google-fonts/m-plus-rounded-1c@0.4.4 >/dev/null && tar xzf ./*.tgz)

export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-1700000000}
/usr/bin/python3 "$here/convert_fonts.py" "$sheet_src" \
    "$work/package/400Regular/MPLUSRounded1c_400Regular.ttf" \
    "$work/package/700Bold/MPLUSRounded1c_700Bold.ttf" \
    "$out"
cp "$work/package/LICENSE_FONT" "$out/OFL-MPLUSRounded1c.txt"
cp /usr/share/doc/fonts-mplus/copyright "$out/OFL-MPLUS1Code.txt"
echo "fonts written to $out"
