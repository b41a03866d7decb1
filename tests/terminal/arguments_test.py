"""The command line and the checks before the terminal is taken: --help and
--version, a bad argument, standard input that is no terminal, and a terminal
type that is unknown or cannot place the cursor."""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_session import TmuxSession, check, program  # noqa: E402

PROGRAM = program("CORVANDEL_PROGRAM")


def run(*args, stdin=None):
    return subprocess.run([PROGRAM, *args], stdin=stdin, capture_output=True, text=True,
                          timeout=10)


def test_help_and_version():
    for argument, words in [("--help", "Usage: corvandel"), ("--version", "corvandel ")]:
        result = run(argument)
        check(result.returncode == 0, f"{argument} exits 0, not {result.returncode}")
        check(result.stdout.startswith(words), f"{argument} prints {words!r}: {result.stdout!r}")
        check(result.stderr == "", f"{argument} prints nothing on stderr: {result.stderr!r}")


def test_bad_arguments():
    for args in [["-x"], ["--help", "extra"], ["PAF/DATA"], [""]]:
        result = run(*args)
        check(result.returncode == 2, f"{args} exits 2, not {result.returncode}")
        check("Usage: corvandel" in result.stderr, f"{args} prints the usage on stderr")
        check(result.stdout == "", f"{args} prints nothing on stdout")


def test_no_terminal():
    result = run(stdin=subprocess.DEVNULL)
    check(result.returncode == 1, f"stdin not a terminal exits 1, not {result.returncode}")
    lines = result.stderr.splitlines()
    check(len(lines) == 1 and "terminal" in lines[0], f"one line on stderr: {result.stderr!r}")


def test_unknown_or_unfit_terminal_type():
    # An unknown type, and a known one that cannot place the cursor.
    for term in ["no-such-terminal", "dumb"]:
        print(" ", term)
        folder = tempfile.mkdtemp(prefix="corvandel-term-")
        errors = os.path.join(folder, "errors")
        status = os.path.join(folder, "status")
        script = (f'env TERM={term} "$0" 2>"$1"; echo $? >"$2.new"; mv "$2.new" "$2"; '
                  'sleep 60')
        with TmuxSession("bad-term", ["sh", "-c", script, PROGRAM, errors, status]) as session:
            session.wait_for(lambda _: os.path.exists(status), "the exit status")
            code = int(open(status).read())
            message = open(errors).read()
            check(code == 1, f"TERM={term} exits 1, not {code}", session.screen())
            check(message.count("\n") == 1 and f'"{term}"' in message,
                  f"one line naming the type: {message!r}")
            check(session.value("alternate_on") == "0", "the terminal was never taken")
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    for test in [test_help_and_version, test_bad_arguments, test_no_terminal,
                 test_unknown_or_unfit_terminal_type]:
        print(test.__name__)
        test()
    print("ok")
