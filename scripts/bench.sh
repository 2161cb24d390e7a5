#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks in release mode and runs them.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUINDEL_TESTS=OFF \
  -DQUINDEL_BENCH=ON >/dev/null
cmake --build build-bench
for b in build-bench/bench/*_bench; do
  QT_QPA_PLATFORM=offscreen "$b" "$@"
done
