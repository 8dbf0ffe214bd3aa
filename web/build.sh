#!/usr/bin/env bash
# Builds the browser page build-web/pomurako.html: one file with the program
# in WebAssembly, the page's script and the pictures that art/ draws,
# fetching nothing; and the same page as a site to put on a web server,
# build-web/site/: installable, working offline once visited. Prints their
# sizes. Installs the Debian packages that are missing.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
source web/setup.sh
pomurako_web_install "${POMURAKO_PACKAGES[@]}" "${POMURAKO_WEB_PACKAGES[@]}"
export NODE_PATH
NODE_PATH=$(pomurako_web_node_path)

echo "== pictures and sounds (native build)"
pomurako_configure default
cmake --build build --target pomurako_asset_files pomurako_startup_picture pomurako_web_icons pomurako_digit_model -j2
mkdir -p build-web
QT_QPA_PLATFORM=offscreen build/art/pomurako_startup_picture build-web/startup.bmp
# The pictures the page embeds are the program's own list of them; the
# sounds it synthesises with the program's own code.
mapfile -t assets < <(grep -v '^#' art/asset_files.txt | grep -v '\.wav$' | sed 's|^|build/bin/|')
for f in "${assets[@]}"; do
  [ -f "$f" ] || { echo "missing $f, which art/asset_files.txt lists" >&2; exit 1; }
done

echo "== WebAssembly"
# Zinnia's source, from Debian's source package (fetched once, not kept in
# the repository): the page's recogniser, and the handwriting smoke test.
pomurako_zinnia_source build-web/zinnia
# A copy with one patch: its error text without iostreams, which would add
# some 100 kB to the page.
zinnia=build-web/zinnia-page
if [ ! -f "$zinnia/patched" ] || [ web/zinnia-whatlog.patch -nt "$zinnia/patched" ]; then
  rm -rf "$zinnia" && cp -r build-web/zinnia/zinnia-0.06 "$zinnia"
  patch -s -d "$zinnia" -p1 < web/zinnia-whatlog.patch && touch "$zinnia/patched"
fi
emcmake cmake -S web -B build-web -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DPOMURAKO_ZINNIA_SOURCE="$PWD/$zinnia" \
  -DPOMURAKO_DIGIT_MODEL_SOURCE="$PWD/build/handwriting/digit_model.cpp" >/dev/null
cmake --build build-web --target pomurako handwriting_smoke -j2

echo "== page"
# The program's own icon, drawn at the sizes a browser tab shows.
icons=()
for size in 16 32; do icons+=(--icon "build/art/icons/hicolor/${size}x${size}/apps/pomurako.png"); done
# The page's modules, then page.js, which starts it.
scripts=()
# From npm: the QR encoder the teacher's page bundles (nothing is fetched
# when the page runs), terser, which minifies the scripts here, pngjs, which
# writes the pictures as PNG, and playwright-core, which draws the first screen.
[ -f web/node_modules/qrcode-generator/qrcode.js ] && [ -f web/node_modules/terser/package.json ] &&
  [ -f web/node_modules/pngjs/package.json ] && [ -f web/node_modules/playwright-core/package.json ] ||
  (cd web && npm ci --no-audit --no-fund)
scripts+=(--script web/node_modules/qrcode-generator/qrcode.js)
for f in files sound controls panel build fit window ink input records who classview worksheet kiroku teacher; do scripts+=(--script "web/page/$f.js"); done
scripts+=(--script web/page.js)
# The start screen's picture, shown from the page's first bytes: the page's
# own first screen, drawn once without it by headless Chromium.
# page/first.js starts the program (after the picture, when there is one).
scripts=(--early web/page/fit.js --early web/page/first.js "${scripts[@]}")
node web/inline.mjs "${icons[@]}" "${scripts[@]}" web/page.html build-web/pomurako.js build-web/pomurako.wasm \
  build-web/first-screen.html "${assets[@]}" build-web/startup.bmp
node web/first.mjs build-web/first-screen.html build-web/first.png
rm build-web/first-screen.html
first=(--first build-web/first.png)
node web/inline.mjs "${icons[@]}" "${first[@]}" "${scripts[@]}" web/page.html build-web/pomurako.js build-web/pomurako.wasm \
  build-web/pomurako.html "${assets[@]}" build-web/startup.bmp

echo "== site"
# The same page with the web app manifest, the service worker and the
# WebAssembly as a file of its own beside it.
site=build-web/site
rm -rf "$site"
mkdir -p "$site"
cp web/manifest.webmanifest build-web/pomurako.wasm "$site/"
background=$(node -e 'console.log(JSON.parse(require("fs").readFileSync(process.argv[1], "utf8")).background_color)' \
  web/manifest.webmanifest)
QT_QPA_PLATFORM=offscreen build/art/pomurako_web_icons "$site" "$background"
# The same pixels in fewer bytes: the icons are sent as they are.
for icon in "$site"/icon-*.png; do zopflipng -y "$icon" "$icon" >/dev/null; done
node web/inline.mjs "${icons[@]}" "${first[@]}" "${scripts[@]}" --script web/page/offline.js --site "$site/manifest.webmanifest" \
  web/page.html build-web/pomurako.js build-web/pomurako.wasm "$site/index.html" "${assets[@]}" build-web/startup.bmp
node web/site.mjs "$site"

echo "== sizes"
node web/sizes.mjs
