#!/usr/bin/env bash
# Start-up cost of the program next to a minimal Qt Widgets window, both on
# a private Xvfb without window manager, at 100 % and then magnified to 200 %
# (QT_SCALE_FACTOR=2, on a screen large enough for the magnified window):
#   bench/startup.sh [BUILD_DIR] [RUNS]     (defaults: build, 10)
#
# Per run, from exec:
#   painted   time until the window's pixels first equal its final frame.
#             A probe reads the window with XGetImage in a tight loop and
#             stamps every frame; the final frame is the one that then stays
#             unchanged for 1.5 s, and "painted" is the stamp of the first
#             frame of that final stretch (so a half-drawn or re-drawn window
#             does not count). The loop period is printed as the resolution.
#   mapped    time until the window is viewable (for reference).
#   peak RSS  VmHWM from /proc just before the process is ended.
#   idle CPU  utime+stime over 3 s after painting, nothing polling it.
# The two programs alternate, each round in the opposite order. Prints
# medians and the ratios program/minimal for each factor; asserts nothing.
set -euo pipefail

build_dir=${1:-build}
runs=${2:-10}
bin_dir=$(cd "$build_dir/bin" && pwd)
[ -x "$bin_dir/pomurako" ] || { echo "no program at $bin_dir/pomurako; build first" >&2; exit 1; }
for tool in Xvfb g++ pkg-config python3; do
  command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# The yardstick: a bare window of the same size with a caption and one label.
cat >"$work/minimal.cpp" <<'EOF'
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("minimal"));
    window.resize(707, 582);
    QLabel label(QStringLiteral("こたえをいれてください"), &window);
    label.move(20, 20);
    window.show();
    return app.exec();
}
EOF
echo "compiling the minimal window..."
# shellcheck disable=SC2046
g++ -std=c++20 -O2 -fPIC "$work/minimal.cpp" -o "$work/minimal" $(pkg-config --cflags --libs Qt6Widgets)

cat >"$work/probe.py" <<'EOF'
import ctypes
import ctypes.util
import os
import statistics
import subprocess
import sys
import time

X = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
Window = ctypes.c_ulong


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", Window), ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
                ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
                ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


class XImageHead(ctypes.Structure):  # the leading fields of XImage
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


X.XOpenDisplay.restype = ctypes.c_void_p
X.XOpenDisplay.argtypes = [ctypes.c_char_p]
X.XDefaultRootWindow.restype = Window
X.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
X.XInternAtom.restype = ctypes.c_ulong
X.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
X.XQueryTree.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(Window), ctypes.POINTER(Window),
                         ctypes.POINTER(ctypes.POINTER(Window)), ctypes.POINTER(ctypes.c_uint)]
X.XGetWindowProperty.argtypes = [ctypes.c_void_p, Window, ctypes.c_ulong, ctypes.c_long, ctypes.c_long,
                                 ctypes.c_int, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                 ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
                                 ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
X.XGetWindowAttributes.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(XWindowAttributes)]
X.XGetImage.restype = ctypes.POINTER(XImageHead)
X.XGetImage.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                        ctypes.c_ulong, ctypes.c_int]
X.XDestroyImage.argtypes = [ctypes.POINTER(XImageHead)]
X.XFree.argtypes = [ctypes.c_void_p]
X.XWarpPointer.argtypes = [ctypes.c_void_p, Window, Window, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                           ctypes.c_uint, ctypes.c_int, ctypes.c_int]
X.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]

# Windows come and go under the probe; their errors are expected.
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)
X.XSetErrorHandler(ERROR_HANDLER)

dpy = X.XOpenDisplay(None)
if not dpy:
    sys.exit("cannot open the display")
root = X.XDefaultRootWindow(dpy)
NET_WM_PID = X.XInternAtom(dpy, b"_NET_WM_PID", 0)
CARDINAL = 6
IS_VIEWABLE = 2
Z_PIXMAP = 2
SIZE = (int(sys.argv[5]), int(sys.argv[6]))  # the window's client area in device pixels
SETTLE = 1.5
IDLE = 3.0
TICK = os.sysconf("SC_CLK_TCK")

X.XDisplayWidth.argtypes = X.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]

# Keep the pointer off the windows: no hover effects.
X.XWarpPointer(dpy, 0, root, 0, 0, 0, 0, X.XDisplayWidth(dpy, 0) - 4, X.XDisplayHeight(dpy, 0) - 8)
X.XSync(dpy, 0)


def window_pid(w):
    kind, fmt, n, after, prop = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
    if X.XGetWindowProperty(dpy, w, NET_WM_PID, 0, 1, 0, CARDINAL, ctypes.byref(kind), ctypes.byref(fmt),
                            ctypes.byref(n), ctypes.byref(after), ctypes.byref(prop)) != 0:
        return None
    pid = ctypes.cast(prop, ctypes.POINTER(ctypes.c_ulong))[0] if prop.value and n.value == 1 else None
    if prop.value:
        X.XFree(prop)
    return pid


def find_window(pid):
    r, p, kids, n = Window(), Window(), ctypes.POINTER(Window)(), ctypes.c_uint()
    if not X.XQueryTree(dpy, root, ctypes.byref(r), ctypes.byref(p), ctypes.byref(kids), ctypes.byref(n)):
        return None
    found = None
    for i in range(n.value):
        w = kids[i]
        attrs = XWindowAttributes()
        if not X.XGetWindowAttributes(dpy, w, ctypes.byref(attrs)):
            continue
        if attrs.map_state == IS_VIEWABLE and (attrs.width, attrs.height) == SIZE and window_pid(w) == pid:
            found = w
            break
    if kids:
        X.XFree(kids)
    return found


