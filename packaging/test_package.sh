#!/usr/bin/env bash
# Checks the installed form of the program:
#   packaging/test_package.sh BUILD_DIR
# 1. a staged `cmake --install` holds every file, and the desktop entry and
#    the AppStream metadata validate;
# 2. `cpack -G DEB` makes the package and lintian finds no error in it;
# 3. the installed command starts the program from any folder: a staged
#    /usr/local install run from /, and as root only, after apt-get installs
#    the package (offline, from installed dependencies only), its desktop
#    entry's Exec= and `pomurako` found on PATH, both from /. Each time the
#    first problem shows the installed mascot and digit pictures on a real X
#    server, with no error box; then purging the package leaves nothing.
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
    DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y -q -o DPkg::Lock::Timeout=600 pomurako >/dev/null 2>&1 ||
      echo "cleanup: could not remove pomurako" >&2
  fi
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

source_dir=$(cd "$(dirname "$0")/.." && pwd)
mapfile -t asset_files < <(grep -v '^#' "$source_dir/art/asset_files.txt")
icon_sizes=(16 22 24 32 48 64 128 256)

# Lists the files the package must hold, relative to the root, for prefix /usr.
expected_files() {
  local prefix=${1:-usr}
  echo "$prefix/bin/pomurako"
  echo "$prefix/libexec/pomurako"
  echo "$prefix/libexec/pomurako-kiroku"
  echo "$prefix/libexec/pomurako-teacher"
  echo "$prefix/lib/pomurako/plugins/libpomurako_audio.so"
  printf "$prefix/share/pomurako/%s\n" "${asset_files[@]}"
  local s
  for s in "${icon_sizes[@]}"; do echo "$prefix/share/icons/hicolor/${s}x${s}/apps/pomurako.png"; done
  echo "$prefix/share/applications/$app_id.desktop"
  echo "$prefix/share/applications/$app_id.Kiroku.desktop"
  echo "$prefix/share/applications/$app_id.Teacher.desktop"
  echo "$prefix/share/metainfo/$app_id.metainfo.xml"
  echo "$prefix/share/doc/pomurako/copyright"
  echo "$prefix/share/doc/pomurako/changelog.Debian.gz"
  echo "$prefix/share/man/man1/pomurako.1.gz"
}

