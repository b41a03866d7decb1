"""A program in its own tmux server, at 80x25, for the real-terminal tests.

Each session has a socket name of its own, so tests run in parallel. Keys go in
with send-keys; the screen comes back with capture-pane. Waits poll the screen
every 50 ms under a deadline and fail with the last screen they saw. The pane
stays after the program ends (remain-on-exit). tmux may lose the exit status
of a pane that ends at once, so tests that need it start the program from a
shell of their own that reports it.
"""

import fcntl
import os
import shutil
import struct
import termios
import subprocess
import sys
import itertools
import tempfile
import time

DEADLINE = 10.0
POLL = 0.05
# Sessions of one test never share a socket: a server that was just killed may
# still be going away when the next one starts.
_SESSIONS = itertools.count()


def fail(message, screen=None):
    print("FAIL: " + message, file=sys.stderr)
    if screen is not None:
        print("--- last screen ---", file=sys.stderr)
        print(screen, file=sys.stderr)
    sys.exit(1)


def check(condition, message, screen=None):
    if not condition:
        fail(message, screen)


def program(name):
    path = os.environ.get(name)
    if not path or not os.access(path, os.X_OK):
        fail(f"{name} does not name a program: {path!r}")
    return path


def utf8_environment(extra=None):
    env = dict(os.environ)
    for key in ("LANG", "LANGUAGE", "LC_CTYPE", "LC_MESSAGES"):
        env.pop(key, None)
    env["LC_ALL"] = "C.UTF-8"
    env.pop("TMUX", None)
    if extra:
        env.update(extra)
    return env


class TmuxSession:
    def __init__(self, name, command, cwd=None, width=80, height=25, env=None):
        """Starts command (a list) in a fresh tmux server of its own."""
        self.tmux = os.environ.get("TMUX_PROGRAM") or shutil.which("tmux") or "tmux"
        self.socket = f"corvandel-{name}-{os.getpid()}-{next(_SESSIONS)}"
        self.workdir = tempfile.mkdtemp(prefix=f"corvandel-{name}-")
        self.config = os.path.join(self.workdir, "tmux.conf")
        with open(self.config, "w") as conf:
            conf.write("set -g status off\n"
                       "set -g default-terminal tmux-256color\n"
                       "set -g remain-on-exit on\n"
                       "set -g escape-time 0\n"
                       "set -g history-limit 0\n")
        self.env = utf8_environment()
        pane_env = ["-e", "LC_ALL=C.UTF-8"]
        for key, value in (env or {}).items():
            pane_env += ["-e", f"{key}={value}"]
        # tmux gives a new pane the PATH of its client whatever -e says, so a
        # PATH of the test's own (a stand-in lp first) is set by env instead.
        if env and "PATH" in env:
            command = ["env", f"PATH={env['PATH']}", *command]
        self.run("new-session", "-d", "-x", str(width), "-y", str(height),
                 *(["-c", cwd] if cwd else []), *pane_env, *command)
        self.last = ""

    def run(self, *args, check_status=True):
        result = subprocess.run([self.tmux, "-u", "-L", self.socket, "-f", self.config, *args],
                                env=self.env, capture_output=True, text=True)
        if check_status and result.returncode != 0:
            fail(f"tmux {' '.join(args)} failed: {result.stderr.strip()}", self.last)
        return result.stdout

    def send(self, *keys):
        """Sends tmux key names (Up, Enter, C-c) or literal texts."""
        self.run("send-keys", *keys)

    def send_text(self, text):
        self.run("send-keys", "-l", text)

    def send_mouse(self, *reports):
        """Sends X10 mouse reports, each (button code, x, y) at a cell counted
        from 0, all at once: ESC [ M (the terminfo kmous) and the button, column
        and row, each plus 32 (column and row counted from 1). A tmux key name
        may stand among them. send-keys -H writes the bytes to the pane as typed
        input; no tmux option is needed for it."""
        command = []
        for report in reports:
            command += [";"] if command else []
            if isinstance(report, str):
                command += ["send-keys", report]
                continue
            button, x, y = report
            command += ["send-keys", "-H", "1b", "5b", "4d",
                        *(f"{32 + value:02x}" for value in (button, x + 1, y + 1))]
        self.run(*command)

    def screen(self, colours=False):
        self.last = self.run("capture-pane", "-p", *(["-e"] if colours else []))
        return self.last

    def rows(self):
        """The screen as a list of rows, padded to the window's height."""
        rows = self.screen().split("\n")
        height = int(self.value("window_height"))
        return (rows + [""] * height)[:height]

    def value(self, name):
        return self.run("display-message", "-p", "#{" + name + "}").strip()

    def wait_for(self, condition, what, deadline=DEADLINE):
        """Waits until condition(screen text) holds; fails after the deadline."""
        end = time.monotonic() + deadline
        while True:
            screen = self.screen()
            if condition(screen):
                return screen
            if time.monotonic() > end:
                fail(f"timed out waiting for {what}", screen)
            time.sleep(POLL)

    def wait_text(self, text, deadline=DEADLINE):
        return self.wait_for(lambda screen: text in screen, repr(text), deadline)

    def wait_gone(self, text, deadline=DEADLINE):
        return self.wait_for(lambda screen: text not in screen, f"{text!r} to go", deadline)

    def pid(self):
        return int(self.value("pane_pid"))

    def wait_input_read(self, deadline=DEADLINE):
        """Waits until the program has read every byte sent to the pane's
        terminal (its input queue is empty)."""
        fd = os.open(self.value("pane_tty"), os.O_RDONLY | os.O_NOCTTY | os.O_NONBLOCK)
        try:
            end = time.monotonic() + deadline
            while struct.unpack("i", fcntl.ioctl(fd, termios.FIONREAD, b"\0" * 4))[0]:
                if time.monotonic() > end:
                    fail("timed out waiting for the program to read its keys", self.screen())
                time.sleep(POLL)
        finally:
            os.close(fd)

    def save(self, name):
        """Keeps the screen as it is now in the build tree, for a person to read."""
        folder = os.path.join(os.environ.get("CORVANDEL_BUILD_DIR", self.workdir),
                              "terminal-screens")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, name + ".txt"), "w") as out:
            out.write(self.screen())

    def close(self):
        self.run("kill-server", check_status=False)
        shutil.rmtree(self.workdir, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def cpu_seconds(pid):
    """User and system CPU time of a process so far."""
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    ticks = int(fields[11]) + int(fields[12])  # utime, stime
    return ticks / os.sysconf("SC_CLK_TCK")


def probe_codes(session):
    """The key codes the key probe has shown so far, in order; None while its
    screen is not up (before it starts, or between a suspension and its
    redraw)."""
    text = "".join(row.rstrip() for row in session.rows()[:19])
    if "probe ready:" not in text:
        return None
    return text.split("probe ready:", 1)[1].split()
