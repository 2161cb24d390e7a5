#!/usr/bin/env bash
# Smoke tests of quindel on Qt's Wayland platform, under weston.
#
#   wayland_smoke.sh headless BINARY   weston's headless backend: the window appears (its pixels
#                                      read back through weston's screenshooter) with the app id
#                                      of the desktop entry, as the client's protocol log shows
#   wayland_smoke.sh nested BINARY     weston as a window on a virtual X display, which gives it a
#                                      seat fed by XTest: the window appears, the File menu opens
#                                      from the keyboard, Ctrl+L shows and hides the map of the
#                                      b-plane, and Quit ends the program with exit code 0
#
# The headless backend has no seat, so nothing can close the window there; the clean end is
# shown by the nested run. QUINDEL_E2E_TIMEOUT_SCALE stretches the waits.
set -euo pipefail

mode=$1
binary=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
scale=${QUINDEL_E2E_TIMEOUT_SCALE:-1}
timeout=$((10 * scale))

fail() {
  echo "FAIL: $*" >&2
  [[ -s "${work:-}/weston.log" ]] && sed 's/^/  weston: /' "$work/weston.log" | tail -20 >&2
  exit 1
}

work=$(mktemp -d "${TMPDIR:-/tmp}/wayland-smoke.XXXXXX")
program='' compositor=''
cleanup() {
  local pid
  for pid in $program $compositor; do
    { kill "$pid" && wait "$pid"; } 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

# Pixels of one exact colour in a PNG.
count_colour() {
  convert "$1" -alpha off -fill black +opaque "$2" -fill white -opaque "$2" \
    -format '%[fx:round(mean*w*h)]' info:
}

# Polls a command every 100 ms until it succeeds or the timeout (in seconds) passes.
wait_for() {
  local end=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < end)) || return 1
    sleep 0.1
  done
}

alive() { kill -0 "$1" 2>/dev/null; }
socket_ready() { [[ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]]; }

start_weston() {
  mkdir -m 700 "$work/runtime"
  export XDG_RUNTIME_DIR=$work/runtime WAYLAND_DISPLAY=quindel-test
  weston --socket="$WAYLAND_DISPLAY" --no-config --log="$work/weston.log" "$@" \
    </dev/null >/dev/null 2>&1 &
  compositor=$!
  wait_for "$timeout" socket_ready || fail "weston did not start"
}

# Extra variables for the program come as arguments (NAME=VALUE).
start_quindel() {
  env QT_QPA_PLATFORM=wayland "$@" "$binary" </dev/null >"$work/quindel.log" 2>&1 &
  program=$!
}

# The app id is what a Wayland desktop matches against its desktop entries (for the entry's
# name and icon): it must be the entry's name without ".desktop".
app_id=io.github.quindel.Quindel

# The panes' blue frame lines: a few thousand pixels once the window shows the image.
frame_shown() { (($(count_colour "$1" 'rgb(0,0,255)') > 1000)); }

case $mode in
  headless)
    start_weston --backend=headless-backend.so --use-pixman --width=1280 --height=1024 --debug
    # WAYLAND_DEBUG=client logs every request the program sends to the compositor.
    start_quindel WAYLAND_DEBUG=client
    shot_shows_window() {
      alive "$program" || return 0
      rm -f "$work"/shot/*.png
      mkdir -p "$work/shot"
      (cd "$work/shot" && weston-screenshooter >/dev/null 2>&1) || return 1
      local shot=("$work"/shot/*.png)
      [[ -f "${shot[0]}" ]] && frame_shown "${shot[0]}"
    }
    wait_for "$timeout" shot_shows_window || fail "no window with the panes in weston's screenshots"
    alive "$program" || fail "quindel ended early: $(tail -20 "$work/quindel.log")"
    echo "the window shows the panes on the headless output"
    ids=$(grep -o 'xdg_toplevel@[0-9]*\.set_app_id("[^"]*")' "$work/quindel.log" |
      sed 's/.*set_app_id(//; s/)$//' | sort -u) || true
    [[ "$ids" == "\"$app_id\"" ]] ||
      fail "the window's app id is not $app_id: ${ids:-no set_app_id request}"
    echo "its app id is $app_id"
    ;;

  nested)
    # shellcheck source=../../scripts/virtual-display.sh
    source "$here/../../scripts/virtual-display.sh"
    # The display's own exit trap replaced ours: stop the programs first, then the display.
    trap 'cleanup; _vd_stop' EXIT
    start_weston --backend=x11-backend.so --use-pixman --width=1024 --height=768
    start_quindel
    shot=$work/screen.png
    window_shown() {
      alive "$program" || return 0
      import -window root "$shot" && frame_shown "$shot"
    }
    wait_for "$timeout" window_shown || fail "no window with the panes on the weston output"
    alive "$program" || fail "quindel ended early: $(cat "$work/quindel.log")"
    # Ctrl+L shows the map of the b-plane in pale blue (its ring alone is some 70 000 pixels),
    # and hides it again: the accelerator, the map's workers and their wake of the loop.
    map_pixels() { import -window root "$shot" && count_colour "$shot" 'rgb(166,202,240)'; }
    map_shown() { (($(map_pixels) > 20000)); }
    map_hidden() { (($(map_pixels) == 0)); }
    xdotool key ctrl+l
    wait_for "$timeout" map_shown || fail "Ctrl+L showed no map: $(map_pixels) pale blue pixels"
    echo "Ctrl+L shows the map"
    xdotool key ctrl+l
    wait_for "$timeout" map_hidden || fail "Ctrl+L again left $(map_pixels) pale blue pixels"
    echo "and hides it again"
    # File > Quit from the keyboard, through the menu's popup: q is pressed once the screen
    # shows the popup. A loaded machine may still miss a step, so a try that ends nothing is
    # undone with Escape and repeated.
    screen_sum() { import -window root png:- 2>/dev/null | md5sum; }
    ended() { ! alive "$program"; }
    for ((try = 1; ; ++try)); do
      before=$(screen_sum)
      # Alt held a moment before F, so that weston has passed the modifier on first.
      xdotool keydown alt sleep 0.3 key f sleep 0.3 keyup alt
      popup_shown() { [[ "$(screen_sum)" != "$before" ]]; }
      wait_for $((2 * scale)) popup_shown || true
      xdotool key q
      wait_for $((2 * scale)) ended && break
      if ((try >= 5)); then
        import -window root "${TMPDIR:-/tmp}/wayland-nested-failure.png" || true
        fail "Quit did not end the program (screen: ${TMPDIR:-/tmp}/wayland-nested-failure.png)"
      fi
      xdotool key Escape sleep 0.2 key Escape
    done
    set +e
    wait "$program"
    code=$?
    set -e
    program=''
    ((code == 0)) || fail "exit code $code after Quit: $(cat "$work/quindel.log")"
    echo "Quit ended the program with exit code 0"
    ;;

  *)
    sed -n '2,10s/^# \{0,1\}//p' "$0" >&2
    exit 2
    ;;
esac
