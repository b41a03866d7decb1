"""The real program in tmux, compared cell for cell with the headless console.

A key script (scripts/*.keys) is run twice: by e2e_replay on the headless
console, which prints the screen at every key wait, and by the real program in
tmux at 80x25. After each step the tmux screen (text and colours from
capture-pane -e) must come to equal the headless screen of the same wait, under
a deadline. So the terminal backend is proven to mirror the screen model
without golden files of its own.

Script lines (# starts a comment):
  db sample | db synth ARGS... | db fixture FILE   the database in C:\\PAF\\DATA
  db2 ...                          a second database in C:\\OTHER
  locale NAME                      the program runs with LC_ALL=NAME (not UTF-8:
                                   the headless glyphs become ASCII stand-ins)
  size WxH                         the terminal's size at the start
  key NAME...                      keys (tmux names, or one character each)
  click ROW COL                    the left button pressed and released at a cell
                                   of the 80x25 screen (wherever the terminal
                                   shows it), as the terminal's X10 mouse reports
  press ROW COL | release ROW COL  the left button pressed, or released, alone
  right ROW COL                    a right click (the program reads its press)
  wheel up|down ROW COL            a step of the mouse wheel
  mouse on|off                     the terminal's mouse reporting is on, or off
  text TEXT                        typed text
  burst N NAME                     N keys sent at once, compared after the last
  lp ok|fail|missing               the spooler the program finds on PATH
  resize WxH                       resizes the terminal (below 80x25: the
                                   enlarge notice; back: the screen again)
  resize-next WxH                  resizes it (80x25 or more) right after the
                                   next key is sent, while the program works
                                   on that key, before the screen check
  exit STATUS                      the program ends with STATUS
  same-files                       output files of both runs are the same bytes
  same-jobs                        lp got the headless printer's jobs, as text
  lp hang                          an lp that reads the job and never ends
  lp-ended                         that lp is no longer running
  headless-fail-job FAULT TIMES    (the replay's) endPrintJob fails, as lp does
  fs mkdir|rmdir|rm|ro|rw PATH     changes both trees before the next key (ro,
                                   rw: remounts a disk read-only or writable)
  fs chmod MODE PATH
  disk DIR SIZE_KB FREE_KB         a tmpfs of SIZE_KB at C:\DIR in both trees,
                                   filled up to FREE_KB (root only: else skipped)
  user NAME                        both runs as that user (root only: else
                                   skipped), the trees theirs
  dir PATH MODE                    a directory of that mode in both trees
  slow SECONDS                     the deadline of the next screen check
  shows TEXT                       the terminal shows TEXT now
  whole-lines PATH                 the file holds whole CR LF lines, none twice
  db-unchanged                     the database files are as they were written
"""

import os
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "terminal"))
from tmux_session import TmuxSession, fail, program  # noqa: E402

DEADLINE = 10.0
POLL = 0.05
# Once the program has read an Esc, a pause longer than its Esc delay: a key
# that came within the delay would make an Alt combination of the two. A busy
# program may read the Esc late, so the pause counts from its reading it.
ESC_PAUSE = 0.1

# The X10 button codes of each mouse step: the press and release of a click,
# the right button's press and release (the release names no button), a wheel
# step.
MOUSE_BUTTONS = {"click": [0, 3], "press": [0], "release": [3], "right": [2, 3],
                 "wheel up": [64], "wheel down": [65]}
# How many inputs the program reads of each step: the right button's release is
# none of those it reads.
MOUSE_INPUTS = {"click": 2, "right": 1}


# CGA colour numbers (0-7) to ANSI colour numbers, and back.
CGA_TO_ANSI = [0, 4, 2, 6, 1, 5, 3, 7]


def today():
    return time.strftime("%m-%d-%Y")


# ---------------------------------------------------------------- screens

