#!/usr/bin/env bash
# Shows quindel on a virtual display for a few seconds and saves a PNG of the whole screen.
#
#   scripts/screenshot.sh [-s SECONDS] [-o OUTPUT.png] [BINARY [ARGS...]]
#
# BINARY defaults to build/src/quindel, SECONDS to 4, OUTPUT to /tmp/quindel-screenshot.png.
# The program is closed afterwards: Alt+F4 first (its ordinary close path), SIGTERM if it stays.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
seconds=4
output=/tmp/quindel-screenshot.png
while getopts 's:o:h' option; do
  case $option in
    s) seconds=$OPTARG ;;
    o) output=$OPTARG ;;
    *)
      sed -n '2,7s/^# \{0,1\}//p' "${BASH_SOURCE[0]}" >&2
      exit 2
      ;;
  esac
done
shift $((OPTIND - 1))
binary=${1:-$here/../build/src/quindel}
(($# > 0)) && shift
[[ "$binary" == */* ]] || binary=$(command -v "$binary" || echo "$binary")
[[ -x "$binary" ]] || { echo "screenshot: no program at $binary (build it first)" >&2; exit 1; }
command -v import >/dev/null || { echo "screenshot: import not found (run scripts/install-deps.sh)" >&2; exit 1; }

# shellcheck source=virtual-display.sh
source "$here/virtual-display.sh"

"$binary" "$@" &
program=$!
sleep "$seconds"
if ! kill -0 "$program" 2>/dev/null; then
  set +e
  wait "$program"
  echo "screenshot: the program ended early with exit code $?" >&2
  set -e
fi

mkdir -p "$(dirname "$output")"
import -window root "$output"
echo "screenshot: $output"

# Close it; report how it ended.
ended() { ! kill -0 "$program" 2>/dev/null; }
wait_ended() {
  local tries=$(($1 * 20))
  until ended; do
    ((tries-- > 0)) || return 1
    sleep 0.05
  done
}
if ! ended; then
  xdotool key alt+F4 || true
  if ! wait_ended 3; then
    kill -TERM "$program" 2>/dev/null || true
    wait_ended 3 || kill -KILL "$program" 2>/dev/null || true
  fi
  set +e
  wait "$program"
  echo "screenshot: the program closed with exit code $?"
fi
