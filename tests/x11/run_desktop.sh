#!/usr/bin/env bash
# Drives the real program on X servers of its own (Xvfb) with xdotool,
# after run_all.sh's screen checks:
#  - a11y_check.py: what a screen reader gets over AT-SPI, in a session bus
#    of its own;
#  - wm_check.py: the model-answer window under a real window manager
#    (openbox): restored, raised and kept in place.
#   tests/x11/run_desktop.sh BUILD_DIR
# Screenshots of the key moments are left in BUILD_DIR/x11-screens/.
set -euo pipefail

build_dir=${1:?usage: $0 BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)
bin_dir=$(cd "$build_dir/bin" && pwd)
shots_dir=$(cd "$build_dir" && pwd)/x11-screens
[ -x "$bin_dir/pomurako" ] || { echo "FAIL: no program at $bin_dir/pomurako" >&2; exit 1; }
for tool in Xvfb xdotool xwininfo xprop import convert python3 dbus-run-session openbox; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed" >&2; exit 1; }
done
# The AT-SPI bindings are Debian's, for Debian's own Python.
system_python=/usr/bin/python3
"$system_python" -c 'import pyatspi' 2>/dev/null || { echo "FAIL: python3-pyatspi is not installed" >&2; exit 1; }

work=$(mktemp -d)
pids=()
stop() {  # pid: a polite end, up to 2 s, then no more patience
  local pid=$1
  [ -n "$pid" ] || return 0
  kill "$pid" 2>/dev/null || true
  for _ in $(seq 20); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
stop_all() {  # newest first: the program before its window manager and display
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do stop "${pids[$i]}"; done
  pids=()
}
cleanup() {
  stop_all
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# A fresh X server; Xvfb picks a free display itself and writes its number
# once it accepts clients.
start_display() {
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  pids+=($!)
  local _
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "${pids[-1]}" 2>/dev/null || { cat "$work/xvfb.log" >&2; echo "FAIL: Xvfb did not start" >&2; exit 1; }
    sleep 0.05
  done
  [ -s "$work/display" ] || { echo "FAIL: Xvfb gave no display number" >&2; exit 1; }
  export DISPLAY=":$(head -n1 "$work/display")"
  echo "Xvfb on $DISPLAY"
}

unset QT_QPA_PLATFORM WAYLAND_DISPLAY
mkdir -p "$shots_dir"
status=0

echo "== screen reader checks (AT-SPI)"
start_display
dbus-run-session -- "$system_python" "$here/a11y_check.py" --bin "$bin_dir" 2> >(grep -v 'fd limit' >&2) || status=1
stop_all

echo "== model-answer window under a window manager (openbox)"
start_display
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
python3 "$here/wm_check.py" --bin "$bin_dir" --shots "$shots_dir" || {
  status=1
  echo "--- openbox output"; tail -n 20 "$work/openbox.log"
}
stop_all
exit "$status"