class Screen:
    """25 rows of 80 cells (glyph, fg 0-15 ANSI, bg 0-7 ANSI, blink), a cursor."""

    def __init__(self, cells, cursor=None):
        self.cells = cells
        self.cursor = cursor  # (row, column) from 1, or None when hidden

    def text(self):
        return "\n".join("".join(c[0] for c in row) for row in self.cells)

    def diff(self, other, colours=True):
        """Rows that differ, as readable lines; empty when equal."""
        out = []
        for r, (mine, theirs) in enumerate(zip(self.cells, other.cells), 1):
            if [c[0] for c in mine] != [c[0] for c in theirs]:
                out.append(f"row {r:2} text\n  headless |{''.join(c[0] for c in mine)}|\n"
                           f"  terminal |{''.join(c[0] for c in theirs)}|")
            elif colours and mine != theirs:
                cols = [i + 1 for i, (a, b) in enumerate(zip(mine, theirs)) if a != b]
                i = cols[0] - 1
                out.append(f"row {r:2} colours differ at columns {cols[:8]}{'...' if len(cols) > 8 else ''}: "
                           f"headless {mine[i][1:]} terminal {theirs[i][1:]}")
        if self.cursor and other.cursor and self.cursor != other.cursor:
            out.append(f"cursor headless {self.cursor} terminal {other.cursor}")
        return out


def model_cell(glyph, attribute):
    fg = attribute & 15
    ansi_fg = CGA_TO_ANSI[fg & 7] + (8 if fg & 8 else 0)
    ansi_bg = CGA_TO_ANSI[(attribute >> 4) & 7]
    return (glyph, ansi_fg, ansi_bg, bool(attribute & 0x80))


def parse_replay(output):
    """The waits of e2e_replay's output: {keys consumed: Screen}, and the end."""
    lines = output.split("\n")
    waits, end, i = {}, None, 0
    jobs = []
    while i < len(lines):
        line = lines[i]
        if line.startswith("wait "):
            consumed = int(line.split()[1])
            _, row, col, vis = lines[i + 1].split()
            text = [lines[i + 2 + r][1:-1] for r in range(25)]
            attrs = [lines[i + 27 + r] for r in range(25)]
            cells = [[model_cell(text[r][c], int(attrs[r][2 * c:2 * c + 2], 16)) for c in range(80)]
                     for r in range(25)]
            cursor = (int(row), int(col)) if vis == "visible" and int(col) <= 80 else None
            waits[consumed] = Screen(cells, cursor)
            i += 52
        elif line.startswith("job "):
            jobs.append(bytes.fromhex(line[4:]))
            i += 1
        elif line.startswith("end "):
            end = line.split()[1:]
            i += 1
        else:
            i += 1
    return waits, end, jobs


def spooler_text(job):
    """A printer byte stream as the spooler gets it: bytes 32 to 255 as their
    glyphs in UTF-8, CR, LF and form feed kept, other control bytes left out,
    and no line end after a final form feed."""
    out = []
    for b in job:
        if b in (10, 12, 13):
            out.append(chr(b))
        elif b == 127:
            out.append("\u2302")
        elif b >= 32:
            out.append(bytes([b]).decode("cp437"))
    text = "".join(out)
    if text.rstrip("\r\n").endswith("\f"):
        text = text.rstrip("\r\n")
    return text.encode("utf-8")


def parse_capture(text, cursor=None, width=80, height=25):
    """capture-pane -p -e -N output as a Screen: SGR escapes become colours. A
    larger terminal shows the 80x25 screen at its centre; that part is taken."""
    fg, bg, bold, blink, reverse = 7, 0, False, False, False
    rows = []
    for line in text.split("\n")[:height]:
        cells, i = [], 0
        while i < len(line):
            if line[i] == "\x1b" and i + 1 < len(line) and line[i + 1] == "[":
                j = i + 2
                while j < len(line) and not line[j].isalpha():
                    j += 1
                params = [int(p) if p else 0 for p in line[i + 2:j].split(";")] if line[j] == "m" else []
                k = 0
                while k < len(params):
                    p = params[k]
                    if p == 0:
                        fg, bg, bold, blink, reverse = 7, 0, False, False, False
                    elif p == 1: bold = True
                    elif p == 22: bold = False
                    elif p == 5: blink = True
                    elif p == 25: blink = False
                    elif p == 7: reverse = True
                    elif p == 27: reverse = False
                    elif 30 <= p <= 37: fg = p - 30
                    elif p == 39: fg = 7
                    elif 90 <= p <= 97: fg = p - 90 + 8
                    elif 40 <= p <= 47: bg = p - 40
                    elif p == 49: bg = 0
                    elif 100 <= p <= 107: bg = p - 100 + 8
                    elif p in (38, 48) and k + 2 < len(params) and params[k + 1] == 5:
                        if p == 38: fg = params[k + 2]
                        else: bg = params[k + 2]
                        k += 2
                    k += 1
                i = j + 1
                continue
            f, b = (bg, fg) if reverse else (fg, bg)
            if bold and f < 8:
                f += 8  # bold stands for bright where the terminal has 8 colours
            cells.append((line[i], f, b % 8, blink))
            i += 1
        cells += [(" ", 7, 0, False)] * (width - len(cells))
        rows.append(cells[:width])
    rows += [[(" ", 7, 0, False)] * width] * (height - len(rows))
    top, left = (height - 25) // 2, (width - 80) // 2
    if cursor:
        cursor = (cursor[0] - top, cursor[1] - left)
    return Screen([row[left:left + 80] for row in rows[top:top + 25]], cursor)


