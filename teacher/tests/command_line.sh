#!/usr/bin/env bash
# `pomurako --teacher --kind sub --child はな` on a real X server: the drill's
# program starts the teacher's window beside it, which fills its form from
# the options and, with the site's address remembered from an earlier visit,
# shows the QR code of that link; zbarimg reads it from the screen. Without
# an address, nothing on the screen is a code.
#   command_line.sh PROGRAM
set -euo pipefail
program=$1
work=$(mktemp -d)
xvfb_pid= app_pid=
stop() {  # the window, then the display
  local pid
  for pid in "$app_pid" "$xvfb_pid"; do
    [ -n "$pid" ] || continue
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 20); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
}
trap 'stop; rm -rf "$work"' EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=:$(cat "$work/display")
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/run
mkdir -p "$HOME" "$XDG_CONFIG_HOME/pomurako" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

# Reads the screen until zbarimg finds a code or TRIES half seconds pass;
# prints what it read.
read_screen() {
  local said=
  for _ in $(seq "$1"); do
    sleep 0.5
    import -window root "$work/screen.png" 2>/dev/null || continue
    said=$(zbarimg --raw -q "$work/screen.png" 2>/dev/null || true)
    [ -n "$said" ] && break
  done
  printf '%s' "$said"
}

"$program" --teacher --kind sub --child はな >"$work/out.txt" 2>&1 &
app_pid=$!
timeout 20 xdotool search --sync --name 'せんせい' >/dev/null ||
  { echo "FAIL: no teacher's window"; sed 's/^/  output: /' "$work/out.txt"; exit 1; }
said=$(read_screen 2)
stop_app() { kill "$app_pid" 2>/dev/null || true; wait "$app_pid" 2>/dev/null || true; app_pid=; }
stop_app
[ -z "$said" ] || { echo "FAIL: a code on the screen without an address: $said"; exit 1; }

printf '[General]\nsite=https://example.school.jp/pomurako/\n' >"$XDG_CONFIG_HOME/pomurako/teacher.ini"
"$program" --teacher --kind sub --child はな >"$work/out.txt" 2>&1 &
app_pid=$!
said=$(read_screen 30)
stop_app
expected='https://example.school.jp/pomurako/#kind=sub&child=%E3%81%AF%E3%81%AA'
if [ "$said" != "$expected" ]; then
  echo "FAIL: the screen's code reads '$said', not '$expected'"
  sed 's/^/  output: /' "$work/out.txt"
  exit 1
fi
echo "PASS: pomurako --teacher --kind sub --child はな shows the code of $said"
