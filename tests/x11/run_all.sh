#!/usr/bin/env bash
# Drives the real program on X servers of its own (Xvfb) with xdotool:
#  - checks.py: what lands on the screen, pixel for pixel, without a window
#    manager, at 100 % and magnified by the desktop's factor;
#  - a11y_check.py: what a screen reader gets over AT-SPI, in a session bus
#    of its own;
#  - wm_check.py: the model-answer window under a real window manager
#    (openbox): restored, raised and kept in place;
#  - title_check.py: the window titles as window managers read them, with
#    the program in the C locale and in a UTF-8 one;
#  - records_check.py: a wrong subtraction played, the program killed, the
#    row found in the export; the records view opened on the child, and a
#    drill's next record shown in it without a click;
#  - who_check.py: two children in the records, one chosen at start by
#    the pointer, the judgement found under that child;
#  - writing_check.py: a mouse drag over an answer square draws no ink and
#    writes nothing, as with --write off (the window test's finger writes
#    on the same server);
#  - reset_check.py: a dozen starts in a row on a bare X server that resets
#    when its last client leaves (it runs that server itself).
#   tests/x11/run_all.sh BUILD_DIR
# Screenshots of the key moments are left in BUILD_DIR/x11-screens/.
set -euo pipefail

build_dir=${1:?usage: $0 BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)
bin_dir=$(cd "$build_dir/bin" && pwd)
shots_dir=$(cd "$build_dir" && pwd)/x11-screens
[ -x "$bin_dir/pomurako" ] || { echo "FAIL: no program at $bin_dir/pomurako" >&2; exit 1; }
for tool in Xvfb xdotool xwininfo xprop xrdb import convert python3 dbus-run-session openbox; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed" >&2; exit 1; }
done
# The AT-SPI bindings are Debian's, for Debian's own Python.
system_python=/usr/bin/python3
"$system_python" -c 'import pyatspi' 2>/dev/null || { echo "FAIL: python3-pyatspi is not installed" >&2; exit 1; }

work=$(mktemp -d)
# The checks' records stay out of the user's own.
export XDG_DATA_HOME="$work/data"
xvfb_pid=
app_pid=
wm_pid=
stop() {  # the program, then its window manager and display
  local pid
  for pid in "$app_pid" "$wm_pid" "$xvfb_pid"; do
    [ -n "$pid" ] || continue
    kill "$pid" 2>/dev/null || true
    # Up to 2 s for a polite exit, then no more patience.
    for _ in $(seq 20); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  app_pid= wm_pid= xvfb_pid=
}
cleanup() {
  stop
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Xvfb picks a free display itself and writes its number once it accepts
# clients. It keeps its resources (xrdb) after the last client has gone.
start_xvfb() {  # WIDTHxHEIGHT
  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 "$1x24" -noreset -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; echo "FAIL: Xvfb did not start" >&2; exit 1; }
    sleep 0.05
  done
  [ -s "$work/display" ] || { echo "FAIL: Xvfb gave no display number" >&2; exit 1; }
  export DISPLAY=":$(head -n1 "$work/display")"
  echo "Xvfb $1 on $DISPLAY"
}

start_program() {  # environment settings for it...
  (cd "$bin_dir" && exec env "$@" ./pomurako) >"$work/program.log" 2>&1 &
  app_pid=$!
}

show_log_on_failure() {  # status
  if [ "$1" -ne 0 ] && [ -s "$work/program.log" ]; then
    echo "--- program output"
    tail -n 40 "$work/program.log"
  fi
}

unset QT_QPA_PLATFORM WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING QT_FONT_DPI
mkdir -p "$shots_dir"
status=0

# The window as it is at 100 %, driven through its flows.
start_xvfb 1024x768
start_program
python3 "$here/checks.py" --bin "$bin_dir" --pid "$app_pid" --shots "$shots_dir" || status=$?
show_log_on_failure "$status"
stop

# The same window magnified by the desktop's factor, set through Qt's
# variables or through the font DPI of the X resources. A screen too small
# for the desktop's factor gets the largest quarter step that fits.
#   tag     screen     Xft.dpi  factor  environment
scales=(
  "xft96    1024x768   96       1       -"
  "scale200 2560x1600  -        2       QT_SCALE_FACTOR=2"
  "xft192   2560x1600  192      2       -"
  "xft144   2560x1600  144      1.5     -"
  "screen150 2560x1600 -        1.5     QT_SCREEN_SCALE_FACTORS=1.5"
  "small200 1024x768   -        1.25    QT_SCALE_FACTOR=2"
)
for line in "${scales[@]}"; do
  read -r tag screen dpi factor environment <<<"$line"
  echo "== $tag"
  start_xvfb "$screen"
  [ "$dpi" = - ] || echo "Xft.dpi: $dpi" | xrdb -nocpp -merge
  [ "$environment" = - ] && environment=
  # shellcheck disable=SC2086
  start_program $environment
  one=0
  python3 "$here/checks.py" --bin "$bin_dir" --pid "$app_pid" --shots "$shots_dir" --scale "$factor" \
    --tag "$tag" --reference "$shots_dir/a-start.png" || one=$?
  show_log_on_failure "$one"
  [ "$one" -eq 0 ] || status=$one
  stop
done

echo "== screen reader (AT-SPI)"
start_xvfb 1024x768
dbus-run-session -- "$system_python" "$here/a11y_check.py" --bin "$bin_dir" 2> >(grep -v 'fd limit' >&2) || status=1
stop

echo "== model-answer window under a window manager (openbox)"
start_xvfb 1024x768
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
python3 "$here/wm_check.py" --bin "$bin_dir" --shots "$shots_dir" || {
  status=1
  echo "--- openbox output"; tail -n 20 "$work/openbox.log"
}
stop

for locale in C C.UTF-8; do
  echo "== window titles, LANG=$locale"
  start_xvfb 1024x768
  start_program LANG=$locale LC_ALL=$locale
  python3 "$here/title_check.py" --pid "$app_pid" --tag "LANG=$locale" || {
    status=1
    show_log_on_failure 1
  }
  stop
done

echo "== a wrong subtraction reaches the records, the program killed after the verdict"
start_xvfb 1024x768
python3 "$here/records_check.py" --bin "$bin_dir" || status=1
stop

echo "== who is practising: the question at start, a tile chosen by the pointer"
start_xvfb 1024x768
python3 "$here/who_check.py" --bin "$bin_dir" --shots "$shots_dir" || status=1
stop

echo "== writing by hand: a finger through Qt's touch events, a mouse drag through xdotool"
start_xvfb 1024x768
# The window test's synthetic finger, on this X server instead of offscreen.
QT_QPA_PLATFORM=xcb POMURAKO_WRITING_SHOTS="$shots_dir" "$build_dir/tests/gui/test_writing" -silent || status=1
python3 "$here/writing_check.py" --bin "$bin_dir" --shots "$shots_dir" || status=1
stop

echo "== starts on a bare X server that resets when its last client leaves"
python3 "$here/reset_check.py" --bin "$bin_dir" --runs 12 || status=1
exit "$status"