# ---------------------------------------------------------------- runs

class Run:
    """One test's directories: C: for the headless run and for the real one."""

    def __init__(self, name):
        self.name = name
        self.root = tempfile.mkdtemp(prefix=f"corvandel-e2e-{name}-")
        os.chmod(self.root, 0o755)
        self.headless = os.path.join(self.root, "headless")
        self.real = os.path.join(self.root, "real")
        self.home = os.path.join(self.root, "home")
        self.bin = os.path.join(self.root, "bin")
        self.jobs = os.path.join(self.root, "jobs")
        for d in (self.headless, self.real, self.home, self.bin, self.jobs):
            os.makedirs(d)
        self.session = None
        self.mounts = []
        self.user = None  # (uid, gid) both runs take, or None for this test's own

    def database(self, where, how):
        """Writes a database into C:\\<where> of both runs."""
        for start in (self.headless, self.real):
            target = os.path.join(start, *where.split("\\"))
            os.makedirs(target, exist_ok=True)
            if how[0] == "sample":
                sample = os.path.join(os.environ["CORVANDEL_BUILD_DIR"], "sample", "PAF", "DATA")
                for name in ("INDIV2.DAT", "MARR2.DAT", "NAME2.DAT"):
                    shutil.copy(os.path.join(sample, name), target)
            elif how[0] == "synth":
                paftool("synth", *how[1:], target)
            elif how[0] == "fixture":
                paftool("make", os.path.join(os.environ["CORVANDEL_TEST_DIR"], how[1]), target)
            else:
                fail(f"unknown database {how}")

    def disk(self, where, size_kb, free_kb):
        """A small tmpfs at C:\\<where> of both runs, filled to free_kb free."""
        for start in (self.headless, self.real):
            target = os.path.join(start, where)
            os.makedirs(target)
            if subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={size_kb}k", "e2e", target],
                              capture_output=True).returncode != 0:
                print("SKIPPED: cannot mount a tmpfs here")
                sys.exit(77)
            self.mounts.append(target)
            filler = os.path.join(target, "FILLER")
            with open(filler, "wb") as f:
                f.write(b"\0" * ((size_kb - free_kb) * 1024))

    def as_user(self, name):
        """Both runs as the user name; the trees become that user's."""
        import pwd
        if os.geteuid() != 0:
            print("SKIPPED: only root can run the program as another user")
            sys.exit(77)
        entry = pwd.getpwnam(name)
        self.user = (entry.pw_uid, entry.pw_gid)
        for top in (self.headless, self.real, self.home, self.jobs):
            for folder, dirs, files in os.walk(top):
                for item in [folder] + [os.path.join(folder, f) for f in files + dirs]:
                    os.lchown(item, *self.user)

    def user_prefix(self):
        if not self.user:
            return []
        uid, gid = self.user
        return ["setpriv", f"--reuid={uid}", f"--regid={gid}", "--clear-groups"]

    def make_dir(self, name, mode):
        for start in (self.headless, self.real):
            path = os.path.join(start, *name.split("\\"))
            os.makedirs(path)
            os.chmod(path, mode)

    def fs(self, action, name, mode=None):
        path = os.path.join(self.real, *name.split("\\"))
        if action == "chmod":
            os.chmod(path, int(mode, 8))
        elif action == "mkdir":
            os.mkdir(path)
        elif action in ("rmdir", "rm"):
            os.rmdir(path) if os.path.isdir(path) and not os.path.islink(path) else os.remove(path)
        elif action in ("ro", "rw"):
            subprocess.run(["mount", "-o", f"remount,{action}", path], check=True)
        else:
            fail(f"unknown fs action {action}")

    def spooler(self, mode):
        """The lp the real program finds on PATH: one that keeps each job, one
        that fails, or none."""
        lp = os.path.join(self.bin, "lp")
        if os.path.exists(lp):
            os.remove(lp)
        if mode == "missing":
            return
        if mode == "hang":
            with open(lp, "w") as out:
                out.write(f"#!/bin/sh\necho $$ >\"{self.root}/hung-lp\"\ncat >/dev/null\nexec sleep 3600\n")
            os.chmod(lp, 0o755)
            return
        status = {"ok": 0, "fail": 1}[mode]
        with open(lp, "w") as out:
            out.write("#!/bin/sh\n"
                      "job=\"$(date +%s%N)\"\n"
                      f"cat >\"{self.jobs}/job.$job\" || exit 3\n"
                      f"[ {status} -eq 0 ] || rm -f \"{self.jobs}/job.$job\"\n"
                      f"exit {status}\n")
        os.chmod(lp, 0o755)

    def start(self, env=None, width=80, height=25):
        environment = {"PATH": self.bin + ":/usr/bin:/bin", "HOME": self.home}
        environment.update(env or {})
        # The status goes to a file (tmux's pane_dead_status is not always set)
        # through pane.py, which stands between the terminal and the program as
        # a shell would. tmux gives a new session the client's PATH whatever -e
        # says: env sets it.
        self.status_file = os.path.join(self.root, "status")
        command = ["env", *(f"{k}={v}" for k, v in environment.items()),
                   sys.executable, os.path.join(HERE, "pane.py"), self.status_file,
                   *self.user_prefix(), program("CORVANDEL_PROGRAM")]
        self.session = TmuxSession(self.name, command, cwd=self.real,
                                   width=width, height=height, env=environment)
        return self.session

    def program_pid(self):
        """The program's pid: the child of pane.py."""
        shell = self.session.pid()
        with open(f"/proc/{shell}/task/{shell}/children") as f:
            children = f.read().split()
        if not children:
            fail("the program is not running", self.session.screen())
        return int(children[0])

    def wait_exit(self, deadline=DEADLINE):
        """Waits for the program to end; returns its exit status."""
        end = time.monotonic() + deadline
        while not os.path.exists(self.status_file) or not open(self.status_file).read().strip():
            if time.monotonic() > end:
                fail("timed out waiting for the program to end", self.session.screen())
            time.sleep(POLL)
        return int(open(self.status_file).read())

    def capture(self):
        s = self.session
        text = s.run("capture-pane", "-p", "-e", "-N")
        flag, x, y, w, h = s.run("display-message", "-p", "#{cursor_flag} #{cursor_x} #{cursor_y} "
                                 "#{window_width} #{window_height}").split()
        return parse_capture(text, (int(y) + 1, int(x) + 1) if flag == "1" else None, int(w), int(h))

    def wait_screen(self, expected, what, deadline=DEADLINE):
        end = time.monotonic() + deadline
        while True:
            actual = self.capture()
            differences = expected.diff(actual)
            if not differences:
                return
            if time.monotonic() > end:
                self.save_screens(expected, actual)
                fail(f"the terminal does not show the headless screen {what}:\n" + "\n".join(differences),
                     actual.text())
            time.sleep(POLL)

    def save_screens(self, expected, actual):
        folder = os.path.join(os.environ.get("CORVANDEL_BUILD_DIR", self.root), "e2e-screens")
        os.makedirs(folder, exist_ok=True)
        for kind, screen in (("headless", expected), ("terminal", actual)):
            with open(os.path.join(folder, f"{self.name}.{kind}.txt"), "w") as out:
                out.write(screen.text() + "\n")

    def close(self):
        if self.session:
            self.session.close()
        for target in self.mounts:
            subprocess.run(["umount", "-l", target], capture_output=True)
        shutil.rmtree(self.root, ignore_errors=True)