def grab(w):
    img = X.XGetImage(dpy, w, 0, 0, SIZE[0], SIZE[1], 0xFFFFFFFF, Z_PIXMAP)
    if not img:
        return None
    head = img.contents
    data = ctypes.string_at(head.data, head.bytes_per_line * head.height)
    X.XDestroyImage(img)
    return data


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime, stime


def peak_rss_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return None


def measure(command, cwd):
    start = time.monotonic()
    proc = subprocess.Popen(command, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        w, mapped = None, None
        frames = []  # (stamp, pixels) whenever the pixels changed
        last_change = None
        periods = []
        deadline = start + 20
        while time.monotonic() < deadline:
            if w is None:
                w = find_window(proc.pid)
                if w is None:
                    if proc.poll() is not None:
                        raise RuntimeError(f"{command[0]} exited with {proc.returncode}")
                    time.sleep(0.0005)
                    continue
                mapped = time.monotonic() - start
            before = time.monotonic()
            pixels = grab(w)
            now = time.monotonic()
            periods.append(now - before)
            if pixels is None:
                continue
            if not frames or pixels != frames[-1][1]:
                frames.append((now - start, pixels))
                last_change = now
            elif now - last_change >= SETTLE:
                break
            time.sleep(0.001)  # leave the CPU to the program between reads
        else:
            raise RuntimeError(f"{command[0]}: window never settled")
        painted = frames[-1][0]
        ticks = cpu_ticks(proc.pid)
        time.sleep(IDLE)
        idle_ms = (cpu_ticks(proc.pid) - ticks) * 1000.0 / TICK
        return {"painted": painted, "mapped": mapped, "rss": peak_rss_kb(proc.pid), "idle": idle_ms,
                "frames": len(frames), "period": statistics.median(periods)}
    finally:
        proc.terminate()
        try:
            proc.wait(5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


def main():
    program, minimal, bin_dir, runs = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
    subjects = {"program": ([program], bin_dir), "minimal": ([minimal], bin_dir)}
    results = {name: [] for name in subjects}
    for name in subjects:  # warm the caches; not counted
        measure(*subjects[name])
    for i in range(runs):
        order = list(subjects) if i % 2 == 0 else list(reversed(subjects))
        for name in order:
            r = measure(*subjects[name])
            results[name].append(r)
            print(f"run {i + 1:2d} {name:8s} painted {r['painted'] * 1000:7.1f} ms  mapped {r['mapped'] * 1000:7.1f} ms"
                  f"  frames {r['frames']}  peak RSS {r['rss'] / 1024:6.1f} MB  idle CPU {r['idle']:5.1f} ms"
                  f"  probe period {r['period'] * 1000:.1f} ms", flush=True)

    def med(name, key):
        return statistics.median(r[key] for r in results[name])

    print()
    print(f"medians over {runs} runs each, window {SIZE[0]}x{SIZE[1]}")
    print(f"                                program     minimal     ratio / diff")
    p, m = med("program", "painted") * 1000, med("minimal", "painted") * 1000
    print(f"  painted (ms)                  {p:9.1f}   {m:9.1f}     {p / m:.2f}x   (target <= 1.30x)")
    p, m = med("program", "mapped") * 1000, med("minimal", "mapped") * 1000
    print(f"  mapped (ms)                   {p:9.1f}   {m:9.1f}     {p / m:.2f}x")
    p, m = med("program", "rss") / 1024, med("minimal", "rss") / 1024
    print(f"  peak RSS (MB)                 {p:9.1f}   {m:9.1f}     {p - m:+.1f} MB  (target <= +10 MB)")
    p, m = med("program", "idle"), med("minimal", "idle")
    worst = max(r["idle"] for r in results["program"])
    print(f"  CPU over {IDLE:.0f} s idle (ms)        {p:9.1f}   {m:9.1f}     worst program run {worst:.1f} ms (target 0)")
    print(f"  probe period (ms)             {med('program', 'period') * 1000:9.1f}   {med('minimal', 'period') * 1000:9.1f}")


main()
EOF

start_xvfb() {  # WIDTHxHEIGHT
  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 1; }
    sleep 0.05
  done
  display=$(head -n1 "$work/display")
  export DISPLAY=":$display"
}
stop_xvfb() {
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=
}

unset QT_QPA_PLATFORM WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING
start_xvfb 1024x768
echo
echo "== 100 %: Xvfb 1024x768 on $DISPLAY; $runs runs each, interleaved, after one warm-up run each"
python3 "$work/probe.py" "$bin_dir/pomurako" "$work/minimal" "$bin_dir" "$runs" 707 582
stop_xvfb

start_xvfb 2560x1600
echo
echo "== 200 % (QT_SCALE_FACTOR=2): Xvfb 2560x1600 on $DISPLAY; $runs runs each, interleaved, after one warm-up run each"
QT_SCALE_FACTOR=2 python3 "$work/probe.py" "$bin_dir/pomurako" "$work/minimal" "$bin_dir" "$runs" 1414 1164
