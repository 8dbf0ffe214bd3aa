#!/usr/bin/env python3
"""The window titles as window managers read them, run by run_all.sh with
the program started in some locale (LANG=C, a UTF-8 one).

_NET_WM_NAME holds the title in UTF-8. The legacy WM_NAME, read by window
managers that know nothing of _NET_WM_NAME, must say the same: Latin-1 as
STRING, anything else as COMPOUND_TEXT, never UTF-8 bytes passed off as
Latin-1. xprop decodes both here in a UTF-8 locale, whatever locale the
program runs in.
"""
import argparse
import os
import re
import subprocess
import sys
import time

from checks import PANEL1, Window, centre, xdo
from harness import ProgramCheck
from wm_check import BIG_BUTTON, MODEL_BUTTON

PRACTICE = "ぽむらこ\u3000Ver.2.00"
MODEL = "おてほん"
# WM_NAME of the practice window byte for byte: JIS X 0208, then ASCII.
PRACTICE_COMPOUND = (b"\x1b$(B\x24\x5d\x24\x60\x24\x69\x24\x33\x21\x21"
                     b"\x1b(BVer.2.00")
UTF8 = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8")


def xprop(wid, *args):
    return subprocess.run(["xprop", "-id", wid, *args], check=True, capture_output=True, timeout=10,
                          env=UTF8).stdout.decode("utf-8", "replace")


def name_property(wid, name):
    """(type, decoded text) of a text property, as xprop gives them."""
    out = xprop(wid, name)
    m = re.match(rf'{name}\((\w+)\) = "(.*)"\s*$', out, re.S)
    return (m.group(1), m.group(2)) if m else (None, out.strip())


def raw_bytes(wid, name):
    out = xprop(wid, "-notype", "-f", name, "8x", name)
    return bytes(int(v, 16) for v in re.findall(r"0x([0-9a-fA-F]+)", out.split("=", 1)[-1]))


def find_window(pid, name, timeout=20.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        out = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                             capture_output=True, text=True, timeout=10).stdout
        for wid in out.split():
            if name_property(wid, "_NET_WM_NAME")[1] == name:
                return wid
        time.sleep(0.1)
    return None


class Check(ProgramCheck):
    def __init__(self, args):
        super().__init__(f"titles, {args.tag}")
        self.pid = args.pid

    def check_titles(self, wid, title):
        self.result(f"{title}: _NET_WM_NAME", name_property(wid, "_NET_WM_NAME") == ("UTF8_STRING", title),
                    repr(name_property(wid, "_NET_WM_NAME")))
        kind, text = name_property(wid, "WM_NAME")
        self.result(f"{title}: WM_NAME is COMPOUND_TEXT and reads right", (kind, text) == ("COMPOUND_TEXT", title),
                    repr((kind, text)))

    def run(self):
        practice = find_window(self.pid, PRACTICE)
        if not self.result("the practice window appears", practice is not None):
            return
        self.check_titles(practice, PRACTICE)
        raw = raw_bytes(practice, "WM_NAME")
        self.result("practice window: WM_NAME bytes in JIS X 0208", raw == PRACTICE_COMPOUND, raw.hex(" "))

        # The model-answer window is made at start-up but first shown later.
        window = Window(practice)
        for button in (BIG_BUTTON, MODEL_BUTTON):
            x, y = window.screen(centre(PANEL1, button))
            xdo("mousemove", x, y, "sleep", "0.1", "click", 1, "sleep", "0.3")
        model = find_window(self.pid, MODEL, timeout=10)
        if self.result("the model-answer window appears", model is not None):
            self.check_titles(model, MODEL)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pid", type=int, required=True)
    parser.add_argument("--tag", default="")
    return Check(parser.parse_args()).main()


if __name__ == "__main__":
    sys.exit(main())