def paftool(*args):
    result = subprocess.run([program("CORVANDEL_PAFTOOL"), *args], capture_output=True, text=True)
    if result.returncode != 0:
        fail(f"paftool {' '.join(args)}: {result.stderr.strip()}")


def replay(start, home, script_path, ascii=False, prefix=()):
    env = {**os.environ, "HOME": home, "CORVANDEL_REPLAY_ASCII": "1" if ascii else "0"}
    result = subprocess.run([*prefix, program("CORVANDEL_E2E_REPLAY"), start, script_path, today()],
                            capture_output=True, text=True, env=env)
    if result.returncode != 0:
        fail(f"e2e_replay failed: {result.stderr.strip()}")
    return parse_replay(result.stdout)


def tree_files(top):
    out = {}
    for folder, _, files in os.walk(top):
        for name in files:
            path = os.path.join(folder, name)
            if stat.S_ISREG(os.lstat(path).st_mode):
                with open(path, "rb") as f:
                    out[os.path.relpath(path, top)] = f.read()
    return out


def run_script(script_path):  # noqa: C901 (one loop over the script's steps)
    name = os.path.splitext(os.path.basename(script_path))[0]
    with open(script_path, encoding="utf-8") as f:
        steps = [line.rstrip("\n") for line in f if line.strip() and not line.lstrip().startswith("#")]
    run = Run(name)
    try:
        for line in steps:
            verb, *args = line.split()
            if verb == "db":
                run.database("PAF\\DATA", args)
            elif verb == "db2":
                run.database("OTHER", args)
            elif verb == "disk":
                run.disk(args[0], int(args[1]), int(args[2]))
            elif verb == "dir":
                run.make_dir(args[0], int(args[1], 8))
        for line in steps:
            if line.split()[0] == "user":
                run.as_user(line.split()[1])
        pristine = tree_files(os.path.join(run.real, "PAF", "DATA"))
        env, size = {}, (80, 25)
        for line in steps:
            verb, *args = line.split()
            if verb == "locale":
                env = {"LC_ALL": args[0], "LANG": args[0]}
            elif verb == "size":
                size = tuple(int(v) for v in args[0].split("x"))
        waits, end, jobs = replay(run.headless, run.home, script_path, ascii="LC_ALL" in env and
                                  "utf" not in env["LC_ALL"].lower(), prefix=run.user_prefix())
        run.spooler("ok")
        run.start(env, *size)
        consumed = 0

        small = size[0] < 80 or size[1] < 25
        terminal = list(size)

        deadline = [DEADLINE]
        resize_next = []

        def send_key(key):
            run.session.send(key)
            if resize_next:
                run.session.run("resize-window", "-x", resize_next[0], "-y", resize_next[1])
                terminal[:] = [int(v) for v in resize_next]
                resize_next.clear()

        def check(what):
            if small:
                return  # the enlarge notice stands; the keys are kept
            if consumed not in waits:
                fail(f"the headless run has no key wait after {consumed} keys ({what}); it ended {end}")
            run.wait_screen(waits[consumed], f"after {consumed} keys ({what})", deadline[0])
            deadline[0] = DEADLINE

        if size[0] < 80 or size[1] < 25:
            run.session.wait_text("Enlarge the terminal to 80x25")
        else:
            check("start")
        for line in steps:
            verb, *args = line.split()
            rest = line.split(None, 1)[1] if " " in line.strip() else ""
            if verb in ("db", "db2", "locale", "size", "disk", "dir", "user", "headless-fail-job"):
                continue
            step = " ".join([verb] + args[:1]) if verb == "wheel" else verb
            if step in MOUSE_BUTTONS:
                row, column = (int(v) for v in args[-2:])
                top, left = (terminal[1] - 25) // 2, (terminal[0] - 80) // 2
                run.session.send_mouse(*((button, left + column - 1, top + row - 1)
                                         for button in MOUSE_BUTTONS[step]))
                consumed += MOUSE_INPUTS.get(step, len(MOUSE_BUTTONS[step]))
                if consumed in waits:
                    check(line)
                continue
            if verb == "key":
                for key in args:
                    send_key(key)
                    consumed += 1
                    if key == "Escape":
                        run.session.wait_input_read()
                        time.sleep(ESC_PAUSE)
                    if consumed in waits:
                        check(line)
            elif verb == "text":
                run.session.send_text(rest)
                consumed += len(rest)
                if consumed in waits:
                    check(line)
            elif verb == "burst":
                count, key = int(args[0]), args[1]
                run.session.send(*([key] * count))
                consumed += count
                check(line)
            elif verb == "lp":
                run.spooler(args[0])
            elif verb == "resize":
                w, h = (int(v) for v in args[0].split("x"))
                run.session.run("resize-window", "-x", str(w), "-y", str(h))
                terminal[:] = [w, h]
                small = w < 80 or h < 25
                if small:
                    run.session.wait_text("Enlarge the terminal to 80x25")
                else:
                    check(line)
            elif verb == "resize-next":
                w, h = args[0].split("x")
                if int(w) < 80 or int(h) < 25:
                    fail(f"resize-next takes 80x25 or more: {line}")
                resize_next[:] = [w, h]
            elif verb == "mouse":
                want = "1" if args[0] == "on" else "0"
                run.session.wait_for(
                    lambda _: all(run.session.value(flag) == want
                                  for flag in ("mouse_any_flag", "mouse_standard_flag")),
                    f"mouse reporting {args[0]}")
            elif verb == "exit":
                status = run.wait_exit()
                if status != int(args[0]):
                    fail(f"exit status {status}, expected {args[0]}", run.session.screen())
                if end is None or end[0] != args[0]:
                    fail(f"the headless run ended {end}, expected {args[0]}")
            elif verb == "same-files":
                a, b = tree_files(run.headless), tree_files(run.real)
                if a != b:
                    fail(f"the runs left different files: headless {sorted(a)} terminal {sorted(b)}"
                         + "".join(f"\n  {k} differs" for k in a if k in b and a[k] != b[k]))
            elif verb == "fs":
                if args[0] == "chmod":
                    run.fs("chmod", args[2], args[1])
                else:
                    run.fs(args[0], args[1])
            elif verb == "shows":
                run.session.wait_text(rest)
            elif verb == "slow":
                deadline[0] = float(args[0])
            elif verb == "whole-lines":
                with open(os.path.join(run.real, *args[0].split("\\")), "rb") as f:
                    data = f.read()
                lines = data.split(b"\r\n")
                if lines[-1] != b"" or any(b"\n" in l or b"\r" in l for l in lines):
                    fail(f"{args[0]} does not end after a whole CR LF line")
                if len(set(lines[:-1])) != len(lines) - 1:
                    fail(f"{args[0]} holds a line twice")
            elif verb == "lp-ended":
                with open(os.path.join(run.root, "hung-lp")) as f:
                    pid = int(f.read())
                try:
                    with open(f"/proc/{pid}/stat") as f:
                        state = f.read().rsplit(")", 1)[1].split()[0]
                except FileNotFoundError:
                    state = "gone"
                if state not in ("gone", "Z"):
                    fail(f"the lp that never finished is still running (state {state})")
            elif verb == "db-unchanged":
                if tree_files(os.path.join(run.real, "PAF", "DATA")) != pristine:
                    fail("the database files were changed")
            elif verb == "same-jobs":
                printed = []
                for job in sorted(os.listdir(run.jobs), key=lambda n: int(n.split(".")[1])):
                    with open(os.path.join(run.jobs, job), "rb") as f:
                        printed.append(f.read())
                expected = [spooler_text(j) for j in jobs]
                if printed != expected:
                    fail(f"lp got {len(printed)} jobs, the headless printer {len(expected)}; "
                         f"first difference in job "
                         f"{next((i for i, (a, b) in enumerate(zip(printed, expected)) if a != b), min(len(printed), len(expected)))}")
            else:
                fail(f"unknown script line: {line}")
        print(f"{name}: {consumed} keys, every key wait the same on the terminal")
    finally:
        run.close()


def private_mounts():
    """Runs this test again in a mount namespace of its own when its script
    mounts a disk, so that no mount outlives it."""
    if os.environ.get("CORVANDEL_E2E_PRIVATE") == "1" or os.geteuid() != 0:
        return
    if subprocess.run(["unshare", "-m", "true"], capture_output=True).returncode != 0:
        print("SKIPPED: no mount namespace here")
        sys.exit(77)
    env = {**os.environ, "CORVANDEL_E2E_PRIVATE": "1"}
    result = subprocess.run(["unshare", "-m", "--propagation", "private", sys.executable, *sys.argv], env=env)
    sys.exit(result.returncode)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        fail("usage: e2e.py SCRIPT")
    with open(sys.argv[1], encoding="utf-8") as script:
        if any(line.split()[:1] == ["disk"] for line in script):
            private_mounts()
    run_script(sys.argv[1])
