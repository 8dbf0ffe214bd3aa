#!/usr/bin/env python3
"""Start-up on a bare X server that resets whenever its last client leaves
(Xvfb without -noreset, as xinit or a kiosk runs it), run by run_all.sh.

The program is started a number of times in a row. Each start must open its
window: no abort, no "cannot connect". While a start is under way this check
keeps off the display, so that the program is the server's only client and
any connection it closes early makes the server reset under it. The server
shares one CPU with the program and gets it only when the program leaves it,
as on a busy machine: a connection closed just before the next is opened is
then seen by the server only after that next one has arrived.
"""
import argparse
import os
import signal
import subprocess
import sys
import time

from harness import ProgramCheck

HANDS_OFF = 1.5  # seconds the display is left to the program alone
SETTLE = 0.5     # seconds for the server to reset after the program has gone
PATIENCE = 60    # seconds for a window to appear with the server on its idle share
CPU = min(os.sched_getaffinity(0))


def on_the_cpu():
    os.sched_setaffinity(0, {CPU})


def on_the_cpu_when_idle():
    on_the_cpu()
    os.sched_setscheduler(0, os.SCHED_IDLE, os.sched_param(0))


def start_bare_xvfb():
    """Xvfb without -noreset; returns the process once it takes clients."""
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                              pass_fds=(write,), preexec_fn=on_the_cpu_when_idle,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as f:
        number = f.readline().strip()
    if not number:
        server.kill()
        server.wait()
        sys.exit("FAIL: Xvfb gave no display number")
    os.environ["DISPLAY"] = f":{number}"
    print(f"bare Xvfb on :{number}, sharing CPU {CPU} with the program", flush=True)
    return server


def window_of(pid):
    try:
        out = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                             capture_output=True, text=True, timeout=10).stdout
    except subprocess.TimeoutExpired:
        return None
    ids = out.split()
    return ids[0] if ids else None


def describe(status):
    if status < 0:
        return f"killed by {signal.Signals(-status).name}"
    return f"exit status {status}"


class Check(ProgramCheck):
    def __init__(self, args):
        super().__init__("bare X")
        self.bin, self.runs = args.bin, args.runs

    def start_once(self, n):
        env = {k: v for k, v in os.environ.items() if k not in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY")}
        self.program = subprocess.Popen(["./pomurako"], cwd=self.bin, env=env, preexec_fn=on_the_cpu,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        time.sleep(HANDS_OFF)
        found = None
        deadline = time.monotonic() + PATIENCE
        while self.program.poll() is None and time.monotonic() < deadline:
            found = window_of(self.program.pid)
            if found:
                break
            time.sleep(0.2)
        status = self.program.poll()
        self.stop()
        errors = self.program.stderr.read().strip().splitlines()
        if status is not None:
            detail = describe(status) + (f": {errors[-1]}" if errors else "")
        else:
            detail = "" if found else f"no window within {PATIENCE} s"
        self.result(f"start {n}: the window opens", status is None and found is not None, detail)
        self.program = None
        time.sleep(SETTLE)
        return status

    def run(self):
        statuses = [self.start_once(n + 1) for n in range(self.runs)]
        aborted = sum(1 for s in statuses if s == -signal.SIGABRT)
        print(f"bare X: {aborted} of {self.runs} starts aborted, "
              f"{sum(1 for s in statuses if s is not None)} ended early", flush=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True)
    parser.add_argument("--runs", type=int, default=12)
    args = parser.parse_args()
    server = start_bare_xvfb()
    try:
        return Check(args).main()
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    sys.exit(main())
