#!/bin/sh
# Started where no display can be opened, the program says so in Japanese
# and English and ends with status 1: no abort, no core, no Qt hint.
#   no_display.sh PROGRAM
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
ulimit -c unlimited 2>/dev/null

# A display number no X server listens on here.
n=90
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done

failed=0
check() {  # name, expected English text, environment (VAR=value ...), program arguments...
  name=$1 expected=$2 setting=$3
  shift 3
  # shellcheck disable=SC2086  # the setting splits into assignments
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM $setting "$program" "$@" >out.txt 2>err.txt
  status=$?
  problem=
  [ "$status" -eq 1 ] || problem="exit status $status, not 1"
  grep -q "起動できません" err.txt || problem="$problem; no Japanese message"
  grep -q "$expected" err.txt || problem="$problem; no English message \"$expected\""
  ! grep -q "This application failed to start" err.txt || problem="$problem; Qt's hint shown"
  ! ls core* >/dev/null 2>&1 || problem="$problem; core dumped"
  if [ -n "$problem" ]; then
    echo "FAIL $name: $problem"
    sed 's/^/  stderr: /' err.txt
    failed=1
  else
    echo "ok   $name"
  fi
  rm -f core*
}

check "no display at all" "no display to open" ""
check "X asked for, no display" "no display to open" QT_QPA_PLATFORM=xcb
check "X asked for on the command line" "no display to open" "" -platform xcb
check "no X server at DISPLAY" "cannot connect to the X display :$n" DISPLAY=:$n
check "no X server at -display" "cannot connect to the X display :$n" "" -display :$n

# The program's own options are read before any display is looked for.
options() {  # name, expected status, text expected on stdout or stderr, program arguments...
  name=$1 expected_status=$2 expected=$3
  shift 3
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@" >out.txt 2>err.txt
  status=$?
  problem=
  [ "$status" -eq "$expected_status" ] || problem="exit status $status, not $expected_status"
  cat out.txt err.txt | grep -qF -- "$expected" || problem="$problem; no \"$expected\""
  ! grep -q "起動できません" err.txt || problem="$problem; looked for a display"
  if [ -n "$problem" ]; then
    echo "FAIL $name: $problem"
    sed 's/^/  out: /' out.txt
    sed 's/^/  err: /' err.txt
    failed=1
  else
    echo "ok   $name"
  fi
}
options "--help" 0 "Usage: pomurako" --help
options "-h" 0 "つかいかた" -h
options "--version" 0 "pomurako 2." --version
options "a wrong value" 2 "--range: 50 is not one of 10, 20, 100, 1000, 9999" --range 50
options "an unknown option" 2 "--colour" --colour=red
options "a value missing" 2 "--count" --count
exit $failed
