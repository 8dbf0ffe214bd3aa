#!/usr/bin/env bash
# Builds the browser page build-web/pomurako.html: one file with the program
# in WebAssembly, the page's script and the pictures and sounds that art/
# makes, fetching nothing. Installs the Debian packages that are missing.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
source web/setup.sh
pomurako_web_install "${POMURAKO_PACKAGES[@]}" "${POMURAKO_WEB_PACKAGES[@]}"
export NODE_PATH
NODE_PATH=$(pomurako_web_node_path)

echo "== pictures and sounds (native build)"
pomurako_configure build
cmake --build build --target pomurako_asset_files pomurako_startup_picture -j2
mkdir -p build-web
QT_QPA_PLATFORM=offscreen build/art/pomurako_startup_picture build-web/startup.bmp
# The files the page embeds are the program's own list of them.
mapfile -t assets < <(grep -v '^#' art/asset_files.txt | sed 's|^|build/bin/|')
for f in "${assets[@]}"; do
  [ -f "$f" ] || { echo "missing $f, which art/asset_files.txt lists" >&2; exit 1; }
done

echo "== WebAssembly"
emcmake cmake -S web -B build-web -DCMAKE_BUILD_TYPE=MinSizeRel >/dev/null
cmake --build build-web --target pomurako -j2

echo "== page"
# The program's own icon, drawn at the sizes a browser tab shows.
icons=()
for size in 16 32; do icons+=(--icon "build/art/icons/hicolor/${size}x${size}/apps/pomurako.png"); done
# The page's modules, then page.js, which starts it.
scripts=()
# The QR encoder the teacher's page bundles, from npm; nothing is fetched when the page runs.
[ -f web/node_modules/qrcode-generator/qrcode.js ] || (cd web && npm ci --no-audit --no-fund)
scripts+=(--script web/node_modules/qrcode-generator/qrcode.js)
for f in files sound controls panel build fit window input records kiroku teacher; do scripts+=(--script "web/page/$f.js"); done
scripts+=(--script web/page.js)
node web/inline.mjs "${icons[@]}" "${scripts[@]}" web/page.html build-web/pomurako.js build-web/pomurako.html \
  "${assets[@]}" build-web/startup.bmp
