#!/usr/bin/env bash
# A virtual X display for tests and screenshots: Xvfb on a free display number, with openbox.
#
#   scripts/virtual-display.sh CMD [ARGS...]   runs CMD on a new display and returns its exit code
#   source scripts/virtual-display.sh          starts a display for this shell and exports DISPLAY;
#                                              it stops when the shell exits (this sets trap EXIT)
#
# Either way DISPLAY is exported, QT_QPA_PLATFORM=xcb (so Qt programs use it) and, when unset,
# XDG_RUNTIME_DIR (a private directory that goes with the display).
#
# VIRTUAL_DISPLAY_SCREEN sets the screen (default 1280x1024x24); VIRTUAL_DISPLAY_TIMEOUT the seconds
# to wait for the server and the window manager (default 20). Both stop with the script even when
# it is killed, since they get SIGKILL on their parent's death.

_vd_log() { echo "virtual-display: $*" >&2; }

# Polls a command every 50 ms until it succeeds; fails after the timeout (in seconds).
_vd_wait_for() {
  local tries=$(($1 * 20))
  shift
  until "$@"; do
    ((tries-- > 0)) || return 1
    sleep 0.05
  done
}

_vd_alive() { kill -0 "$1" 2>/dev/null; }

_vd_display_written() {
  _vd_alive "$_vd_xvfb_pid" || return 0 # stop waiting: the server is gone
  [[ -s "$_vd_dir/display" ]]
}

_vd_wm_announced() {
  _vd_alive "$_vd_wm_pid" || return 0
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

_vd_clients() { xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -q '# 0x'; }
_vd_no_clients() { ! _vd_clients; }

# The window manager announces itself before it is ready to manage windows, and a window mapped
# in between may stay unmanaged. So it is ready once it has framed a probe window (an xmessage);
# a probe that was missed is replaced by a new one.
_vd_wm_manages() {
  local probe
  _vd_alive "$_vd_wm_pid" || return 1
  xmessage -name virtual-display-probe -geometry 20x20+0+0 probe </dev/null >/dev/null 2>&1 &
  probe=$!
  local managed=0
  _vd_wait_for 1 _vd_clients || managed=1
  kill "$probe" 2>/dev/null
  wait "$probe" 2>/dev/null
  ((managed == 0)) && _vd_wait_for 2 _vd_no_clients
}

_vd_spawn() {
  # Children die with this shell, so a killed test run leaves no server behind.
  if command -v setpriv >/dev/null; then
    exec setpriv --pdeathsig KILL "$@"
  else
    exec "$@"
  fi
}

_vd_stop() {
  local pid
  for pid in ${_vd_wm_pid:-} ${_vd_xvfb_pid:-}; do
    kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  [[ -n "${_vd_dir:-}" ]] && rm -rf "$_vd_dir"
  _vd_wm_pid='' _vd_xvfb_pid='' _vd_dir=''
}

_vd_fail() {
  _vd_log "$1"
  local log
  for log in "$_vd_dir"/*.log; do
    [[ -s "$log" ]] && sed "s|^|  ${log##*/}: |" "$log" >&2
  done
  _vd_stop
  return 1
}

_vd_start() {
  local screen=${VIRTUAL_DISPLAY_SCREEN:-1280x1024x24}
  local timeout=${VIRTUAL_DISPLAY_TIMEOUT:-20}
  local number
  command -v Xvfb >/dev/null || { _vd_log "Xvfb not found (run scripts/install-deps.sh)"; return 1; }
  local tool
  for tool in openbox xprop xmessage; do
    command -v "$tool" >/dev/null || { _vd_log "$tool not found (run scripts/install-deps.sh)"; return 1; }
  done
  _vd_dir=$(mktemp -d "${TMPDIR:-/tmp}/virtual-display.XXXXXX") || return 1

  # With -displayfd the server picks a free display and writes its number once it accepts clients.
  _vd_spawn Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset \
    3>"$_vd_dir/display" </dev/null >"$_vd_dir/xvfb.log" 2>&1 &
  _vd_xvfb_pid=$!
  _vd_wait_for "$timeout" _vd_display_written || { _vd_fail "Xvfb did not start in ${timeout}s"; return 1; }
  _vd_alive "$_vd_xvfb_pid" || { _vd_fail "Xvfb exited"; return 1; }
  read -r number <"$_vd_dir/display"
  [[ "$number" =~ ^[0-9]+$ ]] || { _vd_fail "Xvfb wrote no display number"; return 1; }
  export DISPLAY=":$number"

  _vd_spawn openbox --sm-disable </dev/null >"$_vd_dir/openbox.log" 2>&1 &
  _vd_wm_pid=$!
  _vd_wait_for "$timeout" _vd_wm_announced || { _vd_fail "openbox did not start in ${timeout}s"; return 1; }
  _vd_alive "$_vd_wm_pid" || { _vd_fail "openbox exited"; return 1; }
  local tries=$((timeout / 2 + 1))
  until _vd_wm_manages; do
    _vd_alive "$_vd_wm_pid" || { _vd_fail "openbox exited"; return 1; }
    ((--tries > 0)) || { _vd_fail "openbox manages no window after ${timeout}s"; return 1; }
  done

  # Programs started here draw on this X display, whatever the calling environment preferred.
  unset WAYLAND_DISPLAY
  export QT_QPA_PLATFORM=xcb
  if [[ -z "${XDG_RUNTIME_DIR:-}" ]]; then
    mkdir -m 700 "$_vd_dir/runtime" && export XDG_RUNTIME_DIR="$_vd_dir/runtime"
  fi
  _vd_log "DISPLAY=$DISPLAY ($screen, openbox)"
}

if [[ "${BASH_SOURCE[0]}" != "$0" ]]; then
  # Sourced: keep the display for the life of the calling shell.
  _vd_start && trap _vd_stop EXIT
  return
fi

if (($# == 0)); then
  echo "usage: $0 CMD [ARGS...]   (or: source $0)" >&2
  exit 2
fi
trap _vd_stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
_vd_start || exit 1
"$@"
exit $?
