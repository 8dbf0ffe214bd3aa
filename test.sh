#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test, headless:
# the plain build, then the same tests under ASan and UBSan, then the
# checks that need a real X server (Xvfb) and the package install.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
pomurako_install "${POMURAKO_PACKAGES[@]}" "${POMURAKO_TEST_PACKAGES[@]}"

export QT_QPA_PLATFORM=offscreen

echo "== build"
pomurako_build build
echo "== tests"
ctest --test-dir build --output-on-failure -j"$(nproc)"

echo "== build with sanitizers"
pomurako_build_tests build-asan -DPOMURAKO_SANITIZE=ON
echo "== tests with sanitizers"
ctest --test-dir build-asan --output-on-failure -j"$(nproc)"

if [ -x tests/x11/run_all.sh ]; then
  echo "== real window under Xvfb"
  unset QT_QPA_PLATFORM
  tests/x11/run_all.sh build
fi
if [ -x packaging/test_package.sh ]; then
  echo "== package"
  packaging/test_package.sh build
fi
echo "== browser edition"
web/test.sh
echo "== all tests passed"
