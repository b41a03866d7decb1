"""The terminal console in tmux, through the key probe: which KeyCode each key
becomes, Esc against Alt combinations, the glyphs, colours and cursor, and the
ASCII stand-ins of a locale that is not UTF-8."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_session import TmuxSession, check, cpu_seconds, probe_codes, program  # noqa: E402

PROBE = program("CORVANDEL_KEY_PROBE")


def wait_codes(session, expected, what):
    session.wait_for(lambda _: probe_codes(session) == expected, f"{what}: {expected}")


def start(name, *args, env=None):
    assignments = [f"{key}={value}" for key, value in (env or {}).items()]
    session = TmuxSession(name, ["env", *assignments, PROBE, *args])
    session.wait_text("probe ready:")
    return session


def test_key_table():
    # tmux key name (or literal sequence), KeyCode shown
    table = [
        ("Up", "4800"), ("Down", "5000"), ("Left", "4B00"), ("Right", "4D00"),
        ("PPage", "4900"), ("NPage", "5100"), ("Home", "4700"), ("End", "4F00"),
        ("IC", "5200"), ("DC", "5300"), ("F1", "3B00"), ("F2", "3C00"), ("F5", "3F00"),
        ("F10", "4400"), ("F11", "8500"), ("F12", "8600"), ("BTab", "0F00"),
        ("Enter", "000D"), ("KPEnter", "000D"), ("C-j", "000D"), ("BSpace", "0008"),
        ("C-h", "0008"), ("Tab", "0009"), ("C-a", "0001"), ("C-z", None), ("C-s", "0013"),
        ("C-q", "0011"), ("C-v", "0016"), ("a", "0061"), ("Z", "005A"), ("0", "0030"),
        ("~", "007E"), ("é", "0082"), ("│", "00B3"), ("▒", "00B1"), ("€", None), ("☺", None),
    ]
    with start("keys") as session:
        expected = []
        for key, code in table:
            session.send(key)
            if code is not None:
                expected.append(code)
            wait_codes(session, expected, f"after {key}")
        # Sequences of other terminals that the terminfo entry may not name.
        for sequence, code in [("\033[H", "4700"), ("\033[F", "4F00"), ("\033OH", "4700"),
                               ("\033[4~", "4F00"), ("\033[A", "4800"), ("\033[Z", "0F00")]:
            session.send_text(sequence)
            expected.append(code)
            wait_codes(session, expected, f"after {sequence!r}")
        session.save("key-probe")


def test_escape_and_alt():
    with start("escape") as session:
        session.send("Escape")
        wait_codes(session, ["001B"], "Esc alone")
        # Alt+x and Alt+Up arrive as Esc and a key at once: ignored, never Esc.
        session.send("M-x")
        session.send("M-Up")
        session.send("b")
        wait_codes(session, ["001B", "0062"], "Alt combinations ignored")
        session.send("Escape")
        wait_codes(session, ["001B", "0062", "001B"], "Esc again")


def test_glyphs_colours_and_cursor():
    with start("glyphs") as session:
        rows = session.rows()
        glyph_rows = "".join(rows[19:23])
        for glyphs in ["☺☻♥♦♣♠", "░▒▓│┤╡", "╔╩╦╠═╬", "αßΓπΣσ", "≡±≥≤", "⌂ÇüéâäàåçêëèïîìÄÅ"]:
            check(glyphs in glyph_rows, f"glyphs {glyphs} on rows 20 to 23", session.last)
        coloured = session.screen(colours=True)
        check("\033[93m\033[41myellow on red" in coloured, "14 on 4 is bright yellow on red",
              coloured)
        check("\033[5m" in coloured and "\033[97m\033[44m blinking" in coloured,
              "31 on 1 is blinking bright white on blue", coloured)
        check(session.value("cursor_flag") == "0", "the cursor is hidden", session.last)
    with start("cursor", "cursor") as session:
        check(session.value("cursor_flag") == "1", "the cursor shows", session.last)
        check(session.value("cursor_x") == "12" and session.value("cursor_y") == "0",
              "the cursor stands at row 1, column 13", session.last)


def test_bell():
    with start("bell") as session:
        session.send("a")
        wait_codes(session, ["0061"], "a key")
        check(session.value("window_bell_flag") == "0", "no bell before code 7", session.last)
        session.send("B")
        wait_codes(session, ["0061", "0042"], "the key B")
        session.wait_for(lambda _: session.value("window_bell_flag") == "1", "the bell")


def test_eight_colour_terminal():
    # TERM=screen has 8 colours: bright foregrounds are bold.
    with start("eight", env={"TERM": "screen"}) as session:
        coloured = session.screen(colours=True)
        check("\033[1m" in coloured and "\033[33m\033[41myellow on red" in coloured,
              "14 on 4 is bold yellow on red", coloured)


def test_ascii_stand_ins():
    with start("ascii", env={"LC_ALL": "C"}) as session:
        rows = session.rows()
        glyph_rows = "".join(rows[19:23])
        check(all(ord(c) < 128 for c in glyph_rows), "only ASCII in a C locale", session.last)
        check("ABCDEFGHIJ" in glyph_rows, "letters stay letters", session.last)
        session.send("a")
        wait_codes(session, ["0061"], "a key in a C locale")


def test_idle_uses_no_cpu():
    with start("idle") as session:
        pid = session.pid()
        before = cpu_seconds(pid)
        time.sleep(2)
        used = cpu_seconds(pid) - before
        check(used < 0.05, f"a key wait used {used:.3f} s of CPU in 2 s", session.last)


if __name__ == "__main__":
    for test in [test_key_table, test_escape_and_alt, test_glyphs_colours_and_cursor, test_bell,
                 test_eight_colour_terminal, test_ascii_stand_ins, test_idle_uses_no_cpu]:
        print(test.__name__)
        test()
    print("ok")
