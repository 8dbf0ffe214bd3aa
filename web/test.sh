#!/usr/bin/env bash
# Builds the browser page and runs its tests: all of them in headless
# Chromium, and the engine suite's scenario table (tests/engine-*.test.mjs,
# each test named [engine]) in Chromium, Firefox ESR and WebKitGTK. Installs
# the Debian packages that are missing and the test drivers from npm.
#   web/test.sh             all of it (ctest's browser.page)
#   web/test.sh --prepare   only the packages and the test driver
#   web/test.sh --prepared  all but those (./test.sh fetches them early)
# The npm packages are installed again only when web/package-lock.json is
# newer than what npm last installed.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
source web/setup.sh
mode=${1:-}
case "$mode" in
  ""|--prepare|--prepared) ;;
  *) echo "usage: $0 [--prepare | --prepared]" >&2; exit 2 ;;
esac

if [ "$mode" != --prepared ]; then
  pomurako_web_install "${POMURAKO_PACKAGES[@]}" "${POMURAKO_WEB_PACKAGES[@]}" "${POMURAKO_WEB_TEST_PACKAGES[@]}"
  echo "== browser test driver"
  if [ web/node_modules/.package-lock.json -nt web/package-lock.json ]; then
    echo "installed"
  else
    (cd web && npm ci --no-audit --no-fund)
  fi
  [ "$mode" != --prepare ] || exit 0
fi
web/build.sh
echo "== browser tests (Chromium; the engine suite also in Firefox ESR and WebKitGTK)"
(cd web && node --test tests/)
