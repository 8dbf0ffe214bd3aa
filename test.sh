#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test, headless:
# the plain build, then the same tests under ASan and UBSan, then the
# checks that need a real X server (Xvfb), the package install, and the
# browser edition. Every test is a ctest test with a label (unit, window,
# x11, package, browser); this script runs them by label, in this order.
#
# The stages that need the network or little CPU overlap with the builds:
# the browser edition's packages and test driver are fetched while the
# program builds, and the Xvfb, package and browser stages run while the
# sanitizer build compiles (that build yields them the CPU). Their output is
# held and printed in the usual order; a failure in them fails the run.
# Each stage says its wall time and the CPU time its processes used.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
source web/setup.sh

held=$(mktemp -d)
lanes=()
interrupted=0
# A failed run waits for its background stages rather than cut an install
# short; only an interrupt stops them.
cleanup() {
  local pid
  if [ "$interrupted" -eq 1 ]; then
    for pid in "${lanes[@]}"; do kill -TERM -- "-$pid" 2>/dev/null || true; done
  fi
  wait || true
  rm -rf "$held"
}
trap cleanup EXIT
trap 'interrupted=1; exit 130' INT TERM

# CPU seconds, in hundredths, that this shell's finished children used.
cpu_now() {
  local stat fields
  read -r stat <"/proc/$BASHPID/stat"
  read -r -a fields <<<"${stat##*) }"
  cpu=$((fields[13] + fields[14]))
}
seconds() { echo "$(($1 / 100)).$(($1 / 10 % 10))"; }

# timed COMMAND...: runs a command of the current stage and counts the CPU
# time it used (a background lane that ends meanwhile is not counted here).
stage_start=$SECONDS stage_cpu=0
timed() {
  local status=0
  ( status=0; "$@" || status=$?; cpu_now; echo "$cpu" >"$held/cpu"; exit "$status" ) || status=$?
  stage_cpu=$((stage_cpu + $(cat "$held/cpu")))
  return "$status"
}
stage_end() {
  echo "   ($((SECONDS - stage_start)) s, CPU $(seconds "$stage_cpu") s)"
  stage_start=$SECONDS stage_cpu=0
}
stage() {
  stage_end
  echo "== $1"
}

# held_stage TAG COMMAND...: runs a stage in a background lane, its output
# and "wall-seconds cpu-hundredths status" kept for show_held.
held_stage() {
  local tag=$1 start=$SECONDS start_cpu status=0
  shift
  cpu_now; start_cpu=$cpu
  "$@" >"$held/$tag.out" 2>&1 </dev/null || status=$?
  cpu_now
  echo "$((SECONDS - start)) $((cpu - start_cpu)) $status" >"$held/$tag.done"
  return "$status"
}
# show_held TAG TITLE: prints a held stage as a stage of its own; fails if
# it failed or did not run.
show_held() {
  local tag=$1 wall cpu_used status
  echo "== $2"
  if [ ! -e "$held/$tag.done" ]; then
    echo "FAILED: $2 did not run: $(cat "$held/$tag.skipped" 2>/dev/null || echo 'its lane ended early')"
    return 1
  fi
  cat "$held/$tag.out"
  read -r wall cpu_used status <"$held/$tag.done"
  echo "   ($wall s, CPU $(seconds "$cpu_used") s, overlapped)"
  [ "$status" -eq 0 ] || { echo "FAILED: $2 (status $status)"; return 1; }
}
# Each lane is a process group of its own, so that an interrupt stops it whole.
start_lane() {
  set -m
  "$@" &
  lanes+=($!)
  set +m
}

echo "== set-up"
timed pomurako_install "${POMURAKO_PACKAGES[@]}" "${POMURAKO_TEST_PACKAGES[@]}"
# The browser edition's packages and test driver, while the program builds;
# sudo asks for its password here, not in the background.
if [ "$(id -u)" -ne 0 ] && [ -n "$(pomurako_missing "${POMURAKO_WEB_PACKAGES[@]}" "${POMURAKO_WEB_TEST_PACKAGES[@]}")" ]; then
  sudo -v
fi
start_lane held_stage web-prepare web/test.sh --prepare

export QT_QPA_PLATFORM=offscreen

stage "build"
timed pomurako_build default
stage "tests"
# A test without a label would be run by no stage.
unlabelled=$(ctest --test-dir build -N -LE '^(unit|window|x11|package|browser)$' | sed -n 's/^Total Tests: //p')
[ "$unlabelled" = 0 ] || { echo "FAILED: tests without a label:"; ctest --test-dir build -N -LE '^(unit|window|x11|package|browser)$'; exit 1; }
timed ctest --test-dir build --output-on-failure -j"$(nproc)" -L 'unit|window'

# The checks on the plain build, while the sanitizer build compiles. They
# need only the plain build, so each runs whatever the others found.
overlapped_checks() {
  unset QT_QPA_PLATFORM
  held_stage x11 ctest --test-dir build -V -L x11 || true
  held_stage package ctest --test-dir build -V -L package || true
  while [ ! -e "$held/web-prepare.done" ]; do sleep 1; done
  if [ "$(cut -d' ' -f3 "$held/web-prepare.done")" = 0 ]; then
    held_stage browser ctest --test-dir build -V -L browser || true
  else
    echo "its packages or test driver could not be installed" >"$held/browser.skipped"
  fi
}
start_lane overlapped_checks

stage "build with sanitizers"
timed nice -n 10 bash -c 'source scripts/setup.sh && pomurako_build asan'
stage "tests with sanitizers"
timed ctest --test-dir build-asan --output-on-failure -j"$(nproc)" -L 'unit|window'
stage_end

for pid in "${lanes[@]}"; do wait "$pid" || true; done
failed=0
show_held x11 "real window under Xvfb" || failed=1
show_held package "package" || failed=1
show_held web-prepare "browser edition: packages and test driver" || failed=1
show_held browser "browser edition" || failed=1
[ "$failed" -eq 0 ] || { echo "== FAILED after $SECONDS s"; exit 1; }
echo "== all tests passed in $SECONDS s"
