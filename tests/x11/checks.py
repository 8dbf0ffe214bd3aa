#!/usr/bin/env python3
"""Checks of the practice window on a real X server, run by run_all.sh.

Drives the program with xdotool and compares screenshots pixel for pixel:
digit places against the program's own digit pictures, and squares against
other squares that got the same digit another way. Standard library only;
ImageMagick turns pictures and screenshots into PPM.
"""
import argparse
import os
import re
import subprocess
import sys
import time

CAPTION = "ぽむらこ\u3000Ver.2.00"
CLIENT_SIZE = (707, 582)

# Panels' places in the window's client area.
PANEL1 = (199, 8)
PANEL2 = (8, 416)
PANEL3 = (31, 509)
PANEL4 = (6, 6)

DIGIT_SIZE = (41, 35)
# Places 1..4 (thousands to ones), inside Panel1.
UPPER = [(70, 157), (135, 157), (197, 157), (262, 157)]
LOWER = [(70, 222), (135, 224), (198, 224), (262, 224)]
SIGN = (0, 222)
MASCOT = (360, 8, 81, 81)
# Answer squares inside Panel1: left, top, width, height.
SQUARES = {9: (70, 308, 59, 61), 10: (135, 308, 58, 61), 11: (199, 308, 59, 61), 12: (264, 308, 57, 61)}
BIG_BUTTON = (352, 280, 97, 79)
# Tiles inside Panel2: left and width; all at top 6, 51 high.
TILES = {"0": (8, 49), "1": (70, 51), "2": (134, 51), "3": (199, 51), "4": (261, 49), "5": (325, 50),
         "6": (387, 51), "7": (444, 52), "8": (502, 51), "9": (559, 50), "/": (623, 49)}
RESTART_BUTTON = (327, 8, 115, 49)  # in Panel3
RADIO_GROUP1 = (10, 6, 167, 163)  # in Panel4, five items in one column
RANGE_ITEMS = 5

# Bare backgrounds, in client coordinates.
PANEL2_BARE = (PANEL2[0] + 63, PANEL2[1] + 30)  # between the "０" and "１" tiles
WINDOW_BARE = (3, 400)
PANEL1_BARE = (PANEL1[0] + 10, PANEL1[1] + 100)

# The part of a square that holds its text, the same offsets in every square:
# inside the frame, and short of the right edge of the narrowest square.
GLYPH_AREA = (3, 3, 48, 55)


def in_panel(panel, x, y):
    return panel[0] + x, panel[1] + y


def centre(panel, rect):
    x, y, w, h = rect
    return panel[0] + x + w // 2, panel[1] + y + h // 2


def tile_centre(tile):
    left, width = TILES[tile]
    return in_panel(PANEL2, left + width // 2, 6 + 51 // 2)


def square_rect(k):
    x, y, w, h = SQUARES[k]
    return PANEL1[0] + x, PANEL1[1] + y, w, h


# ---------------------------------------------------------------- pictures

class Picture:
    """RGB pixels, 3 bytes each, rows top to bottom."""

    def __init__(self, width, height, data):
        self.width, self.height, self.data = width, height, data

    def crop(self, x, y, w, h):
        if x < 0 or y < 0 or x + w > self.width or y + h > self.height:
            raise ValueError(f"crop {w}x{h}+{x}+{y} outside {self.width}x{self.height}")
        row = self.width * 3
        return b"".join(self.data[(y + r) * row + x * 3:(y + r) * row + (x + w) * 3] for r in range(h))

    def whole(self):
        return self.crop(0, 0, self.width, self.height)


def parse_ppm(blob):
    fields, pos = [], 0
    while len(fields) < 4:
        while blob[pos:pos + 1].isspace():
            pos += 1
        if blob[pos:pos + 1] == b"#":
            pos = blob.index(b"\n", pos)
            continue
        end = pos
        while not blob[end:end + 1].isspace():
            end += 1
        fields.append(blob[pos:end])
        pos = end
    magic, width, height, maxval = fields[0], int(fields[1]), int(fields[2]), int(fields[3])
    if magic != b"P6" or maxval != 255:
        raise ValueError(f"unexpected PPM header {fields}")
    pos += 1
    return Picture(width, height, blob[pos:pos + width * height * 3])


def load_picture(path):
    out = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True, capture_output=True).stdout
    return parse_ppm(out)


