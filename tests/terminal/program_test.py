"""The program itself in tmux: the backdrop and the menus, a walk to a file list
and back, the ways out (Return to System, SIGTERM, Ctrl+C, Ctrl+\\) with the
terminal restored, no CPU while a menu waits, and a terminal that is too small."""

import os
import re
import shutil
import signal
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_session import TmuxSession, check, cpu_seconds, program  # noqa: E402

PROGRAM = program("CORVANDEL_PROGRAM")
MARKER = "BEFORE-RUN"
DATABASE_MENU = "Where is the PAF database located?"
OUTPUT_MENU = "What is the location of the output?"
LIST_MENU = "Generate list for"
STYLE_MENU = "A plain text or comma delimited file?"


def make_start_directory():
    """A directory with PAF/DATA: the sample family where it was built, else empty
    PAF files, which pass the database check."""
    folder = tempfile.mkdtemp(prefix="corvandel-run-")
    data = os.path.join(folder, "PAF", "DATA")
    sample = os.path.join(os.environ.get("CORVANDEL_BUILD_DIR", ""), "sample", "PAF", "DATA")
    if os.path.isfile(os.path.join(sample, "INDIV2.DAT")):
        shutil.copytree(sample, data)
    else:
        os.makedirs(data)
        for name in ("INDIV2.DAT", "MARR2.DAT", "NAME2.DAT"):
            open(os.path.join(data, name), "wb").close()
    return folder


class Run:
    """The program started in a fresh start directory by a shell of the harness,
    which writes a line before it and the exit status after it."""

    def __init__(self, name, width=80, height=25):
        self.folder = make_start_directory()
        script = f'trap : INT QUIT; echo {MARKER}; "$0"; echo "STATUS=$?"; exec sleep 600'
        command = ["sh", "-c", script, PROGRAM]
        self.session = TmuxSession(name, command, cwd=self.folder, width=width, height=height)
        self.session.folder = self.folder

    def __enter__(self):
        return self.session

    def __exit__(self, *exc):
        self.session.close()
        shutil.rmtree(self.folder, ignore_errors=True)


class InShell:
    """The program started from an interactive shell in a fresh start directory,
    as a person starts it; the session is at the database menu."""

    def __init__(self, name):
        self.folder = make_start_directory()
        self.session = TmuxSession(name, ["bash", "--norc", "--noprofile", "-i"],
                                   cwd=self.folder, env={"PS1": "$ "})
        self.session.wait_text("$")
        self.session.send_text(f"echo {MARKER}; {PROGRAM}")
        self.session.send("Enter")
        self.session.wait_text(DATABASE_MENU)

    def __enter__(self):
        return self.session

    def __exit__(self, *exc):
        self.session.close()
        shutil.rmtree(self.folder, ignore_errors=True)


def program_pid(session):
    shell = session.pid()
    with open(f"/proc/{shell}/task/{shell}/children") as children:
        return int(children.read().split()[0])


def wait_status(session):
    """Waits for the program to end; its exit status."""
    screen = session.wait_for(lambda screen: re.search(r"STATUS=\d+", screen), "the exit status")
    return int(re.search(r"STATUS=(\d+)", screen).group(1))


def check_restored(session, status, expected):
    check(status == expected, f"exit status {expected}, not {status}", session.screen())
    check(session.value("alternate_on") == "0", "the terminal left the alternate screen",
          session.last)
    check(MARKER in session.screen(), "the shell's screen is back", session.last)


def check_backdrop(session, rows):
    shade = "▓" * 80
    for number in [1, 2, 5, 9, 19, 23]:
        check(rows[number - 1] == shade, f"row {number} is the shaded pattern", session.last)
    check(rows[5][32:47] == " * Corvandel * ", "the title at row 6, column 33", session.last)
    check(rows[6][30:47] == " *     for     * ", "row 7 from column 31", session.last)
    check(rows[7][24:54] == " Personal Ancestral File (tm) ", "row 8 from column 25",
          session.last)
    check("registered trademarks" in rows[19], "the trademark notice on row 20", session.last)
    check(rows[23].strip() == "" and rows[24].strip() == "", "rows 24 and 25 are blank",
          session.last)


def test_menu_walk_and_return_to_system():
    with Run("walk") as session:
        screen = session.wait_text(DATABASE_MENU)
        rows = session.rows()
        session.save("database-menu")
        check_backdrop(session, rows)
        for item in ["1.  A:", "2.  B:", "3.  C:\\PAF\\DATA", "4.  Other", "0.  Return to System"]:
            check(item in screen, f"the database menu holds {item!r}", screen)
        coloured = session.screen(colours=True)
        check("\033[" in coloured, "the menus are drawn in colour", coloured)
        check(session.value("cursor_flag") == "0", "no cursor at a menu", screen)

        session.send("3")
        session.wait_text(OUTPUT_MENU)
        session.save("output-menu")
        for item in ["1.  Screen", "2.  Printer", "3.  File", "4.  Change directory"]:
            check(item in session.last, f"the output menu holds {item!r}", session.last)

        session.send("3")
        session.wait_text("Location and name of file:")
        check(session.value("cursor_flag") == "1", "the cursor shows at the line input",
              session.last)
        session.send_text("list.txt")
        session.wait_text("list.txt")
        session.send("Enter")
        session.wait_text(STYLE_MENU)
        session.save("file-style-menu")
        session.send("N")
        session.wait_text(LIST_MENU)
        session.save("list-menu")
        session.send("1")
        session.wait_for(lambda screen: LIST_MENU not in screen and OUTPUT_MENU in screen,
                         "the output menu after the file list")
        check(os.path.isfile(os.path.join(session.folder, "list.txt")),
              "the list file was written", session.last)

        session.send("0")
        check_restored(session, wait_status(session), 0)


