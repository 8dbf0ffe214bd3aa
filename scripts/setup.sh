# Sourced by run.sh and test.sh: installs the Debian packages that are
# missing (asks dpkg first, so a ready machine costs nothing).
POMURAKO_PACKAGES=(
  cmake g++ make pkg-config file
  libgtest-dev libbenchmark-dev
  qt6-base-dev qt6-multimedia-dev libgl-dev libxcb1-dev
  fonts-ipafont-gothic
)
POMURAKO_TEST_PACKAGES=(
  xvfb xauth xdotool x11-utils x11-xserver-utils imagemagick
  dbus at-spi2-core python3-pyatspi openbox
  dpkg-dev desktop-file-utils appstream lintian
)

pomurako_install() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; return 1; }
    sudo=(sudo)
  fi
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

pomurako_build() {  # build dir, extra cmake args...
  local dir=$1; shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j"$(nproc)"
}

pomurako_build_tests() {  # build dir, extra cmake args...: only what ctest runs
  local dir=$1; shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j"$(nproc)" --target pomurako_tests
}