def write_png(path, width, height, data):
    header = f"P6\n{width} {height}\n255\n".encode()
    subprocess.run(["convert", "ppm:-", path], input=header + data, check=True)


def magnify(pixels, width, height, n):
    """Every pixel as an n x n block."""
    out = bytearray()
    for y in range(height):
        row = pixels[y * width * 3:(y + 1) * width * 3]
        out += b"".join(row[x * 3:x * 3 + 3] * n for x in range(width)) * n
    return bytes(out)


def resample(pixels, width, height, factor, out_width, out_height):
    """The pixel under the centre of each pixel of a picture magnified by factor."""
    out = bytearray()
    for y in range(out_height):
        sy = min(int((y + 0.5) / factor), height - 1)
        for x in range(out_width):
            sx = min(int((x + 0.5) / factor), width - 1)
            i = (sy * width + sx) * 3
            out += pixels[i:i + 3]
    return bytes(out)


def mean_difference(a, b):
    return sum(abs(x - y) for x, y in zip(a, b)) / len(a)


def cell_grays(picture, left, top, rect, factor, cell=4):
    """Mean grey of each cell x cell square of a logical rectangle, on a
    picture of the window at left, top magnified by factor."""
    x, y, w, h = rect
    grays = []
    for cy in range(y, y + h - cell + 1, cell):
        for cx in range(x, x + w - cell + 1, cell):
            x0, x1 = left + int(cx * factor + 0.5), left + int((cx + cell) * factor + 0.5)
            y0, y1 = top + int(cy * factor + 0.5), top + int((cy + cell) * factor + 0.5)
            row = picture.width * 3
            total = sum(sum(picture.data[r * row + x0 * 3:r * row + x1 * 3]) for r in range(y0, y1))
            grays.append(total / ((x1 - x0) * (y1 - y0) * 3))
    return grays


def blocks(pixels, width, height):
    """(non-uniform, inked) counts of the 2x2 blocks on even coordinates;
    a block is inked if any of its pixels is darker than the background."""
    non_uniform = inked = 0
    row = width * 3
    for y in range(0, height - 1, 2):
        for x in range(0, width - 1, 2):
            quad = [pixels[(y + dy) * row + (x + dx) * 3:(y + dy) * row + (x + dx) * 3 + 3]
                    for dy in (0, 1) for dx in (0, 1)]
            if any(sum(q) < 600 for q in quad):
                inked += 1
                if len(set(quad)) > 1:
                    non_uniform += 1
    return non_uniform, inked


# ---------------------------------------------------------------- X

def run(*args, timeout=10):
    return subprocess.run([str(a) for a in args], check=True, capture_output=True, timeout=timeout).stdout.decode()


def xdo(*args):
    run("xdotool", *args)


def screenshot():
    return parse_ppm(subprocess.run(["import", "-silent", "-window", "root", "-depth", "8", "ppm:-"],
                                    check=True, capture_output=True, timeout=10).stdout)


def viewable_top_windows():
    tree = run("xwininfo", "-root", "-children")
    ids = re.findall(r"^\s+(0x[0-9a-fA-F]+)\s", tree, re.M)
    shown = []
    for wid in ids:
        try:
            info = run("xwininfo", "-id", wid)
        except subprocess.CalledProcessError:
            continue  # gone meanwhile
        if "Map State: IsViewable" in info:
            shown.append(wid)
    return shown


class Window:
    def __init__(self, wid):
        self.wid = wid
        info = run("xwininfo", "-id", wid)

        def field(name):
            return int(re.search(rf"^\s*{name}:\s*(-?\d+)", info, re.M).group(1))
        self.x, self.y = field("Absolute upper-left X"), field("Absolute upper-left Y")
        self.width, self.height = field("Width"), field("Height")

    def screen(self, point):
        return self.x + point[0], self.y + point[1]

    def move(self, point, dx=0, dy=0):
        x, y = self.screen(point)
        return ["mousemove", x + dx, y + dy, "sleep", "0.06"]

    def client(self, shot):
        return shot.crop(self.x, self.y, self.width, self.height)


# ---------------------------------------------------------------- checks

