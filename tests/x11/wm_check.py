#!/usr/bin/env python3
"""The model-answer window under a real window manager, run by run_all.sh
with openbox on the display.

"せいかいを見る" must bring "おてほん" back on screen and in front whatever
was done to it: minimised before a new problem hid it, covered by the
practice window, or moved before it was hidden. Standard library only; the
X state is read with xprop and xwininfo, the screen with ImageMagick.
"""
import argparse
import os
import re
import subprocess
import sys
import time

from checks import PANEL1, Window, centre, run, screenshot, write_png, xdo
from harness import ProgramCheck

BIG_BUTTON = (352, 280, 97, 79)        # in Panel1 of the practice window
MODEL_BUTTON = (352, 167, 97, 51)      # "せいかいを見る", in Panel1
BACK_BUTTON = (8 + 157, 20 + 296, 116, 49)  # "もどる", in the model-answer window's client area
WINDOW_BARE = (3, 400)                 # the practice window's own background


def rect_centre(rect):
    x, y, w, h = rect
    return x + w // 2, y + h // 2


def find(name, timeout=10.0):
    """The visible client window of that name, or None."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        try:
            found = run("xdotool", "search", "--onlyvisible", "--name", name).split()
        except subprocess.CalledProcessError:
            found = []
        if found:
            return found[0]
        time.sleep(0.1)
    return None


def wm_state(wid):
    """ICCCM state the window manager gives the window: Normal, Iconic, Withdrawn or None."""
    try:
        out = run("xprop", "-id", wid, "WM_STATE")
    except subprocess.CalledProcessError:
        return None
    m = re.search(r"window state: (\w+)", out)
    return m.group(1) if m else None


def net_wm_state(wid):
    try:
        return run("xprop", "-id", wid, "_NET_WM_STATE")
    except subprocess.CalledProcessError:
        return ""


def viewable(wid):
    try:
        return "Map State: IsViewable" in run("xwininfo", "-id", wid)
    except subprocess.CalledProcessError:
        return False


def stacking():
    """Managed windows from bottom to top."""
    out = run("xprop", "-root", "_NET_CLIENT_LIST_STACKING")
    return [int(w, 16) for w in re.findall(r"0x[0-9a-fA-F]+", out)]


def active_window():
    out = run("xprop", "-root", "_NET_ACTIVE_WINDOW")
    m = re.search(r"0x[0-9a-fA-F]+", out)
    return int(m.group(0), 16) if m else None


def wait(condition, timeout=5.0):
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value or time.monotonic() > deadline:
            return value
        time.sleep(0.1)


class Check(ProgramCheck):
    def __init__(self, args):
        super().__init__("wm")
        self.bin, self.shots = args.bin, args.shots
        self.practice = None

    def click_practice(self, point):
        self.practice = Window(self.practice.wid)  # where the window manager has it now
        x, y = self.practice.screen(point)
        xdo("mousemove", x, y, "sleep", "0.1", "click", 1, "sleep", "0.3")

    def pose(self):
        self.click_practice(centre(PANEL1, BIG_BUTTON))

    def show_model(self):
        self.click_practice(centre(PANEL1, MODEL_BUTTON))
        return find("^おてほん$", timeout=5)

    def model_pixels(self, wid):
        w = Window(wid)
        return w.client(screenshot())

    def save(self, wid, name):
        w = Window(wid)
        write_png(os.path.join(self.shots, name), w.width, w.height, w.client(screenshot()))

    def hidden(self, wid):
        return wait(lambda: not viewable(wid), timeout=5)

    # a
    def check_minimised(self):
        model = self.show_model()
        if not self.result("a: \"おてほん\" appears", model is not None):
            return None
        xdo("windowminimize", model)
        iconic = wait(lambda: wm_state(model) == "Iconic")
        self.result("a: minimised by the window manager", iconic, f"WM_STATE {wm_state(model)}")
        self.pose()  # a new problem hides it
        self.result("a: a new problem hides it", self.hidden(model))
        model = self.show_model()
        if not self.result("a: \"せいかいを見る\" shows it again", model is not None):
            return None
        restored = wait(lambda: wm_state(model) == "Normal" and viewable(model))
        self.result("a: restored, not iconic, and mapped", restored,
                    f"WM_STATE {wm_state(model)}, viewable {viewable(model)}")
        state = net_wm_state(model)
        self.result("a: _NET_WM_STATE is not hidden", "_NET_WM_STATE_HIDDEN" not in state, state.strip())
        return model

    # c (before b, which needs it over the practice window)
    def check_position(self, model):
        # Over the right part of the practice window, clear of its bare left edge.
        self.practice = Window(self.practice.wid)
        target = (self.practice.x + 300, self.practice.y + 150)
        xdo("windowmove", model, *target)
        moved = wait(lambda: (Window(model).x, Window(model).y) != (0, 0)
                     and abs(Window(model).x - target[0]) < 40 and abs(Window(model).y - target[1]) < 60)
        before = Window(model)
        self.result("c: moved by the window manager", moved, f"client at {before.x},{before.y}")
        x, y = before.screen(rect_centre(BACK_BUTTON))
        xdo("mousemove", x, y, "sleep", "0.1", "click", 1, "sleep", "0.3")  # "もどる"
        self.result("c: \"もどる\" hides it", self.hidden(model))
        model = self.show_model()
        if not self.result("c: \"せいかいを見る\" shows it again", model is not None):
            return None
        time.sleep(0.5)
        after = Window(model)
        self.result("c: shown again where it was moved to", (after.x, after.y) == (before.x, before.y),
                    f"{before.x},{before.y} -> {after.x},{after.y}")
        return model

    # b
    def check_raised(self, model):
        time.sleep(0.3)
        front = self.model_pixels(model)
        self.save(model, "wm-model-front.png")
        self.click_practice(WINDOW_BARE)
        practice_id, model_id = int(self.practice.wid), int(model)
        covered = wait(lambda: stacking().index(practice_id) > stacking().index(model_id))
        if not self.result("b: clicking the practice window brings it over \"おてほん\"", covered,
                           f"stacking {stacking()}, practice {practice_id}, おてほん {model_id}, active {active_window()}"):
            return
        self.click_practice(centre(PANEL1, MODEL_BUTTON))
        on_top = wait(lambda: stacking()[-1] == model_id)
        self.result("b: \"せいかいを見る\" brings \"おてほん\" to the top", on_top,
                    f"stacking {[hex(w) for w in stacking()]}, おてほん {hex(model_id)}")
        self.result("b: and makes it the active window", wait(lambda: active_window() == model_id),
                    f"active {active_window()}")
        time.sleep(0.3)
        self.save(model, "wm-model-raised.png")
        self.result("b: its contents are unchanged", self.model_pixels(model) == front)

    def run(self):
        env = dict(os.environ)
        env.pop("QT_QPA_PLATFORM", None)
        self.program = subprocess.Popen(["./pomurako"], cwd=self.bin, env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wid = find(r"Ver\.2\.00", timeout=20)
        if not self.result("the practice window appears", wid is not None):
            return
        self.practice = Window(wid)
        self.pose()
        model = self.check_minimised()
        if model:
            model = self.check_position(model)
        if model:
            self.check_raised(model)
        self.result("the program is still running", self.program.poll() is None)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True)
    parser.add_argument("--shots", required=True)
    args = parser.parse_args()
    return Check(args).main()


if __name__ == "__main__":
    sys.exit(main())
