"""What every real-window check shares: PASS/FAIL lines, a count of
failures, and a program that is stopped whatever happens."""

import subprocess


class ProgramCheck:
    def __init__(self, tag):
        self.tag = tag
        self.failures = 0
        self.program = None

    def result(self, name, ok, detail=""):
        print(f"{'PASS' if ok else 'FAIL'}: {self.tag}: {name}" + (f" ({detail})" if detail else ""), flush=True)
        if not ok:
            self.failures += 1
        return ok

    def run(self):
        raise NotImplementedError

    def stop(self):
        if self.program and self.program.poll() is None:
            self.program.terminate()
            try:
                self.program.wait(timeout=3)
            except subprocess.TimeoutExpired:
                self.program.kill()
                self.program.wait()

    def main(self):
        """Runs the check, stops the program, returns the exit status."""
        try:
            self.run()
        finally:
            self.stop()
        print(f"{self.tag}: {self.failures} failed")
        return 1 if self.failures else 0
