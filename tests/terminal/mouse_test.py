"""The mouse on the real terminal, sent as the X10 reports that the terminfo
entry's kmous (ESC [ M) names, with tmux send-keys -H: the cells the terminal
console reports at 80x25, around a centred screen and while the terminal is too
small; mouse reporting on while the program runs and off after every way out
(Return to System, SIGTERM, SIGHUP, Ctrl+C, Ctrl+\\), off while Ctrl+Z has
suspended it and on again after fg; a terminal without a mouse gets nothing.

tmux needs no option for this: send-keys -H writes the bytes to the pane as
typed input (tmux's own `mouse` option is about the outer terminal), and ncurses
reads them as mouse reports because the program has turned reporting on."""

import os
import shutil
import signal
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_session import TmuxSession, check, probe_codes, program  # noqa: E402
from program_test import (DATABASE_MENU, OUTPUT_MENU, InShell, Run,  # noqa: E402
                          check_restored, make_start_directory, program_pid, wait_status)

PROBE = program("CORVANDEL_KEY_PROBE")
PROGRAM = program("CORVANDEL_PROGRAM")
# X10 button codes: left press, release (of whichever button), right press,
# wheel up and down, and the left press with Shift held.
LEFT, RELEASE, RIGHT, WHEEL_UP, WHEEL_DOWN, SHIFT_LEFT = 0, 3, 2, 64, 65, 4


def click(session, x, y):
    session.send_mouse((LEFT, x, y))
    session.send_mouse((RELEASE, x, y))


def reporting(session):
    """Whether the pane has X10/normal mouse reporting on ("1") or off ("0")."""
    return session.value("mouse_any_flag") + session.value("mouse_standard_flag")


def wait_reporting(session, state, what):
    session.wait_for(lambda _: reporting(session) == state, what)


def test_probe_reports_the_cells_of_the_screen():
    # Terminal size, reports sent (button, x, y), what the probe shows.
    table = [
        ((80, 25), [(LEFT, 0, 0), (RELEASE, 79, 24), (WHEEL_UP, 40, 12), (WHEEL_DOWN, 1, 2),
                    (RIGHT, 5, 6), (RELEASE, 5, 6), (SHIFT_LEFT, 7, 8)],
         ["press@1,1", "release@25,80", "wheelup@13,41", "wheeldown@3,2", "other@7,6",
          "press@9,8"]),
        # Centred: rows 3 to 27, columns 11 to 90 of the terminal hold the screen.
        ((100, 30), [(LEFT, 10, 2), (RELEASE, 89, 26), (LEFT, 9, 2), (RELEASE, 99, 29)],
         ["press@1,1", "release@25,80", "press@1,0", "release@28,90"]),
        # Too small: no cell of the screen is shown.
        ((60, 20), [(LEFT, 10, 5), (RELEASE, 10, 5)], ["press@0,0", "release@0,0"]),
    ]
    for (width, height), reports, expected in table:
        print(f"  {width}x{height}")
        with TmuxSession("mouse-probe", [PROBE], width=width, height=height) as session:
            if width >= 80 and height >= 25:
                session.wait_text("probe ready:")
            else:
                session.wait_text("Enlarge the terminal to 80x25")
            wait_reporting(session, "11", "mouse reporting on")
            for one in reports:
                session.send_mouse(one)
            session.send("a")  # a key after them: the probe shows all in order
            if width < 80 or height < 25:
                session.run("resize-window", "-x", "80", "-y", "25")
                session.wait_text("probe ready:")
            session.wait_for(lambda _: probe_codes(session) == expected + ["0061"],
                             f"the reports {expected}")
            session.send("Q")
            wait_reporting(session, "00", "mouse reporting off after the probe ends")


def test_reports_in_one_burst_come_in_order():
    # A quick click over a slow line: press and release arrive together, after
    # an Esc too.
    burst = [(LEFT, 4, 1), (RELEASE, 4, 1), (WHEEL_DOWN, 5, 1), (LEFT, 6, 1), (RELEASE, 7, 1)]
    with TmuxSession("mouse-burst", [PROBE]) as session:
        session.wait_text("probe ready:")
        session.send_mouse(*burst)
        session.send_mouse("Escape", *burst)
        session.send("a")
        expected = ["press@2,5", "release@2,5", "wheeldown@2,6", "press@2,7", "release@2,8"]
        twice = expected + ["001B"] + expected + ["0061"]
        session.wait_for(lambda _: probe_codes(session) == twice, "the reports in order")


def test_reporting_is_off_after_every_way_out():
    for name, way_out, expected in [
        ("return-to-system", lambda s: click(s, 30, 15), 0),  # "0.  Return to System"
        ("sigterm", lambda s: os.kill(program_pid(s), signal.SIGTERM), 143),
        ("sighup", lambda s: os.kill(program_pid(s), signal.SIGHUP), 129),
        ("ctrl-c", lambda s: s.send("C-c"), 130),
        ("ctrl-backslash", lambda s: s.send("C-\\"), 131),
    ]:
        print(" ", name)
        with Run("mouse-" + name) as session:
            session.wait_text(DATABASE_MENU)
            wait_reporting(session, "11", "mouse reporting on at the menu")
            way_out(session)
            check_restored(session, wait_status(session), expected)
            check(reporting(session) == "00", "mouse reporting is off", session.last)


def test_ctrl_z_turns_reporting_off_and_fg_on_again():
    with InShell("mouse-ctrl-z") as session:
        wait_reporting(session, "11", "mouse reporting on at the menu")
        session.send("C-z")
        session.wait_text("Stopped")
        check(reporting(session) == "00", "mouse reporting is off while stopped", session.last)
        session.send_text("fg")
        session.send("Enter")
        session.wait_text(DATABASE_MENU)
        wait_reporting(session, "11", "mouse reporting on again after fg")
        click(session, 30, 13)  # "3.  C:\PAF\DATA"
        session.wait_text(OUTPUT_MENU)
        click(session, 30, 15)  # "0.  Return to System"
        session.wait_gone(OUTPUT_MENU)
        check(reporting(session) == "00", "mouse reporting is off after the exit", session.last)


def test_a_terminal_without_a_mouse_gets_nothing():
    # vt100 names no mouse (no kmous): the program sends no mouse mode at all.
    folder = make_start_directory()
    with TmuxSession("mouse-none", ["env", "TERM=vt100", PROGRAM], cwd=folder) as session:
        session.wait_text(DATABASE_MENU)
        check(reporting(session) == "00", "no mouse reporting on a vt100", session.last)
        session.send("3")
        session.wait_text(OUTPUT_MENU)
        check(reporting(session) == "00", "still none", session.last)
        session.send("0")
        session.wait_for(lambda _: session.value("pane_dead") == "1", "the program to end")
    shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    for test in [test_probe_reports_the_cells_of_the_screen,
                 test_reports_in_one_burst_come_in_order,
                 test_reporting_is_off_after_every_way_out,
                 test_ctrl_z_turns_reporting_off_and_fg_on_again,
                 test_a_terminal_without_a_mouse_gets_nothing]:
        print(test.__name__)
        test()
    print("ok")
