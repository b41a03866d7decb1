"""Signals under a running list: SIGTERM while a file list is written and the
terminal closed (SIGHUP) under a file list and under the viewer. The program
ends with 128 + the signal, the output file ends after the last whole line
written before the signal (a prefix of the whole list, line for line), and after
SIGTERM the terminal is restored: normal screen, cursor shown. A suspension
(SIGTSTP) while a file list is written restores the terminal while stopped;
after fg the list goes on and the file is the whole list, nothing lost or
written twice."""

import os
import signal
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e  # noqa: E402
from tmux_session import TmuxSession, fail  # noqa: E402

FILE_LIST = ["key 3", "key 3", "text BIG.TXT", "key Enter", "key N", "key 1", "key 0"]


def large_database_run(name):
    """A run over a large database, with the whole list as the headless run wrote it."""
    run = e2e.Run(name)
    run.database("PAF\\DATA", ["synth", "--individuals", "16000", "--marriages", "10", "--seed", "9"])
    script = os.path.join(run.root, "list.keys")
    with open(script, "w") as f:
        f.write("\n".join(FILE_LIST) + "\n")
    e2e.replay(run.headless, run.home, script)
    with open(os.path.join(run.headless, "BIG.TXT"), "rb") as f:
        whole = f.read()
    return run, whole


def start_file_list(session):
    """From the database menu to the file list of all birthdays in BIG.TXT."""
    session.wait_text("Where is the PAF database located?")
    session.send("3")
    session.wait_text("What is the location of the output?")
    session.send("3")
    session.send_text("BIG.TXT")
    session.send("Enter")
    session.wait_text("A plain text or comma delimited file?")
    session.send("N")
    session.wait_text("Generate list for")
    session.send("1")


def file_list_run(name):
    run, whole = large_database_run(name)
    run.spooler("ok")
    run.start()
    start_file_list(run.session)
    return run, whole


def wait_writing(run):
    """Waits until the list's first entry lines are in the file."""
    path = os.path.join(run.real, "BIG.TXT")
    end = time.monotonic() + e2e.DEADLINE
    while not os.path.exists(path) or os.path.getsize(path) < 200:
        if time.monotonic() > end:
            fail("the file list did not start", run.session.screen())
        time.sleep(0.01)


def check_prefix(run, whole, what):
    with open(os.path.join(run.real, "BIG.TXT"), "rb") as f:
        written = f.read()
    if not written.endswith(b"\r\n"):
        fail(f"{what}: the file ends inside a line: {written[-60:]!r}")
    if not whole.startswith(written):
        fail(f"{what}: the file is not the list's first lines")
    lines, total = written.count(b"\r\n"), whole.count(b"\r\n")
    print(f"{what}: {lines} of {total} lines written, all whole")


def sigterm_mid_file_list():
    run, whole = file_list_run("sigterm")
    try:
        wait_writing(run)
        os.kill(run.program_pid(), signal.SIGTERM)
        status = run.wait_exit()
        if status != 128 + signal.SIGTERM:
            fail(f"SIGTERM: exit status {status}")
        check_prefix(run, whole, "SIGTERM")
        s = run.session
        if s.value("alternate_on") != "0" or s.value("cursor_flag") != "1" or "▓" in s.screen():
            fail(f"SIGTERM: the terminal is not restored (alternate screen {s.value('alternate_on')}, cursor shown {s.value('cursor_flag')})", s.screen())
    finally:
        run.close()


def sighup_mid_file_list():
    run, whole = file_list_run("sighup")
    try:
        wait_writing(run)
        run.session.run("kill-pane")  # the terminal goes away
        status = run.wait_exit()
        if status != 128 + signal.SIGHUP:
            fail(f"SIGHUP: exit status {status}")
        check_prefix(run, whole, "SIGHUP")
    finally:
        run.close()


def sighup_in_viewer():
    run = e2e.Run("sighup-viewer")
    try:
        run.database("PAF\\DATA", ["sample"])
        run.spooler("ok")
        run.start()
        for screen, key in (("Where is the PAF database located?", "3"),
                            ("What is the location of the output?", "1"), ("Generate list for", "1")):
            run.session.wait_text(screen)
            run.session.send(key)
        run.session.wait_text("<PageDown>")
        run.session.run("kill-pane")
        status = run.wait_exit()
        if status != 128 + signal.SIGHUP:
            fail(f"SIGHUP in the viewer: exit status {status}")
        print("SIGHUP in the viewer: ended with 129")
    finally:
        run.close()


def process_state(pid):
    with open(f"/proc/{pid}/stat") as f:
        return f.read().rsplit(")", 1)[1].split()[0]


def sigtstp_mid_file_list():
    """The program as a job of an interactive shell, so that it can stop."""
    run, whole = large_database_run("sigtstp")
    try:
        with TmuxSession("sigtstp", ["bash", "--norc", "--noprofile", "-i"], cwd=run.real,
                         env={"PS1": "$ ", "HOME": run.home}) as session:
            run.session = session
            session.wait_text("$")
            session.send_text(e2e.program("CORVANDEL_PROGRAM"))
            session.send("Enter")
            start_file_list(session)
            wait_writing(run)
            shell = session.pid()
            with open(f"/proc/{shell}/task/{shell}/children") as f:
                pid = int(f.read().split()[0])
            os.kill(pid, signal.SIGTSTP)
            session.wait_text("Stopped")
            if session.value("alternate_on") != "0" or session.value("cursor_flag") != "1":
                fail("SIGTSTP: the terminal is not restored while stopped", session.last)
            if process_state(pid) != "T":
                fail(f"SIGTSTP: the program is not stopped ({process_state(pid)})", session.last)
            with open(os.path.join(run.real, "BIG.TXT"), "rb") as f:
                at_stop = f.read().count(b"\r\n")
            session.send_text("fg")
            session.send("Enter")
            session.wait_text("What is the location of the output?", deadline=e2e.DEADLINE * 3)
            if session.value("alternate_on") != "1":
                fail("SIGTSTP: the program has not the screen again after fg", session.last)
            with open(os.path.join(run.real, "BIG.TXT"), "rb") as f:
                written = f.read()
            lines, total = written.count(b"\r\n"), whole.count(b"\r\n")
            if written != whole:
                fail(f"SIGTSTP: the file is not the whole list ({lines} of {total} lines)")
            print(f"SIGTSTP: stopped after {at_stop} of {total} lines; "
                  "after fg the file is the whole list")
            session.send("0")
            session.wait_gone("What is the location of the output?")
    finally:
        run.session = None
        run.close()


if __name__ == "__main__":
    sigterm_mid_file_list()
    sigtstp_mid_file_list()
    sighup_mid_file_list()
    sighup_in_viewer()
