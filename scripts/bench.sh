#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks in release mode and runs them: the render and
# loop benchmarks on Qt's offscreen platform, quindel-render's benchmark, the screen benchmark
# (pick to screen, processor time at rest) on a virtual X display of its own.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUINDEL_TESTS=OFF \
  -DQUINDEL_BENCH=ON >/dev/null
cmake --build build-bench
for b in build-bench/bench/render_bench build-bench/bench/loop_bench \
  build-bench/bench/render_cli_bench build-bench/bench/locus_bench \
  build-bench/bench/locus_map_bench build-bench/bench/exact_bench; do
  QT_QPA_PLATFORM=offscreen "$b" "$@"
done
scripts/virtual-display.sh build-bench/bench/screen_bench "$@"
