#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test, headless:
# the plain build, then the same tests under ASan and UBSan, then the
# checks that need a real X server (Xvfb), the package install, and the
# browser edition. Each stage says how long the one before it took.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
stage_start=$SECONDS
stage() {
  echo "   ($((SECONDS - stage_start)) s)"
  stage_start=$SECONDS
  echo "== $1"
}
echo "== set-up"
pomurako_install "${POMURAKO_PACKAGES[@]}" "${POMURAKO_TEST_PACKAGES[@]}"

export QT_QPA_PLATFORM=offscreen

stage "build"
pomurako_build build
stage "tests"
ctest --test-dir build --output-on-failure -j"$(nproc)"

stage "build with sanitizers"
pomurako_build_tests build-asan -DPOMURAKO_SANITIZE=ON
stage "tests with sanitizers"
ctest --test-dir build-asan --output-on-failure -j"$(nproc)"

if [ -x tests/x11/run_all.sh ]; then
  stage "real window under Xvfb"
  unset QT_QPA_PLATFORM
  tests/x11/run_all.sh build
fi
if [ -x packaging/test_package.sh ]; then
  stage "package"
  packaging/test_package.sh build
fi
stage "browser edition"
web/test.sh
stage "all tests passed in $SECONDS s"
