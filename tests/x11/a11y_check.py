#!/usr/bin/python3
"""What a screen reader gets from the program over AT-SPI, run by run_all.sh.

Runs inside its own session bus (dbus-run-session) on a display of its own:
starts the accessibility bus, then the program, finds the application
"pomurako" on the desktop, and reads its controls as a screen reader would:
names, roles, texts of the squares, descriptions of the pictures, and the
events sent when a problem is posed and a judgement shows its message. The
program runs with the child's hint, so that a wrong answer's sentence is
heard too; nothing else changes with it.
Clicks with xdotool where AT-SPI says the controls are. Needs Debian's
python3-pyatspi (so /usr/bin/python3, not another Python).
"""
import argparse
import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

from harness import ProgramCheck

APP = "pomurako"
PLACES = ["千のくらい", "百のくらい", "十のくらい", "一のくらい"]
DIGITS = "０１２３４５６７８９"
SHOWING_EVENT = "object:state-changed:showing"
DESCRIPTION_EVENT = "object:property-change:accessible-description"


def full_width(d):
    return DIGITS[d]


def place_names(row, places=range(4)):
    return [f"{row}\u3000{PLACES[k]}" for k in places]


class Check(ProgramCheck):
    def __init__(self, bin_dir):
        super().__init__("a11y")
        self.bin_dir = bin_dir
        self.events = []
        self.app = None

    # ------------------------------------------------------------ AT-SPI

    def pump(self, seconds=0.0):
        """Lets AT-SPI deliver what it has: events, and replies to come."""
        deadline = time.monotonic() + seconds
        context = GLib.MainContext.default()
        while True:
            while context.pending():
                context.iteration(False)
            if time.monotonic() >= deadline:
                return
            time.sleep(0.02)

    def on_event(self, event):
        try:
            self.events.append((event.type, event.source.name, event.source.getRoleName(), event.detail1))
        except Exception:  # the source went away meanwhile
            pass

    def wait_until(self, condition, timeout=6.0):
        deadline = time.monotonic() + timeout
        while True:
            self.pump()
            try:
                value = condition()
            except Exception:  # a node rebuilt mid-walk: ask again
                value = None
            if value or time.monotonic() > deadline:
                return value
            time.sleep(0.05)

    def find_app(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == APP:
                return app
        return None

    def window(self, title):
        for i in range(self.app.childCount):
            w = self.app.getChildAtIndex(i)
            if w is not None and w.name == title:
                return w
        return None

    @staticmethod
    def walk(node):
        yield node
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            if child is not None:
                yield from Check.walk(child)

    def named(self, root, name, role=None):
        found = [n for n in self.walk(root) if n.name == name and (role is None or n.getRoleName() == role)]
        return found[0] if found else None

    @staticmethod
    def text_of(node):
        try:
            t = node.queryText()
            return t.getText(0, t.characterCount)
        except NotImplementedError:
            return None

    @staticmethod
    def showing(node):
        return node.getState().contains(pyatspi.STATE_SHOWING)

    def click(self, node, times=1, button=1):
        x, y, w, h = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        subprocess.run(["xdotool", "mousemove", str(x + w // 2), str(y + h // 2), "sleep", "0.05",
                        "click", "--repeat", str(times), "--delay", "150", str(button)], check=True, timeout=20)

    # ------------------------------------------------------------ checks

    def start(self):
        # The accessibility bus and its registry first: the program looks
        # for them when it starts.
        pyatspi.Registry.getDesktop(0)
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        env.pop("QT_QPA_PLATFORM", None)
        self.program = subprocess.Popen(["./pomurako", "--hint"], cwd=self.bin_dir, env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        self.app = self.wait_until(self.find_app, timeout=20)
        if not self.result(f"the application \"{APP}\" is on the desktop", self.app is not None):
            return False
        self.practice = self.wait_until(lambda: self.window("ぽむらこ\u3000Ver.2.00"))
        return self.result("the practice window is in the tree", self.practice is not None)

    def check_names(self):
        expected = {
            "text": place_names("こたえ") + place_names("上のなおし", range(3)) + ["もんだいのかず", "てんすう"],
            "image": place_names("上のかず") + place_names("下のかず") + ["きごう", "けっか"],
            "push button": [f"かずのカード\u3000{d}" for d in DIGITS] + ["けすせんのカード\u3000／", "はじめる",
                                                                     "せいかいを見る", "はじめから", "おしまい"],
            "notification": ["こたえのメッセージ", "なおしかたのメッセージ"],
        }
        nodes = list(self.walk(self.practice))
        for role, names in expected.items():
            have = {n.name for n in nodes if n.getRoleName() == role}
            missing = [n for n in names if n not in have]
            self.result(f"every {role} expected is named", not missing, f"missing {missing}")
        unnamed = [n.getRoleName() for n in nodes if not n.name]
        self.result("no control without a name", not unnamed, f"unnamed: {unnamed}")
        hidden = [n for n in nodes if n.name in place_names("上のかず") + place_names("こたえ")]
        self.result("digit places and squares are not showing before a problem",
                    hidden and not any(self.showing(n) for n in hidden))
        rabbit = self.named(self.practice, "けっか")
        self.result("the verdict place shows the rabbit at start-up", rabbit.description == "うさぎ",
                    repr(rabbit.description))

    def digit_of(self, node):
        """The digit a showing digit picture describes, or None."""
        if not self.showing(node):
            return None
        m = re.fullmatch(f"([{DIGITS}])", node.description)
        return DIGITS.index(m.group(1)) if m else None

    def check_posing(self):
        self.events.clear()
        self.click(self.named(self.practice, "はじめる"))
        uppers = [self.named(self.practice, n) for n in place_names("上のかず")]
        lowers = [self.named(self.practice, n) for n in place_names("下のかず")]
        posed = self.wait_until(lambda: self.digit_of(uppers[3]) is not None and self.digit_of(lowers[3]) is not None)
        self.pump(0.3)
        if not self.result("posing: the ones digits describe a digit", posed,
                           f"upper {uppers[3].description!r}, lower {lowers[3].description!r}"):
            return None
        a, b = self.digit_of(uppers[3]), self.digit_of(lowers[3])
        print(f"INFO: a11y: posed {a} + {b}")
        unused = [n.name for n in uppers[:3] + lowers[:3] if self.showing(n)]
        self.result("posing: the places not used are not showing", not unused, f"{unused}")
        sign = self.named(self.practice, "きごう")
        self.result("posing: the sign says たす", self.showing(sign) and sign.description == "たす",
                    repr(sign.description))
        verdict = self.named(self.practice, "けっか")
        self.result("posing: the verdict place shows the mascot", verdict.description == "うさぎ")
        described = {name for (kind, name, _, _) in self.events if kind == DESCRIPTION_EVENT}
        want = {uppers[3].name, lowers[3].name, sign.name}
        self.result("posing: description changes are sent for the pictures", want <= described,
                    f"sent for {sorted(described)}")
        squares = [self.named(self.practice, n) for n in place_names("こたえ")]
        self.result("posing: the answer squares show, empty",
                    all(self.showing(s) and self.text_of(s) == "" for s in squares))
        return a, b, squares

    def judge(self, squares, steps, want, expected_verdict, expected_message):
        """Steps squares by clicks (place, button, times), judges, and checks what is read."""
        for k, button, times in steps:
            self.click(squares[k], times=times, button=button)
        entered = self.wait_until(lambda: [self.text_of(s) for s in squares] == want)
        self.result(f"squares read as full-width digits {want}", entered,
                    f"read {[self.text_of(s) for s in squares]}")
        self.events.clear()
        self.click(self.named(self.practice, "はんてい", "push button"))
        verdict = self.named(self.practice, "けっか")
        seen = self.wait_until(lambda: verdict.description == expected_verdict)
        self.result(f"verdict picture says {expected_verdict}", seen, repr(verdict.description))
        message = self.named(self.practice, "こたえのメッセージ")
        read = self.wait_until(lambda: self.showing(message) and self.text_of(message) == expected_message)
        self.result(f"the answer message reads {expected_message}", read,
                    f"showing {self.showing(message)}, text {self.text_of(message)!r}")
        self.pump(0.3)
        announced = [e for e in self.events
                     if e[0] == SHOWING_EVENT and e[1] == "こたえのメッセージ" and e[2] == "notification" and e[3] == 1]
        self.result("the message is announced: a notification starts showing", bool(announced),
                    f"events {[e for e in self.events if e[0] == SHOWING_EVENT]}")
        marks = self.named(self.practice, "なおしかたのメッセージ")
        self.result("an empty marks message is not showing", not self.showing(marks) and self.text_of(marks) == "")
        hint = self.named(self.practice, "ヒント", "notification")
        if expected_verdict == "せいかい":
            self.result("a right answer has no hint showing", hint is None or not self.showing(hint))
            return
        said = self.wait_until(lambda: hint is not None and self.showing(hint)
                               and hint.description.startswith("一のくらいを見てごらん。"))
        self.result("the hint's sentence shows, naming the ones", said,
                    repr(hint.description) if hint is not None else "no notification ヒント")
        heard = [e for e in self.events if e[0] == SHOWING_EVENT and e[1] == "ヒント" and e[2] == "notification"
                 and e[3] == 1]
        self.result("the hint is announced: a notification starts showing", bool(heard))
        framed = self.named(self.practice, "ヒント\u3000こたえ\u3000一のくらい")
        self.result("the framed square is named", framed is not None and self.showing(framed))

    def check_model_answer(self, a, b):
        self.click(self.named(self.practice, "せいかいを見る"))
        model = self.wait_until(lambda: self.window("おてほん"))
        if not self.result("the model-answer window is in the tree", model is not None):
            return
        total = a + b
        ones = self.named(model, "おてほん\u3000こたえ\u3000一のくらい")
        upper = self.named(model, "おてほん\u3000上のかず\u3000一のくらい")
        lower = self.named(model, "おてほん\u3000下のかず\u3000一のくらい")
        sign = self.named(model, "おてほん\u3000きごう")
        ok = self.wait_until(lambda: self.text_of(ones) == full_width(total % 10))
        self.result("model answer: the ones box reads its digit", ok, repr(self.text_of(ones)))
        self.result("model answer: the pictures describe the problem",
                    (upper.description, lower.description, sign.description)
                    == (full_width(a), full_width(b), "たす"),
                    f"{upper.description!r} {sign.description!r} {lower.description!r}")
        thousands = self.named(model, "おてほん\u3000上のかず\u3000千のくらい")
        self.result("model answer: a place not used is not showing", not self.showing(thousands))
        for name in ("もどる", "おてほん\u3000ぼう", "おてほん\u3000上のなおし\u3000十のくらい"):
            self.result(f"model answer: {name} is in the tree", self.named(model, name) is not None)

    def dump(self, root, depth=0, limit=2):
        """A short excerpt of the tree, as a screen reader walks it."""
        text = self.text_of(root)
        print(f"INFO: a11y: {'  ' * depth}[{root.getRoleName()}] {root.name!r}"
              + (f" description={root.description!r}" if root.description else "")
              + (f" text={text!r}" if text else "")
              + ("" if self.showing(root) else " (not showing)"))
        if depth < limit:
            for i in range(root.childCount):
                child = root.getChildAtIndex(i)
                if child is not None and child.name in self.excerpt:
                    self.dump(child, depth + 1, limit)

    def run(self):
        if not self.start():
            return
        pyatspi.Registry.registerEventListener(self.on_event, SHOWING_EVENT, DESCRIPTION_EVENT)
        self.pump(0.5)
        self.check_names()
        posed = self.check_posing()
        if posed:
            a, b, squares = posed
            total = a + b
            ones, tens = total % 10, total // 10
            # A wrong ones digit first, one step from the right one; a left
            # click steps up from empty through ０ to ９, a right click down.
            wrong = ones + 1 if ones < 9 else ones - 1
            fix = 3 if ones < 9 else 1
            self.judge(squares, [(3, 1, wrong + 1)], ["", "", "", full_width(wrong)],
                       "こたえがちがう", "こたえがちがうよ。")
            steps = [(3, fix, 1)] + ([(2, 1, tens + 1)] if tens else [])
            self.judge(squares, steps, ["", "", full_width(tens) if tens else "", full_width(ones)],
                       "せいかい", "せいかい！")
            self.excerpt = {"もんだい", "けっか", "こたえのメッセージ", "こたえ\u3000一のくらい"} | set(
                place_names("上のかず")[2:] + place_names("下のかず")[2:] + ["きごう"])
            self.dump(self.practice)
            self.check_model_answer(a, b)
        self.result("the program is still running", self.program.poll() is None)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True)
    args = parser.parse_args()
    return Check(args.bin).main()


if __name__ == "__main__":
    sys.exit(main())
