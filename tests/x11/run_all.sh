#!/usr/bin/env bash
# Drives the real program on its own X server (Xvfb, no window manager) with
# xdotool and checks what lands on the screen, pixel for pixel.
#   tests/x11/run_all.sh BUILD_DIR
# Screenshots of the key moments are left in BUILD_DIR/x11-screens/.
set -euo pipefail

build_dir=${1:?usage: $0 BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)
bin_dir=$(cd "$build_dir/bin" && pwd)
shots_dir=$(cd "$build_dir" && pwd)/x11-screens
[ -x "$bin_dir/pomurako" ] || { echo "FAIL: no program at $bin_dir/pomurako" >&2; exit 1; }
for tool in Xvfb xdotool xwininfo import convert python3; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
  local pid
  for pid in "$app_pid" "$xvfb_pid"; do
    [ -n "$pid" ] || continue
    kill "$pid" 2>/dev/null || true
    # Up to 2 s for a polite exit, then no more patience.
    for _ in $(seq 20); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Xvfb picks a free display itself and writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; echo "FAIL: Xvfb did not start" >&2; exit 1; }
  sleep 0.05
done
[ -s "$work/display" ] || { echo "FAIL: Xvfb gave no display number" >&2; exit 1; }
display=$(head -n1 "$work/display")
export DISPLAY=":$display"
echo "Xvfb on $DISPLAY"

unset QT_QPA_PLATFORM WAYLAND_DISPLAY
(cd "$bin_dir" && exec ./pomurako) >"$work/program.log" 2>&1 &
app_pid=$!

mkdir -p "$shots_dir"
status=0
python3 "$here/checks.py" --bin "$bin_dir" --pid "$app_pid" --shots "$shots_dir" || status=$?
if [ "$status" -ne 0 ] && [ -s "$work/program.log" ]; then
  echo "--- program output"
  tail -n 40 "$work/program.log"
fi
exit "$status"
