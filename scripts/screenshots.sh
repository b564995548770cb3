#!/usr/bin/env bash
# Writes a picture of every registered window into a folder: signs in to a fresh data file on an
# Xvfb display (1600 x 1000), opens each window as the operator does and saves a PNG named after
# it (child windows with the main window around them). Runs the window check while it does so,
# then, under openbox, writes each modal window in its frame (NAME.framed.png) and checks that
# its title bar shows the whole title.
# Usage: scripts/screenshots.sh [FOLDER]   (default: build/screenshots)
set -euo pipefail
cd "$(dirname "$0")/.."
folder="${1:-build/screenshots}"
mkdir -p "$folder"
folder="$(cd "$folder" && pwd)"
[ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Debug
cmake --build build --parallel "$(nproc)" --target desktop_tests titlebar_tests
status=0
MERIDEX_SCREENSHOTS="$folder" QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1600x1000x24 -nolisten tcp" \
  build/bin/desktop_tests --gtest_filter='Registered/WindowGeometry.*' || status=$?
MERIDEX_SCREENSHOTS="$folder" QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1600x1000x24 -nolisten tcp" build/bin/titlebar_tests || status=$?
echo "$(find "$folder" -name '*.png' | wc -l) pictures in $folder"
exit "$status"