class Run:
    def __init__(self, args):
        self.bin, self.pid, self.shots = args.bin, args.pid, args.shots
        self.failures = 0
        self.digits = [load_picture(os.path.join(self.bin, f"n{d}.bmp")).whole() for d in range(10)]
        self.struck = [load_picture(os.path.join(self.bin, f"b{d}.bmp")).whole() for d in range(10)]
        for d, pic in enumerate(self.digits + self.struck):
            if len(pic) != DIGIT_SIZE[0] * DIGIT_SIZE[1] * 3:
                raise SystemExit(f"FAIL: digit picture {d} is not {DIGIT_SIZE[0]}x{DIGIT_SIZE[1]}")
        self.plus = load_picture(os.path.join(self.bin, "plus.bmp")).whole()
        self.mascot = load_picture(os.path.join(self.bin, "mascot.bmp")).whole()
        self.win = None

    def result(self, name, ok, detail=""):
        print(f"{'PASS' if ok else 'FAIL'}: {name}" + (f" ({detail})" if detail else ""), flush=True)
        if not ok:
            self.failures += 1
        return ok

    def save(self, shot, name):
        w = self.win
        write_png(os.path.join(self.shots, name), w.width, w.height, w.client(shot))

    def program_alive(self):
        try:
            os.kill(self.pid, 0)
            return True
        except ProcessLookupError:
            return False

    # What is on the screen, in the window's coordinates.
    def place(self, shot, panel_place, size=DIGIT_SIZE):
        x, y = self.win.screen(in_panel(PANEL1, *panel_place))
        return shot.crop(x, y, *size)

    def digit_at(self, shot, panel_place):
        pixels = self.place(shot, panel_place)
        return self.digits.index(pixels) if pixels in self.digits else None

    def struck_at(self, shot, panel_place):
        pixels = self.place(shot, panel_place)
        return self.struck.index(pixels) if pixels in self.struck else None

    def glyph(self, shot, k):
        x, y, _, _ = square_rect(k)
        gx, gy, gw, gh = GLYPH_AREA
        sx, sy = self.win.screen((x + gx, y + gy))
        return shot.crop(sx, sy, gw, gh)

    def inside(self, shot, k):
        """Everything within a square's frame, where a caret would show."""
        x, y, w, h = square_rect(k)
        sx, sy = self.win.screen((x + 3, y + 3))
        return shot.crop(sx, sy, w - 6, h - 6)

    def glyph_shift(self, shot, a, b):
        """How far square b's glyph sits right of square a's, if it is the same glyph."""
        gx, gy, gw, gh = GLYPH_AREA
        for dx in range(-4, 5):
            crops = []
            for k, shift in ((a, 0), (b, dx)):
                x, y, _, _ = square_rect(k)
                sx, sy = self.win.screen((x + gx + 4 + shift, y + gy))
                crops.append(shot.crop(sx, sy, gw - 8, gh))
            if crops[0] == crops[1]:
                return dx
        return None

    def explain_mismatch(self, shot, a, b):
        dx = self.glyph_shift(shot, a, b)
        if dx is None:
            return f"different glyphs in Edit{a} and Edit{b}"
        wa, wb = SQUARES[a][2], SQUARES[b][2]
        side = "right" if dx > 0 else "left"
        return (f"same glyph, but {abs(dx)} px further {side} in Edit{b} ({wb} wide) than in Edit{a} ({wa} wide): "
                "the text is not held at the left edge")

    def wait_for(self, condition, timeout=4.0):
        """Screenshots until condition(shot) is true; returns (shot, satisfied)."""
        deadline = time.monotonic() + timeout
        while True:
            shot = screenshot()
            if condition(shot):
                return shot, True
            if time.monotonic() > deadline:
                return shot, False
            time.sleep(0.05)

    def settle(self, timeout=5.0):
        """Waits until two screenshots in a row show the same window."""
        previous = None
        deadline = time.monotonic() + timeout
        while True:
            shot = screenshot()
            pixels = self.win.client(shot)
            if pixels == previous or time.monotonic() > deadline:
                return shot
            previous = pixels
            time.sleep(0.1)

    def carry(self, tile, path, release_at, then=(3, 2)):
        """Presses a tile, moves over the given points with the button held,
        releases over release_at, and moves a few pixels from there."""
        steps = self.win.move(tile_centre(tile)) + ["mousedown", 1, "sleep", "0.08"]
        for point in path:
            steps += self.win.move(point)
        steps += self.win.move(release_at) + ["mouseup", 1, "sleep", "0.08"]
        steps += self.win.move(release_at, *then)
        xdo(*steps)

    # a
    def check_window(self):
        try:
            found = run("xdotool", "search", "--sync", "--onlyvisible", "--name", r"Ver\.2\.00", timeout=20).split()
        except subprocess.TimeoutExpired:
            found = []
        if not self.result("a: the practice window appears", bool(found),
                           "" if found else "no window named ...Ver.2.00 within 20 s"):
            return False
        self.win = Window(found[0])
        name = run("xdotool", "getwindowname", self.win.wid).rstrip("\n")
        self.result("a: caption", name == CAPTION, repr(name))
        size = (self.win.width, self.win.height)
        self.result("a: client size 707x582", size == CLIENT_SIZE, f"{size[0]}x{size[1]}")
        # No window manager: give the window the keyboard focus as a desktop would.
        xdo("windowfocus", self.win.wid)
        self.save(self.settle(), "a-start.png")
        return True

    # b
    def check_first_problem(self):
        before = self.settle()
        xdo(*self.win.move(centre(PANEL1, BIG_BUTTON)), "click", 1)
        shot, posed = self.wait_for(lambda s: self.digit_at(s, UPPER[3]) is not None
                                    and self.digit_at(s, LOWER[3]) is not None)
        shot = self.settle() if posed else shot
        self.save(shot, "b-posed.png")
        upper = [self.digit_at(shot, p) for p in UPPER]
        lower = [self.digit_at(shot, p) for p in LOWER]
        self.result("b: upper and lower ones digits are digit pictures", posed,
                    f"upper {upper}, lower {lower}")
        stray = [f"upper {k + 1}" for k in range(3) if upper[k] is not None or self.struck_at(shot, UPPER[k]) is not None]
        stray += [f"lower {k + 1}" for k in range(3) if lower[k] is not None]
        self.result("b: no digit picture in the places not used", not stray, ", ".join(stray))
        if posed:
            self.result("b: sum within 10", upper[3] + lower[3] <= 10, f"{upper[3]} + {lower[3]}")
        self.result("b: plus sign shown", self.place(shot, SIGN) == self.plus)
        self.result("b: mascot shown", self.place(shot, MASCOT[:2], MASCOT[2:]) == self.mascot)
        self.result("b: window changed from start-up", self.win.client(before) != self.win.client(shot))
        return posed

    # c
    def check_carry(self):
        empty = self.settle()
        empty12 = self.glyph(empty, 12)
        xdo(*self.win.move(centre(PANEL1, SQUARES[11])), "click", "--repeat", 8, "--delay", 120, 1)
        time.sleep(0.2)
        self.carry("7", [PANEL2_BARE, WINDOW_BARE, PANEL1_BARE], centre(PANEL1, SQUARES[12]))
        shot, changed = self.wait_for(lambda s: self.glyph(s, 12) != empty12)
        if not self.result("c: tile dropped on the ones square after crossing backgrounds", changed):
            self.save(shot, "c-carried.png")
            return
        # A caret would blink: three screenshots over more than a blink period
        # must agree, and agree with each other square for square.
        shots = [shot]
        for _ in range(2):
            time.sleep(0.55)
            shots.append(screenshot())
        self.save(shots[-1], "c-carried.png")
        steady = all(self.inside(s, k) == self.inside(shots[0], k) for s in shots for k in (11, 12))
        self.result("c: no caret in the squares after the carry", steady)
        same = all(self.glyph(s, 11) == self.glyph(s, 12) for s in shots)
        self.result("c: tile \"７\" shows the glyph of eight left clicks", same,
                    "" if same else self.explain_mismatch(shots[-1], 11, 12))

    # d
    def check_cancel(self):
        before = self.settle()
        self.carry("9", [PANEL2_BARE], WINDOW_BARE)
        xdo(*self.win.move(centre(PANEL1, SQUARES[9])), *self.win.move(centre(PANEL1, SQUARES[9]), 4, 3))
        time.sleep(0.3)
        shot = self.settle()
        self.save(shot, "d-cancelled.png")
        self.result("d: tile released over the background is not dropped later",
                    self.glyph(shot, 9) == self.glyph(before, 9) and self.glyph(shot, 12) == self.glyph(before, 12))

    # f
    def check_right_click(self):
        before = self.settle()
        self.carry("9", [PANEL2_BARE], centre(PANEL1, SQUARES[9]))
        shot, dropped = self.wait_for(lambda s: self.glyph(s, 9) != self.glyph(before, 9))
        if not self.result("f: tile \"９\" dropped on the thousands square", dropped):
            return
        windows = viewable_top_windows()
        xdo(*self.win.move(centre(PANEL1, SQUARES[10])), "click", 3)
        # The square took the focus, so its caret blinks: wait for a frame where it is off.
        shot, nine = self.wait_for(lambda s: self.glyph(s, 10) == self.glyph(s, 9), timeout=2.5)
        self.save(shot, "f-right-click.png")
        self.result("f: right click on an empty square shows \"９\"", nine,
                    "" if nine else self.explain_mismatch(shot, 9, 10))
        # The clicked square has the focus: its caret should blink, which shows
        # that the caret check of c can see a caret at all.
        frames = [self.inside(screenshot(), 10)]
        for _ in range(4):
            time.sleep(0.3)
            frames.append(self.inside(screenshot(), 10))
        print(f"INFO: caret seen blinking in the right-clicked square: {'yes' if len(set(frames)) > 1 else 'no'}")
        after = viewable_top_windows()
        self.result("f: no popup after the right click", after == windows,
                    f"{len(windows)} windows shown before, {len(after)} after")

    # e
    def check_strike(self):
        gx, gy, gw, gh = RADIO_GROUP1
        caption = 16
        item_height = (gh - caption - 5) / RANGE_ITEMS
        last_item = in_panel(PANEL4, gx + 50, gy + caption + int((RANGE_ITEMS - 0.5) * item_height))
        xdo(*self.win.move(last_item), "click", 1)
        shot, tens = None, None
        for _ in range(5):  # a restart poses anew; the upper number rarely lacks tens
            before = self.settle()
            xdo(*self.win.move(centre(PANEL3, RESTART_BUTTON)), "click", 1, *self.win.move(PANEL2_BARE))
            shot, _ = self.wait_for(lambda s: self.win.client(s) != self.win.client(before)
                                    and self.digit_at(s, UPPER[3]) is not None)
            shot = self.settle()
            tens = self.digit_at(shot, UPPER[2])
            if tens is not None:
                break
        self.save(shot, "e-posed.png")
        if not self.result("e: a problem with an upper tens digit is posed", tens is not None):
            return
        others = {k: self.digit_at(shot, UPPER[k]) for k in (0, 1, 3)}
        image3 = in_panel(PANEL1, UPPER[2][0] + DIGIT_SIZE[0] // 2, UPPER[2][1] + DIGIT_SIZE[1] // 2)
        self.carry("/", [PANEL2_BARE, WINDOW_BARE, PANEL1_BARE], image3, then=(1, 0))
        shot, struck = self.wait_for(lambda s: self.struck_at(s, UPPER[2]) == tens)
        self.save(shot, "e-struck.png")
        self.result(f"e: slash tile strikes the upper tens digit ({tens} shows b{tens}.bmp)", struck,
                    "" if struck else f"place holds plain {self.digit_at(shot, UPPER[2])}")
        # Further movements over the digit after the drop toggle nothing.
        xdo(*self.win.move(image3, 3, 1), *self.win.move(image3, 5, 2))
        time.sleep(0.3)
        shot = self.settle()
        self.result("e: one carry strikes once", self.struck_at(shot, UPPER[2]) == tens)
        now = {k: self.digit_at(shot, UPPER[k]) for k in (0, 1, 3)}
        self.result("e: the other upper digits stay plain", now == others, f"{others} -> {now}")


# ---------------------------------------------------------------- magnified

PANELS = {"Panel1": PANEL1 + (473, 385), "Panel2": PANEL2 + (691, 78), "Panel3": PANEL3 + (649, 65),
          "Panel4": PANEL4 + (187, 387)}
LABEL3 = (269, 399, 268, 13)  # in the window
ANSWER_CAPTION = "おてほん"
ANSWER_SIZE = (440, 405)
SHOW_ANSWER_BUTTON = (352, 167, 97, 51)  # in Panel1


class ScaledRun(Run):
    """The window drawn at a scale factor other than the 100 % of Run: the
    same layout in logical pixels, magnified."""

    def __init__(self, args):
        super().__init__(args)
        self.f = args.scale
        self.tag = args.tag
        self.reference = load_picture(args.reference) if os.path.exists(args.reference) else None

    def result(self, name, ok, detail=""):
        return super().result(f"{self.tag}: {name}", ok, detail)

    def scaled(self, n):
        return int(n * self.f + 0.5)

    def device(self, point):
        return self.scaled(point[0]), self.scaled(point[1])

    def move_to(self, point):
        return self.win.move(self.device(point))

    def save(self, shot, name):
        super().save(shot, f"{self.tag}-{name}")

    def check_window(self):
        try:
            found = run("xdotool", "search", "--sync", "--onlyvisible", "--name", r"Ver\.2\.00", timeout=20).split()
        except subprocess.TimeoutExpired:
            found = []
        if not self.result("the practice window appears", bool(found)):
            return False
        self.win = Window(found[0])
        want = self.device(CLIENT_SIZE)
        size = (self.win.width, self.win.height)
        self.result(f"client size {want[0]}x{want[1]} (factor {self.f:g})", size == want, f"{size[0]}x{size[1]}")
        root = Window(re.search(r"Window id: (0x[0-9a-f]+)", run("xwininfo", "-root")).group(1))
        inside = self.win.x + self.win.width <= root.width and self.win.y + self.win.height <= root.height
        self.result(f"window inside the {root.width}x{root.height} screen", inside,
                    f"{self.win.width}x{self.win.height}+{self.win.x}+{self.win.y}")
        xdo("windowfocus", self.win.wid)
        return True

    def check_magnified(self):
        """Each panel at start-up against the 100 % window, in cells of 4x4
        logical pixels: how text is rasterised changes within a cell, a
        control grown or moved (as radio buttons following the font DPI
        alone did) changes the cells themselves."""
        shot = self.settle()
        self.save(shot, "start.png")
        if not self.result("100 % screenshot to compare with", self.reference is not None):
            return
        for name, (x, y, w, h) in PANELS.items():
            want = cell_grays(self.reference, 0, 0, (x, y, w, h), 1)
            got = cell_grays(shot, self.win.x, self.win.y, (x, y, w, h), self.f)
            mean = sum(abs(a - b) for a, b in zip(want, got)) / len(want)
            self.result(f"{name} looks as at 100 %, magnified", mean < 4, f"mean cell difference {mean:.2f}")

    def check_sharp_text(self):
        """Text is drawn at the device's resolution, not as a magnified
        100 % bitmap, whose 2x2 blocks would all be uniform."""
        shot = self.settle()
        x, y, w, h = LABEL3
        sx, sy = self.win.screen(self.device((x, y)))
        pixels = shot.crop(sx, sy, self.scaled(w), self.scaled(h))
        non_uniform, inked = blocks(pixels, self.scaled(w), self.scaled(h))
        self.result("caption text drawn at device resolution", inked > 0 and non_uniform >= inked // 4,
                    f"{non_uniform} of {inked} inked 2x2 blocks not uniform")

    def place_scaled(self, shot, panel_place, size=DIGIT_SIZE):
        x, y = self.win.screen(self.device(in_panel(PANEL1, *panel_place)))
        return shot.crop(x, y, self.scaled(size[0]), self.scaled(size[1]))

    def digit_scaled(self, shot, panel_place):
        """The digit picture shown at a place, and how far off it is."""
        w, h = self.scaled(DIGIT_SIZE[0]), self.scaled(DIGIT_SIZE[1])
        best = (None, 255.0)
        # At a fractional factor the place may land half a pixel either way.
        shifts = [(0, 0)] if self.f == int(self.f) else [(dx, dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)]
        x, y = self.win.screen(self.device(in_panel(PANEL1, *panel_place)))
        for dx, dy in shifts:
            pixels = shot.crop(x + dx, y + dy, w, h)
            for d, digit in enumerate(self.magnified_digits):
                if pixels == digit:
                    return d, 0.0
                if self.f != int(self.f):
                    diff = mean_difference(pixels, digit)
                    if diff < best[1]:
                        best = (d, diff)
        return best if best[1] < 12 else (None, best[1])

    def check_pictures(self):
        w, h = self.scaled(DIGIT_SIZE[0]), self.scaled(DIGIT_SIZE[1])
        whole = self.f == int(self.f)
        if whole:
            self.magnified_digits = [magnify(d, *DIGIT_SIZE, int(self.f)) for d in self.digits]
        else:
            self.magnified_digits = [resample(d, *DIGIT_SIZE, self.f, w, h) for d in self.digits]
        xdo(*self.move_to(centre(PANEL1, BIG_BUTTON)), "click", 1, *self.move_to(PANEL2_BARE))
        shot, posed = self.wait_for(lambda s: self.digit_scaled(s, UPPER[3])[0] is not None
                                    and self.digit_scaled(s, LOWER[3])[0] is not None)
        shot = self.settle() if posed else shot
        self.save(shot, "posed.png")
        upper, lower = self.digit_scaled(shot, UPPER[3]), self.digit_scaled(shot, LOWER[3])
        self.result("digit pictures at their magnified places", posed,
                    f"upper {upper[0]} (off by {upper[1]:.1f}), lower {lower[0]} (off by {lower[1]:.1f})")
        if self.f < 2 or not whole:
            return posed
        mascot = self.place_scaled(shot, MASCOT[:2], MASCOT[2:])
        self.result("mascot magnified in blocks", mascot == magnify(self.mascot, *MASCOT[2:], int(self.f)))
        pixels = self.place_scaled(shot, UPPER[3])
        non_uniform, inked = blocks(pixels, w, h)
        self.result("digit picture edges hard: every 2x2 block uniform", inked > 0 and non_uniform == 0,
                    f"{non_uniform} of {inked} inked blocks not uniform")
        return posed

    def check_square_text(self):
        before = self.settle()
        x, y, w, h = SQUARES[12]
        gx, gy, gw, gh = GLYPH_AREA

        def glyph(shot):
            sx, sy = self.win.screen(self.device(in_panel(PANEL1, x + gx, y + gy)))
            return shot.crop(sx, sy, self.scaled(gw), self.scaled(gh))
        xdo(*self.move_to(centre(PANEL1, SQUARES[12])), "click", 1, *self.move_to(PANEL2_BARE))
        shot, changed = self.wait_for(lambda s: glyph(s) != glyph(before))
        self.save(shot, "square.png")
        if not self.result("a click on the ones square shows a digit", changed):
            return
        non_uniform, inked = blocks(glyph(shot), self.scaled(gw), self.scaled(gh))
        self.result("square text drawn at device resolution", inked > 0 and non_uniform >= inked // 10,
                    f"{non_uniform} of {inked} inked 2x2 blocks not uniform")

    def check_answer_window(self):
        xdo(*self.move_to(in_panel(PANEL1, SHOW_ANSWER_BUTTON[0] + 40, SHOW_ANSWER_BUTTON[1] + 25)), "click", 1)
        try:
            found = run("xdotool", "search", "--sync", "--onlyvisible", "--name", ANSWER_CAPTION, timeout=10).split()
        except subprocess.TimeoutExpired:
            found = []
        if not self.result("the model-answer window appears", bool(found)):
            return
        answer = Window(found[0])
        want = self.device(ANSWER_SIZE)
        self.result(f"model-answer client size {want[0]}x{want[1]}", (answer.width, answer.height) == want,
                    f"{answer.width}x{answer.height}")

    def run_all(self):
        if not self.check_window():
            return
        self.check_magnified()
        if self.f == 2:
            self.check_sharp_text()
        if self.check_pictures():
            if self.f == 2:
                self.check_square_text()
            self.check_answer_window()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True)
    parser.add_argument("--pid", type=int, required=True)
    parser.add_argument("--shots", required=True)
    parser.add_argument("--scale", type=float, help="checks of the window magnified by this factor")
    parser.add_argument("--tag", default="", help="names the magnified run in results and screenshots")
    parser.add_argument("--reference", default="", help="the 100 %% start-up screenshot to compare with")
    args = parser.parse_args()

    started = time.monotonic()
    if args.scale:
        checks = ScaledRun(args)
        checks.run_all()
    else:
        checks = Run(args)
        if checks.check_window():
            if checks.check_first_problem():
                checks.check_carry()
                checks.check_cancel()
                checks.check_right_click()
            checks.check_strike()
    checks.result("the program is still running", checks.program_alive())
    print(f"{checks.failures} failed; {time.monotonic() - started:.1f} s; screenshots in {args.shots}")
    return 1 if checks.failures else 0


if __name__ == "__main__":
    sys.exit(main())
