#!/usr/bin/env bash
# Installs the Debian 12 packages the build and the tests need, only when one
# of them is missing (so an already set-up machine makes no apt-get call).
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-svg-dev libgl-dev
  libsimdjson-dev libicu-dev zlib1g-dev libbenchmark-dev
  # The song library's index: SQLite (with its full-text search) through Qt.
  libqt6sql6-sqlite
  # Songbook PDFs: outlines, links and the text of shaped runs.
  libcairo2-dev libfreetype-dev libfontconfig-dev
  poppler-utils qpdf
  # What the chord sheet's own font lacks (other scripts, symbols, emoji in
  # outline) is printed from these; Noto Sans and Noto Serif (in
  # fonts-noto-core) are the sheet's proportional faces.
  fonts-noto-core fonts-noto-cjk fonts-symbola
)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
