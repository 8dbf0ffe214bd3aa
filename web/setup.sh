# Sourced by web/build.sh and web/test.sh after scripts/setup.sh: the Debian
# packages the browser page needs on top of the desktop build's; Chromium
# draws the start screen's picture (web/first.mjs).
POMURAKO_WEB_PACKAGES=(chromium emscripten node-acorn nodejs zopfli)
# The page's tests run in three engines: Chromium, Firefox ESR and WebKitGTK
# (its WebDriver and MiniBrowser, shown on an Xvfb display).
POMURAKO_WEB_TEST_PACKAGES=(chromium firefox-esr webkit2gtk-driver libwebkit2gtk-4.1-0 xvfb)

pomurako_web_install() {
  pomurako_install "$@"
  # Some machines carry a nodejs that brings its own npm and conflicts with
  # Debian's npm package; Debian's nodejs needs it installed.
  command -v npm >/dev/null || pomurako_install npm
}

# Emscripten's JavaScript optimiser finds Debian's node modules (acorn) only
# through NODE_PATH: the folder node-acorn installs into.
pomurako_web_node_path() {
  local json
  json=$(dpkg -L node-acorn 2>/dev/null | grep -m1 '/acorn/package.json$' || true)
  if [ -n "$json" ]; then dirname "$(dirname "$json")"; else echo /usr/share/nodejs; fi
}
