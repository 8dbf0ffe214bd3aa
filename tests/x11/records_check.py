#!/usr/bin/env python3
"""A child's wrong subtraction, played through the real window, reaches the
records, their export and the open records view, run by run_all.sh on its Xvfb.

The program is started with a child's name and a records folder of its
own, and killed with SIGKILL a moment after the verdict: the record must
already be on the disk. `pomurako --export-csv -` then runs with no display
at all and must list the row.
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

CHILD = "テスト, \"たろう\""
# The second item of the kind choice (ひきざん), in client coordinates: the
# choice stands at 16, 299 and its two items share the room below its caption.
SUBTRACTION = (6 + 10 + 60, 6 + 293 + 65)


class Check(ProgramCheck):
    def __init__(self, args):
        super().__init__("records")
        self.bin = args.bin
        self.data = tempfile.mkdtemp(prefix="pomurako-records-")
        self.env = dict(os.environ, XDG_DATA_HOME=self.data)

    def export(self):
        env = {k: v for k, v in self.env.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        out = subprocess.run([os.path.join(self.bin, "pomurako"), "--export-csv", "-"], env=env,
                             capture_output=True, timeout=30)
        self.result("the export runs without a display", out.returncode == 0, out.stderr.decode(errors="replace"))
        text = out.stdout.decode("utf-8")
        self.result("the export starts with a byte-order mark", text.startswith("\ufeff"))
        return list(csv.DictReader(io.StringIO(text.lstrip("\ufeff"))))

    def click(self, win, point):
        x, y = win.screen(point)
        xdo("mousemove", x, y, "sleep", "0.1", "click", "1", "sleep", "0.2")

    def play_once(self):
        """Poses a subtraction, steps the ones square to 0, judges, and kills
        the program a moment later. False when no window appeared."""
        self.program = subprocess.Popen([os.path.join(self.bin, "pomurako"), "--child", CHILD], cwd=self.bin,
                                        env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # The title names the child whose records the drill writes.
        # (xprop writes the title's quotes escaped)
        wid = find_window(self.program.pid, f"{PRACTICE} － {CHILD}".replace('"', '\\"'))
        if not self.result("the practice window appears, titled with the child", wid is not None):
            return False
        win = Window(wid)
        ones = square_rect(12)
        self.click(win, SUBTRACTION)
        self.click(win, centre(PANEL1, BIG_BUTTON))  # pose
        self.click(win, (ones[0] + ones[2] // 2, ones[1] + ones[3] // 2))
        self.click(win, centre(PANEL1, BIG_BUTTON))  # judge
        os.kill(self.program.pid, signal.SIGKILL)
        self.program.wait()
        return True

    def run(self):
        rows = []
        # 0 in the ones is wrong unless the answer is 0: then play again.
        for _ in range(5):
            if not self.play_once():
                return
            rows = [r for r in self.export() if r["child"] == CHILD]
            if any(r["result"] == "wrong" for r in rows):
                break
        wrong = [r for r in rows if r["result"] == "wrong"]
        if not self.result("the killed program's wrong judgement is in the records", bool(wrong), f"rows: {rows}"):
            return
        r = wrong[0]
        self.result("the row is a subtraction of this child", r["kind"] == "sub" and r["first_try"] == "1", str(r))
        self.result("the row holds what the square showed", r["entered"] == "0", str(r))
        self.result("the row is diagnosed", r["mistake"] not in ("", "unanswered") and r["note"] != "", str(r))
        self.result("the row's numbers add up", int(r["upper"]) - int(r["lower"]) == int(r["answer"]), str(r))

        # The records view opens on the same store as a window of its own,
        # on the child named; a drill's record shows in it without a click.
        self.view = subprocess.Popen([os.path.join(self.bin, "pomurako"), "--kiroku", "--child", CHILD],
                                     cwd=self.bin, env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wid = find_window(self.view.pid, "ぽむらこ きろく")
        if not self.result("pomurako --kiroku opens ぽむらこ きろく", wid is not None):
            return
        time.sleep(1)
        before = self.picture(wid)
        self.play_once()
        # The drill's window stood over the view: compare only a settled picture.
        changed = False
        last = None
        deadline = time.monotonic() + 10
        while not changed and time.monotonic() < deadline:
            time.sleep(0.3)
            now = self.picture(wid)
            changed = now == last and now != before
            last = now
        self.result("the open records view shows the drill's new record", changed)
        if os.environ.get("X11_SHOTS"):
            subprocess.run(["import", "-silent", "-window", wid, os.path.join(os.environ["X11_SHOTS"], "kiroku.png")])

    def picture(self, wid):
        return subprocess.run(["import", "-silent", "-window", wid, "-depth", "8", "ppm:-"],
                              capture_output=True, timeout=20).stdout

    def stop(self):
        super().stop()
        view = getattr(self, "view", None)
        if view and view.poll() is None:
            view.terminate()
            view.wait(timeout=5)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True)
    check = Check(parser.parse_args())
    try:
        return check.main()
    finally:
        subprocess.run(["rm", "-rf", check.data])


if __name__ == "__main__":
    sys.exit(main())
