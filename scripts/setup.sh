# Sourced by run.sh and test.sh: installs the Debian packages that are
# missing (asks dpkg first, so a ready machine costs nothing).
POMURAKO_PACKAGES=(
  cmake g++ make pkg-config file
  libgtest-dev libbenchmark-dev libsqlite3-dev
  qt6-base-dev qt6-multimedia-dev libgl-dev libxcb1-dev libqrencode-dev
  fonts-ipafont-gothic qt6-translations-l10n
)
POMURAKO_TEST_PACKAGES=(
  xvfb xauth xdotool x11-utils x11-xserver-utils imagemagick
  dbus at-spi2-core python3-pyatspi openbox
  dpkg-dev desktop-file-utils appstream lintian zbar-tools
  locales poppler-utils
)

pomurako_missing() {  # packages...: prints those not installed
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || echo "$p"
  done
}

pomurako_install() {
  local missing=()
  mapfile -t missing < <(pomurako_missing "$@")
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; return 1; }
    sudo=(sudo)
  fi
  # Another install may hold apt's locks: wait for it rather than fail.
  # apt-get waits for dpkg's lock itself; should update still find the
  # package lists locked, it is tried again.
  local apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600) tries=0 log
  log=$(mktemp)
  until "${apt[@]}" update -q 2>"$log"; do
    cat "$log" >&2
    tries=$((tries + 1))
    if ! grep -q 'Could not get lock' "$log" || [ "$tries" -ge 60 ]; then rm -f "$log"; return 1; fi
    echo "apt-get update: the package lists are locked by another install; trying again in 10 s" >&2
    sleep 10
  done
  cat "$log" >&2
  rm -f "$log"
  "${apt[@]}" install -y -q --no-install-recommends "${missing[@]}"
}

# The build folders and their flags are CMakePresets.json's, the same
# whichever script configures them (run.sh, test.sh and web/build.sh share
# build/): `default` is build/, the program at -O2 with line tables only
# (-g1), so that backtraces and sanitizer reports still name files and
# lines; `asan` is build-asan/, only what ctest runs, under AddressSanitizer
# and UndefinedBehaviorSanitizer, not optimised: it compiles in a fraction of
# the time of -O2, and its tests, small and quick, run in seconds all the same.
pomurako_configure() {  # preset, extra cmake args (these win)...
  local preset=$1; shift
  cmake --preset "$preset" "$@" >/dev/null
}

pomurako_build() {  # preset, extra cmake args...
  pomurako_configure "$@" && cmake --build --preset "$1" -j"$(nproc)"
}