def test_return_to_system_leaves_a_clear_screen():
    # vt100 has no alternate screen: what the program last drew stays on the
    # terminal after it ends, so the cleared screen must reach it at once.
    folder = make_start_directory()
    with TmuxSession("clear-at-exit", ["env", "TERM=vt100", PROGRAM], cwd=folder) as session:
        session.wait_text(DATABASE_MENU)
        session.send("0")
        session.wait_for(lambda _: session.value("pane_dead") == "1", "the program to end")
        screen = session.screen()
        check(DATABASE_MENU not in screen and "Return to System" not in screen,
              "no menu is left on the terminal", screen)
    shutil.rmtree(folder, ignore_errors=True)


def test_screen_list_pages_and_esc():
    if not os.path.isfile(os.path.join(os.environ.get("CORVANDEL_BUILD_DIR", ""), "sample",
                                       "PAF", "DATA", "INDIV2.DAT")):
        print("  skipped: the sample database is not built")
        return
    with Run("viewer") as session:
        session.wait_text(DATABASE_MENU)
        session.send("3")
        session.wait_text(OUTPUT_MENU)
        session.send("1")
        session.wait_text(LIST_MENU)
        session.send("1")
        first = session.wait_text("Select:")
        session.save("birthday-list")
        rows = session.rows()
        check(rows[0].split() == ["Date", "RIN", "Name"], "the column heading on row 1", first)
        check("<Esc> to exit" in rows[24], "the paging prompt on row 25", first)
        check("\033[37m\033[44m" in session.screen(colours=True), "the list is grey on blue",
              first)
        session.send("NPage")
        session.wait_for(lambda screen: screen != first and "Select:" in screen, "the next page")
        session.send("Escape")
        session.wait_text(OUTPUT_MENU)
        session.send("0")
        check_restored(session, wait_status(session), 0)


def test_signals_end_the_program():
    for name, action, expected in [
        ("sigterm", lambda s: os.kill(program_pid(s), signal.SIGTERM), 143),
        ("sighup", lambda s: os.kill(program_pid(s), signal.SIGHUP), 129),
        ("ctrl-c", lambda s: s.send("C-c"), 130),
        ("ctrl-backslash", lambda s: s.send("C-\\"), 131),
    ]:
        print(" ", name)
        with Run(name) as session:
            session.wait_text(DATABASE_MENU)
            action(session)
            check_restored(session, wait_status(session), expected)


def test_keys_typed_before_a_wait_are_kept():
    with Run("typed-ahead") as session:
        session.wait_text(DATABASE_MENU)
        # "3" opens the database, "4" (typed before the output menu waits) changes
        # directory: the database menu comes back, the output menu between.
        session.send("3", "4")
        session.wait_text(DATABASE_MENU)
        session.send("0")
        check_restored(session, wait_status(session), 0)


def test_ctrl_z_suspends_and_fg_redraws():
    with InShell("ctrl-z") as session:
        session.send("C-z")
        session.wait_text("Stopped")
        check(session.value("alternate_on") == "0", "the terminal is restored while stopped",
              session.last)
        check(MARKER in session.last, "the shell's screen shows while stopped", session.last)
        session.send_text("fg")
        session.send("Enter")
        session.wait_text(DATABASE_MENU)
        check(session.value("alternate_on") == "1", "the program has the screen again",
              session.last)
        check(session.value("cursor_flag") == "0", "the cursor is hidden again", session.last)
        session.send("3")
        session.wait_text(OUTPUT_MENU)
        session.send("0")
        session.wait_gone(OUTPUT_MENU)
        session.send_text('echo "STATUS=$?"')
        session.send("Enter")
        check_restored(session, wait_status(session), 0)


def test_waiting_menu_uses_no_cpu():
    with Run("idle") as session:
        session.wait_text(DATABASE_MENU)
        time.sleep(0.3)
        pid = program_pid(session)
        before = cpu_seconds(pid)
        time.sleep(2)
        used = cpu_seconds(pid) - before
        check(used < 0.05, f"the menu used {used:.3f} s of CPU in 2 s", session.last)


def test_small_terminal_waits_and_keeps_keys():
    with Run("small") as session:
        session.wait_text(DATABASE_MENU)
        session.run("resize-window", "-x", "60", "-y", "20")
        session.wait_text("Enlarge the terminal to 80x25")
        session.save("too-small")
        session.send("3")  # kept until the terminal is large enough
        time.sleep(0.3)
        check(OUTPUT_MENU not in session.screen(), "nothing happens while too small",
              session.last)
        session.run("resize-window", "-x", "100", "-y", "30")
        session.wait_text(OUTPUT_MENU)
        rows = session.rows()
        session.save("larger-terminal")
        # The 80x25 screen stands in the middle: rows 3 to 27, columns 11 to 90.
        check(rows[2] == " " * 10 + "▓" * 80, "the screen is centred", session.last)
        check(rows[1].strip() == "", "nothing above the screen", session.last)
        session.send("0")
        check_restored(session, wait_status(session), 0)


if __name__ == "__main__":
    for test in [test_menu_walk_and_return_to_system, test_return_to_system_leaves_a_clear_screen,
                 test_screen_list_pages_and_esc,
                 test_signals_end_the_program,
                 test_keys_typed_before_a_wait_are_kept, test_ctrl_z_suspends_and_fg_redraws,
                 test_waiting_menu_uses_no_cpu,
                 test_small_terminal_waits_and_keeps_keys]:
        print(test.__name__)
        test()
    print("ok")
