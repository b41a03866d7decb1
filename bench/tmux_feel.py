#!/usr/bin/env python3
"""The interactive feel of the program in tmux at 80x25.

A private tmux server runs the program in an 80x25 pane; a control-mode client
sends each key and receives every byte the program writes to its terminal as
it arrives (%output notifications), so that the time from a key to the updated
screen is measured to the microsecond, together with the bytes written.

The time of one key is from sending it to the last output chunk of the burst
that answers it (a burst ends after QUIET seconds without output). The floor of
tmux itself is measured the same way on a minimal ncurses program that echoes
keys. Prints one "name value" line per figure.

Usage: tmux_feel.py PROGRAM START_DIR ECHO_PROGRAM [SAMPLES]
"""

import os
import re
import select
import statistics
import subprocess
import sys
import tempfile
import time

QUIET = 0.06


def tmux(socket, *args, check=True):
    return subprocess.run(["tmux", "-L", socket] + list(args), check=check,
                          capture_output=True, text=True).stdout


def decode(text):
    """The bytes of a %output payload: octal escapes for control bytes and \\."""
    return re.sub(rb"\\([0-7]{3})", lambda m: bytes([int(m.group(1), 8)]),
                  text.encode("utf-8", "surrogateescape"))


class Pane:
    """One program in a tmux pane, with a control client reading its output."""

    count = 0

    def __init__(self, command, directory, config):
        # A server of its own for each program, so that one ending never meets
        # the next starting.
        Pane.count += 1
        self.socket = "corvandel-feel-%d-%d" % (os.getpid(), Pane.count)
        env = dict(os.environ, LC_ALL="C.UTF-8")
        env.pop("TMUX", None)
        subprocess.run(["tmux", "-L", self.socket, "-f", config, "new-session", "-d",
                        "-s", "feel", "-x", "80", "-y", "25", "-c", directory, "--"]
                       + command, check=True, env=env)
        tmux(self.socket, "set-option", "-g", "window-size", "manual")
        self.client = subprocess.Popen(["tmux", "-L", self.socket, "-C", "attach", "-t", "feel"],
                                       stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                       env=env, bufsize=0)
        self.fd = self.client.stdout.fileno()
        self.buffer = b""
        self.pid = int(tmux(self.socket, "display", "-p", "-t", "feel", "#{pane_pid}").strip())
        size = tmux(self.socket, "display", "-p", "-t", "feel", "#{pane_width}x#{pane_height}").strip()
        if size != "80x25":
            raise RuntimeError("the pane is %s, not 80x25" % size)

    def chunks(self, timeout):
        """Output chunks (arrival time, bytes) until timeout seconds pass quietly."""
        got = []
        deadline = time.monotonic() + timeout
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                return got
            ready, _, _ = select.select([self.fd], [], [], left)
            if not ready:
                return got
            data = os.read(self.fd, 65536)
            if not data:
                return got
            now = time.monotonic()
            self.buffer += data
            *lines, self.buffer = self.buffer.split(b"\n")
            for line in lines:
                if line.startswith(b"%output "):
                    payload = line.split(b" ", 2)[2] if line.count(b" ") >= 2 else b""
                    got.append((now, decode(payload.decode("utf-8", "surrogateescape"))))
                    deadline = now + timeout

    def drain(self):
        self.chunks(QUIET)

    def key(self, name, until=None, limit=30.0):
        """Sends one key; returns (seconds to first output, to the end of the answering
        burst, bytes of the burst). With until, the burst goes on until the pane
        shows that text (looked at whenever the output pauses)."""
        self.drain()
        start = time.monotonic()
        self.client.stdin.write(("send-keys -t feel %s\n" % name).encode())
        got = []
        while True:
            got += self.chunks(QUIET)
            if until is None or until in self.screen() or time.monotonic() - start > limit:
                break
        if not got:
            return None
        return got[0][0] - start, got[-1][0] - start, sum(len(c) for _, c in got)

    def screen(self):
        return tmux(self.socket, "capture-pane", "-p", "-t", "feel")

    def wait_for(self, text, limit=20.0):
        deadline = time.monotonic() + limit
        while time.monotonic() < deadline:
            self.chunks(0.05)
            if text in self.screen():
                return True
        return False

    def cpu_ns(self):
        with open("/proc/%d/schedstat" % self.pid) as f:
            return int(f.read().split()[0])

    def peak_kb(self):
        with open("/proc/%d/status" % self.pid) as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
        return 0

    def wakeups(self):
        with open("/proc/%d/status" % self.pid) as f:
            for line in f:
                if line.startswith("voluntary_ctxt_switches"):
                    return int(line.split()[1])
        return 0

    def close(self):
        try:
            self.client.stdin.close()
        except OSError:
            pass
        tmux(self.socket, "kill-server", check=False)
        self.client.wait(timeout=10)


