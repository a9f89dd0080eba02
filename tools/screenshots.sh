#!/usr/bin/env bash
# Renews the README's pictures: runs the real program offscreen on a 1280 x 800 screen
# through the sample data set and saves each window, and the printed coordinate sheet,
# into docs/screenshots.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target screenshot_maker
QT_QPA_PLATFORM="offscreen:configfile=$PWD/packaging/screen_1280x800.json" LC_ALL=ru_RU.UTF-8 \
  build/packaging/screenshot_maker docs/screenshots
# The printed sheet as the README shows it: its page at 60 dpi.
pdftoppm -png -r 60 -singlefile docs/screenshots/printed-sheet.pdf docs/screenshots/printed-sheet
rm docs/screenshots/printed-sheet.pdf
ls docs/screenshots
