#!/usr/bin/env bash
# Builds the browser page and runs its tests in headless Chromium. Installs
# the Debian packages that are missing and the test driver from npm.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
source web/setup.sh
pomurako_web_install "${POMURAKO_PACKAGES[@]}" "${POMURAKO_WEB_PACKAGES[@]}" "${POMURAKO_WEB_TEST_PACKAGES[@]}"

web/build.sh
echo "== browser test driver"
(cd web && npm ci --no-audit --no-fund)
echo "== browser tests"
(cd web && node --test tests/)