# Prints the value of KEY in the [Desktop Entry] group of FILE.
desktop_key() {
  awk -v key="$2" '
    /^\[/ { in_entry = ($0 == "[Desktop Entry]"); next }
    in_entry && index($0, key "=") == 1 { print substr($0, length(key) + 2); exit }
  ' "$1"
}

# --- 1. staged install --------------------------------------------------------

# Installs into $work/stage-NAME with --prefix /PREFIX and checks the file list.
staged_install() {
  local name=$1 prefix=$2 root=$work/stage-$1
  DESTDIR=$root cmake --install "$build_dir" --prefix "/$prefix" >"$work/install-$name.log" 2>&1 ||
    { tail -n 20 "$work/install-$name.log"; fail "cmake --install --prefix /$prefix into a staging folder"; }
  local missing=0 f
  while read -r f; do
    [ -f "$root/$f" ] || { echo "missing after cmake --install --prefix /$prefix: /$f" >&2; missing=1; }
  done < <(expected_files "$prefix")
  [ "$missing" -eq 0 ] || fail "cmake --install --prefix /$prefix left files out"
  [ -x "$root/$prefix/bin/pomurako" ] && [ -x "$root/$prefix/libexec/pomurako" ] ||
    fail "the launcher or the program under /$prefix is not executable"
  local entry=$root/$prefix/share/applications/$app_id.desktop
  desktop-file-validate "$entry" || fail "desktop-file-validate $app_id.desktop (prefix /$prefix)"
  [ "$(desktop_key "$entry" Exec)" = "/$prefix/bin/pomurako" ] ||
    fail "Exec= is '$(desktop_key "$entry" Exec)', not /$prefix/bin/pomurako"
  local records=$root/$prefix/share/applications/$app_id.Kiroku.desktop
  desktop-file-validate "$records" || fail "desktop-file-validate $app_id.Kiroku.desktop (prefix /$prefix)"
  [ "$(desktop_key "$records" Exec)" = "/$prefix/bin/pomurako --kiroku" ] ||
    fail "the records entry's Exec= is '$(desktop_key "$records" Exec)', not /$prefix/bin/pomurako --kiroku"
  local teacher=$root/$prefix/share/applications/$app_id.Teacher.desktop
  desktop-file-validate "$teacher" || fail "desktop-file-validate $app_id.Teacher.desktop (prefix /$prefix)"
  [ "$(desktop_key "$teacher" Exec)" = "/$prefix/bin/pomurako --teacher" ] ||
    fail "the teacher's entry's Exec= is '$(desktop_key "$teacher" Exec)', not /$prefix/bin/pomurako --teacher"
  [ "$(desktop_key "$teacher" 'Name[ja]')" = "ぽむらこ せんせいよう" ] ||
    fail "the teacher's entry is named '$(desktop_key "$teacher" 'Name[ja]')' in the menu"
  pass "cmake --install --prefix /$prefix puts the launcher, the program, ${#asset_files[@]} pictures and sounds, ${#icon_sizes[@]} icons, the desktop entry (Exec=/$prefix/bin/pomurako) and the metadata in place"
}
staged_install usr usr
staged_install local usr/local
# The export needs no display and writes where the caller stands, not in the
# pictures' folder the launcher enters.
(cd "$work" && env -u DISPLAY XDG_DATA_HOME="$work/records" "$work/stage-local/usr/local/bin/pomurako" \
  --export-csv export.csv) || fail "pomurako --export-csv export.csv ended with status $?"
[ "$(head -c 7 "$work/export.csv" 2>/dev/null)" = $'\xef\xbb\xbftime' ] ||
  fail "pomurako --export-csv export.csv did not write the CSV header into the caller's folder"
pass "pomurako --export-csv export.csv writes into the caller's folder, with no display"
stage=$work/stage-usr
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
# libzinnia0: the handwriting recogniser, found by shlibdeps as the others.
for dep in fonts-ipafont-gothic qt6-translations-l10n libqt6widgets6 libqt6multimedia6 libsqlite3-0 libzinnia0; do
  grep -qE "(^|, )$dep( |,|$)" <<<"$depends" || fail "the package does not depend on $dep (Depends: $depends)"
done
pass "Depends: $depends"

dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./||' | sort >"$work/contents"
while read -r f; do
  grep -qxF "$f" "$work/contents" || fail "the package lacks /$f"
done < <(expected_files)
dpkg-deb -x "$deb" "$work/unpacked"
if command -v file >/dev/null && file -b "$work/unpacked/usr/libexec/pomurako" | grep -q 'not stripped'; then
  fail "the packaged program is not stripped"
fi
pass "the package holds every file, the program stripped"

lintian_status=0
lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || lintian_status=$?
grep -v 'running with root privileges' "$work/lintian.log" || true
[ "$lintian_status" -eq 0 ] || fail "lintian reports errors"
pass "lintian: no errors"

# --- 3. start from anywhere; install, run, remove (root only) -----------------

for tool in Xvfb xdotool import convert compare; do
  command -v "$tool" >/dev/null || fail "$tool is not installed"
done

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; }
  sleep 0.05
done
[ -s "$work/display" ] || fail "Xvfb gave no display number"
export DISPLAY=":$(head -n1 "$work/display")"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
echo "Xvfb on $DISPLAY"

program_failed() {
  echo "--- program output" >&2
  tail -n 30 "$work/program.log" >&2 || true
  fail "$*"
}

# Prints the digit 0..9 whose picture in DATA_DIR matches the screen's
# 41x35 area at X,Y exactly, if any.
shown_digit() {
  local data_dir=$1 x=$2 y=$3 d
  convert "$work/screen.png" -crop "41x35+$x+$y" +repage "$work/ones.ppm"
  for d in 0 1 2 3 4 5 6 7 8 9; do
    if [ "$(compare -metric AE "$work/ones.ppm" "$data_dir/n$d.bmp" null: 2>&1)" = 0 ]; then
      echo "$d"
      return 0
    fi
  done
}

# Whether the screen's 81x81 area at X,Y is exactly FILE.
shows_picture() {
  convert "$work/screen.png" -crop "81x81+$2+$3" +repage "$work/frame.ppm"
  [ "$(compare -metric AE "$work/frame.ppm" "$1" null: 2>&1)" = 0 ]
}

