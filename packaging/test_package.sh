#!/usr/bin/env bash
# Checks the installed form of the program:
#   packaging/test_package.sh BUILD_DIR
# 1. a staged `cmake --install` holds every file, and the desktop entry and
#    the AppStream metadata validate;
# 2. `cpack -G DEB` makes the package and lintian finds no error in it;
# 3. as root only: apt-get installs the package (offline, from installed
#    dependencies only), the program started exactly as the installed desktop
#    entry says (cd Path=, run Exec=) shows a problem drawn with its installed
#    digit pictures on a real X server, and purging the package leaves nothing.
# The package is removed again whatever happens.
set -euo pipefail

build_dir=${1:?usage: $0 BUILD_DIR}
build_dir=$(cd "$build_dir" && pwd)
app_id=org.pomurako.Pomurako
title='ぽむらこ　Ver.2.00'
started=$SECONDS

fail() { echo "FAIL: $*" >&2; exit 1; }
pass() { echo "PASS: $*"; }

for tool in cmake cpack lintian desktop-file-validate appstreamcli dpkg-deb; do
  command -v "$tool" >/dev/null || fail "$tool is not installed"
done

work=$(mktemp -d)
xvfb_pid=
app_pid=
installed_by_us=0
stop_process() {
  local pid=$1
  [ -n "$pid" ] || return 0
  kill "$pid" 2>/dev/null || true
  for _ in $(seq 20); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
cleanup() {
  local status=$?
  stop_process "$app_pid"
  stop_process "$xvfb_pid"
  if [ "$installed_by_us" -eq 1 ]; then
    echo "cleanup: removing the package"
    DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y -q pomurako >/dev/null 2>&1 ||
      echo "cleanup: could not remove pomurako" >&2
  fi
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

asset_names=(n0 n1 n2 n3 n4 n5 n6 n7 n8 n9 b0 b1 b2 b3 b4 b5 b6 b7 b8 b9
             nb plus minus mascot maru1 hatena1 batu1)
asset_files=("${asset_names[@]/%/.bmp}" maru1.wav batu1.wav)
icon_sizes=(16 22 24 32 48 64 128 256)

# Lists the files the package must hold, relative to the root, for prefix /usr.
expected_files() {
  echo usr/bin/pomurako
  echo usr/lib/pomurako/plugins/libpomurako_audio.so
  printf 'usr/share/pomurako/%s\n' "${asset_files[@]}"
  local s
  for s in "${icon_sizes[@]}"; do echo "usr/share/icons/hicolor/${s}x${s}/apps/pomurako.png"; done
  echo "usr/share/applications/$app_id.desktop"
  echo "usr/share/metainfo/$app_id.metainfo.xml"
  echo usr/share/doc/pomurako/copyright
  echo usr/share/doc/pomurako/changelog.Debian.gz
  echo usr/share/man/man1/pomurako.1.gz
}

# Prints the value of KEY in the [Desktop Entry] group of FILE.
desktop_key() {
  awk -v key="$2" '
    /^\[/ { in_entry = ($0 == "[Desktop Entry]"); next }
    in_entry && index($0, key "=") == 1 { print substr($0, length(key) + 2); exit }
  ' "$1"
}

# --- 1. staged install --------------------------------------------------------

stage=$work/stage
DESTDIR=$stage cmake --install "$build_dir" --prefix /usr >"$work/install.log" 2>&1 ||
  { tail -n 20 "$work/install.log"; fail "cmake --install into a staging folder"; }
missing=0
while read -r f; do
  [ -f "$stage/$f" ] || { echo "missing after cmake --install: /$f" >&2; missing=1; }
done < <(expected_files)
[ "$missing" -eq 0 ] || fail "cmake --install left files out"
pass "cmake --install puts the program, ${#asset_files[@]} pictures and sounds, ${#icon_sizes[@]} icons, the desktop entry and the metadata in place"

entry=$stage/usr/share/applications/$app_id.desktop
desktop-file-validate "$entry" || fail "desktop-file-validate $app_id.desktop"
pass "desktop-file-validate $app_id.desktop"
[ "$(desktop_key "$entry" Path)" = /usr/share/pomurako ] || fail "Path= is '$(desktop_key "$entry" Path)', not /usr/share/pomurako"
[ "$(desktop_key "$entry" Exec)" = /usr/bin/pomurako ] || fail "Exec= is '$(desktop_key "$entry" Exec)', not /usr/bin/pomurako"
pass "the desktop entry names the installed program and its data folder"
appstreamcli validate --no-net "$stage/usr/share/metainfo/$app_id.metainfo.xml" ||
  fail "appstreamcli validate $app_id.metainfo.xml"
pass "appstreamcli validate $app_id.metainfo.xml"

# --- 2. Debian package ----------------------------------------------------------

package_dir=$build_dir/package
rm -f "$package_dir"/pomurako_*.deb
(cd "$build_dir" && cpack -G DEB -B "$package_dir") >"$work/cpack.log" 2>&1 ||
  { tail -n 30 "$work/cpack.log"; fail "cpack -G DEB"; }
debs=("$package_dir"/pomurako_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single pomurako_*.deb in $package_dir"
deb=${debs[0]}
pass "cpack -G DEB made $(basename "$deb")"

depends=$(dpkg-deb -f "$deb" Depends)
for dep in fonts-ipafont-gothic libqt6widgets6 libqt6multimedia6; do
  grep -qE "(^|, )$dep( |,|$)" <<<"$depends" || fail "the package does not depend on $dep (Depends: $depends)"
done
pass "Depends: $depends"

dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./||' | sort >"$work/contents"
while read -r f; do
  grep -qxF "$f" "$work/contents" || fail "the package lacks /$f"
done < <(expected_files)
dpkg-deb -x "$deb" "$work/unpacked"
if command -v file >/dev/null && file -b "$work/unpacked/usr/bin/pomurako" | grep -q 'not stripped'; then
  fail "the packaged program is not stripped"
fi
pass "the package holds every file, the program stripped"

lintian_status=0
lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || lintian_status=$?
grep -v 'running with root privileges' "$work/lintian.log" || true
[ "$lintian_status" -eq 0 ] || fail "lintian reports errors"
pass "lintian: no errors"

# --- 3. install, run, remove (root only) ---------------------------------------

if [ "$(id -u)" -ne 0 ]; then
  echo "SKIPPED: installing the package needs root (run as root to check install, start and removal)"
  echo "package checks passed in $((SECONDS - started)) s"
  exit 0
fi
for tool in apt-get Xvfb xdotool import convert compare; do
  command -v "$tool" >/dev/null || fail "$tool is not installed"
done
export DEBIAN_FRONTEND=noninteractive

if dpkg-query -W -f='${Status}' pomurako 2>/dev/null | grep -q 'installed\|config-files'; then
  echo "note: pomurako was installed before the test; purging it first"
  apt-get remove --purge -y -q pomurako >/dev/null
fi

# Everything besides the package itself must already be installed: no network.
apt-get install -s --no-install-recommends "$deb" >"$work/simulate.log" 2>&1 ||
  { cat "$work/simulate.log"; fail "apt-get cannot resolve the package's dependencies"; }
extra=$(awk '$1 == "Inst" && $2 != "pomurako" { print $2 }' "$work/simulate.log" | xargs)
[ -z "$extra" ] || fail "dependencies not installed (install them first): $extra"

installed_by_us=1
apt-get install -y -q --no-install-recommends "$deb" >"$work/apt-install.log" 2>&1 ||
  { tail -n 20 "$work/apt-install.log"; fail "apt-get install $(basename "$deb")"; }
dpkg-query -W -f='${Status}' pomurako | grep -q 'install ok installed' || fail "pomurako is not installed after apt-get install"
while read -r f; do
  [ -f "/$f" ] || fail "/$f is missing after apt-get install"
done < <(expected_files)
[ -x /usr/bin/pomurako ] || fail "/usr/bin/pomurako is not executable"
pass "apt-get install $(basename "$deb"), all files in place"

# Start it as a desktop would: from the installed entry, in its Path=.
installed_entry=/usr/share/applications/$app_id.desktop
exec_line=$(desktop_key "$installed_entry" Exec)
run_dir=$(desktop_key "$installed_entry" Path)
[ -n "$exec_line" ] && [ -n "$run_dir" ] || fail "the installed desktop entry lacks Exec= or Path="
read -r -a exec_argv <<<"${exec_line//%[fFuUick]/}"

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; }
  sleep 0.05
done
[ -s "$work/display" ] || fail "Xvfb gave no display number"
export DISPLAY=":$(head -n1 "$work/display")"
echo "Xvfb on $DISPLAY; starting '$exec_line' in $run_dir"

unset QT_QPA_PLATFORM WAYLAND_DISPLAY
(cd "$run_dir" && exec "${exec_argv[@]}") >"$work/program.log" 2>&1 &
app_pid=$!

program_failed() {
  echo "--- program output" >&2
  tail -n 30 "$work/program.log" >&2 || true
  fail "$*"
}
title_regex="^${title//./\\.}\$"
wid=$(timeout 20 xdotool search --sync --onlyvisible --name "$title_regex" 2>/dev/null | head -n1) || true
[ -n "$wid" ] || program_failed "no window titled '$title' within 20 s"
pass "window '$title' is shown"

# No window manager: the window's position is its client area's position.
eval "$(xdotool getwindowgeometry --shell "$wid")"
win_x=$X win_y=$Y
panel_x=199 panel_y=8                      # Panel1 in the client area
start_x=$((panel_x + 352 + 48)) start_y=$((panel_y + 280 + 40))  # centre of はじめる (97x79)
digit_x=$((win_x + panel_x + 262)) digit_y=$((win_y + panel_y + 157))  # upper ones place, 41x35

# Prints the digit whose installed picture fills the upper ones place, if any.
shown_digit() {
  import -window root "$work/screen.png" 2>/dev/null || return 0
  convert "$work/screen.png" -crop "41x35+$digit_x+$digit_y" +repage "$work/ones.ppm"
  local d
  for d in 0 1 2 3 4 5 6 7 8 9; do
    if [ "$(compare -metric AE "$work/ones.ppm" "$run_dir/n$d.bmp" null: 2>&1)" = 0 ]; then
      echo "$d"
      return 0
    fi
  done
}

xdotool mousemove --window "$wid" "$start_x" "$start_y" click 1
digit=
for _ in $(seq 50); do
  digit=$(shown_digit)
  [ -n "$digit" ] && break
  kill -0 "$app_pid" 2>/dev/null || program_failed "the program ended after the click"
  sleep 0.1
done
if [ -z "$digit" ]; then
  cp "$work/screen.png" "$build_dir/package/test_package-screen.png" 2>/dev/null || true
  program_failed "after clicking はじめる the upper ones place ($digit_x,$digit_y 41x35) shows none of $run_dir/n0..n9.bmp (screen kept in $build_dir/package/test_package-screen.png)"
fi
pass "after はじめる the problem's upper ones digit is $digit, drawn with the installed n$digit.bmp"

stop_process "$app_pid"; app_pid=
stop_process "$xvfb_pid"; xvfb_pid=

# Purge, then nothing the package brought may stay behind.
dpkg -L pomurako | grep -vxF '/.' >"$work/owned"
apt-get remove --purge -y -q pomurako >"$work/apt-remove.log" 2>&1 ||
  { tail -n 20 "$work/apt-remove.log"; fail "apt-get remove --purge pomurako"; }
installed_by_us=0
if dpkg-query -W -f='${Status}' pomurako 2>/dev/null | grep -q 'installed\|config-files'; then
  fail "pomurako is still known to dpkg after purge: $(dpkg-query -W -f='${Status}' pomurako)"
fi
left=()
while read -r p; do
  [ -e "$p" ] || [ -L "$p" ] || continue
  if [ -d "$p" ] && [[ "$p" != *pomurako* ]]; then
    # Shared folders may stay when another package owns them or they hold others' files.
    dpkg -S "$p" >/dev/null 2>&1 && continue
    [ -n "$(ls -A "$p")" ] && continue
  fi
  left+=("$p")
done <"$work/owned"
[ ${#left[@]} -eq 0 ] || fail "left after apt-get remove --purge: ${left[*]}"
pass "apt-get remove --purge pomurako leaves nothing of it ($(wc -l <"$work/owned") paths checked)"

echo "PASS: package install test in $((SECONDS - started)) s"