def p95(values):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(0.95 * (len(ordered) - 1))))]


def report(name, samples):
    ms = [s * 1000 for s in samples]
    print("%s_p50_ms %.2f" % (name, statistics.median(ms)))
    print("%s_p95_ms %.2f" % (name, p95(ms)))
    print("%s_max_ms %.2f" % (name, max(ms)))
    print("%s_samples %d" % (name, len(ms)))


def main():
    program, start_dir, echo = (os.path.abspath(p) for p in sys.argv[1:4])
    samples = int(sys.argv[4]) if len(sys.argv) > 4 else 100
    with tempfile.NamedTemporaryFile("w", suffix=".conf", delete=False) as conf:
        conf.write("set -g status off\n"
                   "set -g default-terminal screen-256color\nset -sg escape-time 0\n")
    try:
        # The floor: a minimal ncurses program echoing keys.
        pane = Pane([echo], start_dir, conf.name)
        try:
            pane.wait_for("ready")
            times = [pane.key("NPage") for _ in range(samples)]
            report("echo_key", [t[1] for t in times if t])
        finally:
            pane.close()

        pane = Pane([program], start_dir, conf.name)
        try:
            if not pane.wait_for("Where is the PAF database"):
                print("error the database menu did not come")
                return 1
            # A menu move: Down and Up in turn on the database menu.
            times = [pane.key("Down" if i % 2 == 0 else "Up") for i in range(samples)]
            report("menu_move", [t[1] for t in times if t])
            print("menu_move_bytes %d" % statistics.median(t[2] for t in times if t))

            # Idle at a menu for 5 seconds.
            pane.drain()
            cpu, wake = pane.cpu_ns(), pane.wakeups()
            time.sleep(5.0)
            cpu, wake = pane.cpu_ns() - cpu, pane.wakeups() - wake
            print("idle_cpu_percent %.4f" % (cpu / 5e9 * 100))
            print("idle_wakeups_5s %d" % wake)

            pane.key("3")
            if not pane.wait_for("What is the location of the output"):
                print("error the output menu did not come")
                return 1
            # The first screen after choosing "1.  All birthdays" for the screen.
            first, full = [], []
            for _ in range(max(3, samples // 20)):
                pane.key("1")
                if not pane.wait_for("Generate list for"):
                    print("error the list menu did not come")
                    return 1
                t = pane.key("1", until="Select:")
                first.append(t[0])
                full.append(t[1])
                pane.wait_for("Select:")
                pane.key("Escape")
                pane.wait_for("What is the location of the output")
            report("list_first_output", first)
            report("list_first_page", full)

            # PgDn in the viewer of all birthdays.
            pane.key("1")
            pane.wait_for("Generate list for")
            pane.key("1", until="Select:")
            pane.wait_for("Select:")
            times = [pane.key("NPage") for _ in range(samples)]
            report("viewer_pgdn", [t[1] for t in times if t])
            print("viewer_page_bytes %d" % statistics.median(t[2] for t in times if t))
            page = pane.screen().splitlines()
            print("viewer_prompt_shown %d" % int(any("Select:" in r for r in page)))
            print("terminal_peak_kb %d" % pane.peak_kb())
            pane.key("Escape")
            pane.wait_for("What is the location of the output")
            pane.key("0")
        finally:
            pane.close()
    finally:
        os.unlink(conf.name)
    return 0


if __name__ == "__main__":
    sys.exit(main())
