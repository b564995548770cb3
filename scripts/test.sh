#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMERIDEX_BUILD_BENCH=ON -DMERIDEX_WERROR=ON -DMERIDEX_FORMAT_CHECK=ON
cmake --build build --parallel "$(nproc)"
cd build
# The tests spend much of their time waiting (timers, the display, the disk) rather than
# computing: twice as many at once as there are cores keeps the cores busy.
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(($(nproc) * 2))" --timeout 300
