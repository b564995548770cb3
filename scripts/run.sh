#!/usr/bin/env bash
# Installs what is missing, builds the program and its back-up utility (not the tests) and starts
# the program in the data folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$(nproc)" --target meridex meridex_backup
cd build/bin
exec ./meridex
