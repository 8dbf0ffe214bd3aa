# Sourced by run.sh and test.sh: installs the Debian packages that are
# missing (asks dpkg first, so a ready machine costs nothing).
POMURAKO_PACKAGES=(
  cmake g++ make pkg-config file
  libgtest-dev libbenchmark-dev libsqlite3-dev
  qt6-base-dev qt6-multimedia-dev libgl-dev libxcb1-dev libqrencode-dev
  fonts-ipafont-gothic qt6-translations-l10n
  libzinnia-dev tegaki-zinnia-japanese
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

# apt-get update, waiting for another install that holds the lists' lock.
pomurako_apt_update() {
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Need root or sudo for apt-get update" >&2; return 1; }
    sudo=(sudo)
  fi
  local tries=0 log
  log=$(mktemp)
  until "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 update -q 2>"$log"; do
    cat "$log" >&2
    tries=$((tries + 1))
    if ! grep -q 'Could not get lock' "$log" || [ "$tries" -ge 60 ]; then rm -f "$log"; return 1; fi
    sleep 10
  done
  rm -f "$log"
}

# The page compiles Zinnia's own C++ from Debian's source package, fetched
# at build time (the repository holds none of it), at the version whose
# library the desktop links.
POMURAKO_ZINNIA_SOURCE_VERSION=0.06-7

# Lets apt fetch source packages: adds deb-src entries beside the machine's
# Debian ones (deb822 or one-line), once, when apt knows no source of Zinnia.
pomurako_deb_src() {
  [ -n "$(apt-cache showsrc zinnia 2>/dev/null)" ] && return 0
  local sudo=() list=/etc/apt/sources.list.d/pomurako-deb-src
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed -e 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      "${sudo[@]}" tee "$list.sources" >/dev/null
  elif grep -qs '^deb ' /etc/apt/sources.list; then
    sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list | "${sudo[@]}" tee "$list.list" >/dev/null
  else
    echo "No Debian entry in apt's sources to add deb-src beside" >&2
    return 1
  fi
  echo "Added $list for Debian's source packages"
  pomurako_apt_update
}

pomurako_zinnia_source() {  # dir: Zinnia's source, unpacked under dir/zinnia-0.06 once
  local dir=$1
  [ -f "$dir/zinnia-0.06/recognizer.cpp" ] && return 0
  pomurako_install dpkg-dev && pomurako_deb_src || return 1
  mkdir -p "$dir"
  # apt's download user cannot write the build folder: it fetches as the caller.
  (cd "$dir" && apt-get source -q "zinnia=$POMURAKO_ZINNIA_SOURCE_VERSION") 2>&1 | grep -v 'unsandboxed as root' || true
  [ -f "$dir/zinnia-0.06/recognizer.cpp" ] || { echo "Zinnia's source did not unpack in $dir" >&2; return 1; }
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
