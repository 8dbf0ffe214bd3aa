#!/usr/bin/env python3
"""A mouse drag over an answer square on the real X server, by xdotool,
run by run_all.sh on its Xvfb: writing by hand is for a finger or a pen,
so the drag draws no ink and offers no digits, with writing on as with
--write off. The press steps the square once, as always; nothing else on
the window changes, while the button is held or after the writing pause.
(The finger's side on the same server is tests/gui/test_writing, which
run_all.sh runs there with Qt's xcb platform.)
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time

from checks import BIG_BUTTON, PANEL1, Window, centre, screenshot, square_rect, write_png, xdo
from harness import ProgramCheck
from title_check import PRACTICE, find_window

# Longer than the writing pause (600 ms), with room for a busy machine.
AFTER_PAUSE = 1.5
# A path like a 7 from inside the ones square, running well outside it.
PATH = [(-15, -18), (5, -19), (25, -20), (45, -21), (55, -18), (40, 5), (20, 30), (5, 55), (-5, 80)]


def changed_box(a, b, width):
    """The bounding box (left, top, right, bottom) of the pixels that differ, or None."""
    box = None
    row = width * 3
    for i in range(0, len(a), 3):
        if a[i:i + 3] != b[i:i + 3]:
            x, y = (i % row) // 3, i // row
            box = (x, y, x, y) if box is None else (min(box[0], x), min(box[1], y), max(box[2], x), max(box[3], y))
    return box


def caret_only(a, b, width):
    """Whether two pictures differ at most in one thin column: the text
    caret, which blinks in the focused square whatever wrote in it."""
    xs = {(i // 3) % width for i in range(0, len(a), 3) if a[i:i + 3] != b[i:i + 3]}
    return not xs or max(xs) - min(xs) <= 2


def inside(box, rect):
    x, y, w, h = rect
    return box is None or (box[0] >= x and box[1] >= y and box[2] < x + w and box[3] < y + h)


class Check(ProgramCheck):
    def __init__(self, args):
        super().__init__("writing")
        self.bin, self.shots = args.bin, args.shots
        self.env = dict(os.environ, XDG_DATA_HOME=tempfile.mkdtemp(prefix="pomurako-writing-"))

    def drag(self, *options):
        """Poses a problem, drags over the ones square; the square's pixels after."""
        self.program = subprocess.Popen([os.path.join(self.bin, "pomurako"), "--mute", *options], cwd=self.bin,
                                        env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        tag = " ".join(options) or "writing on"
        wid = find_window(self.program.pid, PRACTICE)
        if not self.result(f"{tag}: the drill opens", wid is not None):
            return None
        win = Window(wid)
        x, y = win.screen(centre(PANEL1, BIG_BUTTON))
        xdo("mousemove", x, y, "sleep", "0.1", "click", "1", "sleep", "0.5")
        ones = square_rect(12)
        cx, cy = win.screen((ones[0] + ones[2] // 2, ones[1] + ones[3] // 2))
        xdo("mousemove", cx + PATH[0][0], cy + PATH[0][1], "sleep", "0.3")
        before = win.client(screenshot())
        xdo("mousedown", "1", "sleep", "0.1")
        for dx, dy in PATH[1:]:
            xdo("mousemove", cx + dx, cy + dy, "sleep", "0.03")
        time.sleep(0.3)
        held = win.client(screenshot())
        xdo("mouseup", "1")
        # Back where it started: the tile it ended over would show hovered.
        xdo("mousemove", cx + PATH[0][0], cy + PATH[0][1])
        time.sleep(AFTER_PAUSE)
        after = win.client(screenshot())
        if self.shots:
            name = "writing-mouse-drag" + ("-write-off" if options else "") + ".png"
            write_png(os.path.join(self.shots, name), win.width, win.height, after)
        for moment, shot in (("while the button is held", held), ("after the writing pause", after)):
            box = changed_box(before, shot, win.width)
            self.result(f"{tag}: {moment}, nothing changes outside the pressed square", inside(box, ones),
                        f"changed {box}, square {ones}")
        self.stop()
        crop = b"".join(after[(ones[1] + r) * win.width * 3 + ones[0] * 3:
                              (ones[1] + r) * win.width * 3 + (ones[0] + ones[2]) * 3] for r in range(ones[3]))
        return crop, ones[2]

    def run(self):
        on = self.drag()
        off = self.drag("--write", "off")
        if on is not None and off is not None:
            self.result("the square after the drag is the same with writing on as with --write off",
                        caret_only(on[0], off[0], on[1]))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True)
    parser.add_argument("--shots", default="")
    return Check(parser.parse_args()).main()


if __name__ == "__main__":
    sys.exit(main())
