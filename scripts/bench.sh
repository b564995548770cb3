#!/usr/bin/env bash
# Builds the benchmark in a Release build of its own and runs it:
#   scripts/bench.sh [--docs N] [--dense] [--runs R] [--filter TEXT ...] [--skip TEXT] [--csv FILE]
#                    [--memory]
# --dense puts every generated document in the signed-in company and year; --memory lays out each
# print-out in a process of its own afterwards and shows its peak memory.
# The generated data files are kept in build-bench/bench-data, one per size and generator
# version, so that only the first run of a size generates.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DMERIDEX_BUILD_BENCH=ON \
  -DMERIDEX_BUILD_TESTS=OFF >/dev/null
cmake --build build-bench --target meridex_bench --parallel "$(nproc)"
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
exec build-bench/bin/meridex_bench --data build-bench/bench-data "$@"