# start_and_check WHAT DATA_DIR COMMAND...: runs COMMAND from /, presses
# はじめる, and wants the first problem drawn with DATA_DIR's mascot and digit
# pictures and no error box.
start_and_check() {
  local what=$1 data_dir=$2
  shift 2
  (cd / && exec "$@") >"$work/program.log" 2>&1 &
  app_pid=$!

  local title_regex="^${title//./\\.}\$" wid
  wid=$(timeout 20 xdotool search --sync --onlyvisible --name "$title_regex" 2>/dev/null | head -n1) || true
  [ -n "$wid" ] || program_failed "$what: no window titled '$title' within 20 s"

  # No window manager: the window's position is its client area's position.
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  local panel_x=199 panel_y=8                                          # Panel1 in the client area
  local start_x=$((panel_x + 352 + 48)) start_y=$((panel_y + 280 + 40))  # centre of はじめる (97x79)
  local digit_x=$((X + panel_x + 262)) digit_y=$((Y + panel_y + 157))    # upper ones place, 41x35
  local mascot_x=$((X + panel_x + 360)) mascot_y=$((Y + panel_y + 8))    # Image10, 81x81

  xdotool mousemove --window "$wid" "$start_x" "$start_y" click 1
  local digit= mascot=no
  for _ in $(seq 50); do
    if import -window root "$work/screen.png" 2>/dev/null; then
      digit=$(shown_digit "$data_dir" "$digit_x" "$digit_y")
      shows_picture "$data_dir/mascot.bmp" "$mascot_x" "$mascot_y" && mascot=yes
      [ -n "$digit" ] && [ "$mascot" = yes ] && break
    fi
    kill -0 "$app_pid" 2>/dev/null || program_failed "$what: the program ended after the click"
    sleep 0.1
  done
  if [ -z "$digit" ] || [ "$mascot" != yes ]; then
    cp "$work/screen.png" "$build_dir/package/test_package-screen.png" 2>/dev/null || true
    program_failed "$what: after clicking はじめる the mascot frame shows $data_dir/mascot.bmp: $mascot;" \
      "the upper ones place shows digit '${digit:-none}' (screen kept in $build_dir/package/test_package-screen.png)"
  fi
  # The error box is captioned with the bare application title.
  if xdotool search --onlyvisible --name '^ぽむらこ$' >/dev/null 2>&1; then
    program_failed "$what: an error box is shown"
  fi
  pass "$what: from / the first problem shows the installed mascot.bmp and n$digit.bmp, no error box"
  stop_process "$app_pid"; app_pid=
}

start_and_check "cmake --install --prefix /usr/local, launcher run by path" \
  "$work/stage-local/usr/local/share/pomurako" "$work/stage-local/usr/local/bin/pomurako"

if [ "$(id -u)" -ne 0 ]; then
  echo "SKIPPED: installing the package needs root (run as root to check install, start and removal)"
  echo "package checks passed in $((SECONDS - started)) s"
  exit 0
fi
command -v apt-get >/dev/null || fail "apt-get is not installed"
export DEBIAN_FRONTEND=noninteractive

if dpkg-query -W -f='${Status}' pomurako 2>/dev/null | grep -q 'installed\|config-files'; then
  echo "note: pomurako was installed before the test; purging it first"
  apt-get remove --purge -y -q -o DPkg::Lock::Timeout=600 pomurako >/dev/null
fi

# Everything besides the package itself must already be installed: no network.
apt-get install -s --no-install-recommends "$deb" >"$work/simulate.log" 2>&1 ||
  { cat "$work/simulate.log"; fail "apt-get cannot resolve the package's dependencies"; }
extra=$(awk '$1 == "Inst" && $2 != "pomurako" { print $2 }' "$work/simulate.log" | xargs)
[ -z "$extra" ] || fail "dependencies not installed (install them first): $extra"

installed_by_us=1
apt-get install -y -q -o DPkg::Lock::Timeout=600 --no-install-recommends "$deb" >"$work/apt-install.log" 2>&1 ||
  { tail -n 20 "$work/apt-install.log"; fail "apt-get install $(basename "$deb")"; }
dpkg-query -W -f='${Status}' pomurako | grep -q 'install ok installed' || fail "pomurako is not installed after apt-get install"
while read -r f; do
  [ -f "/$f" ] || fail "/$f is missing after apt-get install"
done < <(expected_files)
[ -x /usr/bin/pomurako ] || fail "/usr/bin/pomurako is not executable"
pass "apt-get install $(basename "$deb"), all files in place"

# As a desktop starts it: the installed entry's Exec=, in whatever folder.
installed_entry=/usr/share/applications/$app_id.desktop
exec_line=$(desktop_key "$installed_entry" Exec)
[ -n "$exec_line" ] || fail "the installed desktop entry lacks Exec="
read -r -a exec_argv <<<"${exec_line//%[fFuUick]/}"
start_and_check "desktop entry Exec=$exec_line" /usr/share/pomurako "${exec_argv[@]}"

# As typed in a terminal: the command found on PATH.
found=$(command -v pomurako) || fail "pomurako is not found on PATH ($PATH)"
[ "$found" = /usr/bin/pomurako ] || fail "pomurako on PATH is $found, not the installed /usr/bin/pomurako"
start_and_check "'pomurako' typed in a terminal" /usr/share/pomurako pomurako

stop_process "$xvfb_pid"; xvfb_pid=

# Purge, then nothing the package brought may stay behind.
dpkg -L pomurako | grep -vxF '/.' >"$work/owned"
apt-get remove --purge -y -q -o DPkg::Lock::Timeout=600 pomurako >"$work/apt-remove.log" 2>&1 ||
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
