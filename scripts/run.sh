#!/usr/bin/env bash
# Installs what is missing, builds quindel and runs it. Without a display, runs it for a few
# seconds on a virtual display and saves a screenshot.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUINDEL_TESTS=OFF >/dev/null
cmake --build build --target quindel
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/src/quindel
fi
scripts/screenshot.sh build/src/quindel "${QUINDEL_SHOT_SECONDS:-4}" "${QUINDEL_SHOT:-/tmp/quindel-screenshot.png}"
