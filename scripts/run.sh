#!/usr/bin/env bash
# Installs what is missing, builds quindel in build/ and runs it. Without a display, runs it for
# QUINDEL_SHOT_SECONDS (default 4) on a virtual display and saves a screenshot to QUINDEL_SHOT
# (default /tmp/quindel-screenshot.png; a relative path is taken from the calling directory).
set -euo pipefail
seconds=${QUINDEL_SHOT_SECONDS:-4}
shot=${QUINDEL_SHOT:-/tmp/quindel-screenshot.png}
[[ "$shot" == /* ]] || shot=$PWD/$shot
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUINDEL_TESTS=OFF >/dev/null
cmake --build build --target quindel
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/src/quindel
fi
exec scripts/screenshot.sh -s "$seconds" -o "$shot" build/src/quindel
