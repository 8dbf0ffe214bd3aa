#!/usr/bin/env python3
"""Who is practising, in the real window, run by run_all.sh on its Xvfb.

Records with no named child start the drill at once. Two children are
given a record each, けん first and then はな; a start without a child then
asks who it is, はな's tile first. けん's tile is chosen by the pointer, the
drill's title names him, a judgement is made and found under his name.
"""
import argparse
import csv
import io
import os
import signal
import subprocess
import sys
import tempfile
import time

from checks import BIG_BUTTON, PANEL1, Window, centre, square_rect, xdo
from harness import ProgramCheck
from title_check import PRACTICE, find_window

QUESTION = "ぽむらこ\u3000だれがやる？"
# The tiles' fixed places in the question window's client area.
TILE_ORIGIN = (32, 96)
TILE_SIZE = (240, 104)
TILE_STEP = (256, 120)
COLUMNS = 3


def tile_centre(i):
    return (TILE_ORIGIN[0] + (i % COLUMNS) * TILE_STEP[0] + TILE_SIZE[0] // 2,
            TILE_ORIGIN[1] + (i // COLUMNS) * TILE_STEP[1] + TILE_SIZE[1] // 2)


class Check(ProgramCheck):
    def __init__(self, args):
        super().__init__("who")
        self.bin = args.bin
        self.shots = args.shots
        self.data = tempfile.mkdtemp(prefix="pomurako-who-")
        self.env = dict(os.environ, XDG_DATA_HOME=self.data)

    def start(self, *args):
        self.program = subprocess.Popen([os.path.join(self.bin, "pomurako"), *args], cwd=self.bin, env=self.env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def kill(self):
        os.kill(self.program.pid, signal.SIGKILL)
        self.program.wait()

    def rows(self):
        env = {k: v for k, v in self.env.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        out = subprocess.run([os.path.join(self.bin, "pomurako"), "--export-csv", "-"], env=env,
                             capture_output=True, timeout=30)
        return list(csv.DictReader(io.StringIO(out.stdout.decode("utf-8").lstrip("\ufeff"))))

    def click(self, win, point):
        x, y = win.screen(point)
        xdo("mousemove", x, y, "sleep", "0.1", "click", "1", "sleep", "0.3")

    def judge_once(self, win):
        """Poses a problem, steps the ones square once and judges it."""
        ones = square_rect(12)
        self.click(win, centre(PANEL1, BIG_BUTTON))
        self.click(win, (ones[0] + ones[2] // 2, ones[1] + ones[3] // 2))
        self.click(win, centre(PANEL1, BIG_BUTTON))

    def record_as(self, child, title):
        """One judgement with the child named at start; the program killed after it."""
        self.start(*(["--child", child] if child else []))
        wid = find_window(self.program.pid, title)
        if not self.result(f"the drill opens at once for {child or 'the default child'}", wid is not None):
            self.kill()
            return False
        self.judge_once(Window(wid))
        self.kill()
        return True

    def run(self):
        # Only the default child's records: no question.
        if not self.record_as("", PRACTICE):
            return
        for child in ("けん", "はな"):
            time.sleep(1.1)  # a later second for the later child
            if not self.record_as(child, f"{PRACTICE} － {child}"):
                return
        before = [r["child"] for r in self.rows()]
        self.result("each child has one record", sorted(before) == ["", "けん", "はな"], str(before))

        self.start()
        wid = find_window(self.program.pid, QUESTION)
        if not self.result("a start without a child asks who it is", wid is not None):
            return
        win = Window(wid)
        time.sleep(0.5)
        if self.shots:
            subprocess.run(["import", "-window", wid, os.path.join(self.shots, "who-question.png")], timeout=20)
        # はな's record is the latest: her tile is first, けん's second.
        self.click(win, tile_centre(1))
        drill = find_window(self.program.pid, f"{PRACTICE} － けん")
        if not self.result("the tile chosen by the pointer opens the drill titled with けん", drill is not None):
            return
        self.judge_once(Window(drill))
        self.kill()
        after = [r["child"] for r in self.rows()]
        self.result("the judgement is recorded under けん", sorted(after) == ["", "けん", "けん", "はな"], str(after))

        # A new name typed in the field.
        self.start()
        wid = find_window(self.program.pid, QUESTION)
        if not self.result("the question is asked again", wid is not None):
            return
        # A refused name leaves the question open: Enter chooses no tile.
        xdo("type", "--delay", "20", "x" * 41)
        xdo("key", "Return")
        self.result("a name too long is refused and the question stays",
                    find_window(self.program.pid, f"{PRACTICE} － " + "x" * 41, timeout=1.5) is None and
                    find_window(self.program.pid, PRACTICE, timeout=0.5) is None and
                    find_window(self.program.pid, QUESTION, timeout=1) is not None)
        xdo("key", "ctrl+a", "BackSpace")
        xdo("type", "--delay", "50", "Yuu")
        xdo("key", "Return")
        self.result("a new name typed opens the drill titled with it",
                    find_window(self.program.pid, f"{PRACTICE} － Yuu") is not None)
        self.kill()

        # A child named at start is not asked about.
        self.start("--child", "はな")
        self.result("--child skips the question", find_window(self.program.pid, f"{PRACTICE} － はな") is not None)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True)
    parser.add_argument("--shots", default="")
    check = Check(parser.parse_args())
    try:
        return check.main()
    finally:
        subprocess.run(["rm", "-rf", check.data])


if __name__ == "__main__":
    sys.exit(main())
