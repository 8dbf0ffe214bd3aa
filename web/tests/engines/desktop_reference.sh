#!/usr/bin/env bash
# Makes desktop-start.png, the desktop window's first screen that the page's
# first screen is compared with in every engine: the program built in
# BUILD_DIR, started on an Xvfb display of its own at 100 % (no window
# manager, so no frame), its client area grabbed once it stops changing.
# Run it again when the window's look changes on purpose, and commit it.
#   web/tests/engines/desktop_reference.sh [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build_dir=$(cd "${1:-$here/../../../build}" && pwd)
[ -x "$build_dir/bin/pomurako" ] || { echo "no $build_dir/bin/pomurako: cmake --build build --target pomurako" >&2; exit 1; }
work=$(mktemp -d)
xvfb_pid= app_pid=
cleanup() {
  for pid in $app_pid $xvfb_pid; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$work/display")"
unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI
# A records store of its own, so that nothing of the user's is touched.
(cd "$build_dir/bin" && exec env XDG_DATA_HOME="$work/data" ./pomurako) >"$work/log" 2>&1 &
app_pid=$!
wid=$(timeout 20 xdotool search --sync --onlyvisible --name 'Ver\.2\.00' | head -n1)
xdotool mousemove 1020 760
previous=
for _ in $(seq 40); do
  sleep 0.25
  import -silent -window "$wid" "$work/shot.png"
  now=$(md5sum <"$work/shot.png")
  [ "$now" = "$previous" ] && break
  previous=$now
done
size=$(identify -format '%wx%h' "$work/shot.png")
[ "$size" = 707x582 ] || { echo "the window is $size, not 707x582" >&2; exit 1; }
cp "$work/shot.png" "$here/desktop-start.png"
echo "wrote $here/desktop-start.png"
