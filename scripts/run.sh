#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it in the data folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$(nproc)"
cd build/bin
exec ./meridex
