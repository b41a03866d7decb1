"""What the pafcal suites share: databases written by paftool from fixture
texts, pafcal run as a program (as root or as an unprivileged user), and the
sample family."""

import csv
import io
import os
import shutil
import subprocess
import tempfile
import unittest

PAFCAL = os.environ["PAFCAL"]
PAFTOOL = os.environ["CORVANDEL_PAFTOOL"]
TEST_DIR = os.environ["CORVANDEL_TEST_DIR"]
BUILD_DIR = os.environ["CORVANDEL_BUILD_DIR"]
SAMPLE = os.path.join(BUILD_DIR, "sample", "PAF", "DATA")
# The environment of every run: a fixed time zone, reproducible stamps, and
# none of the developer's language variables (a test that wants one sets it).
LANGUAGE_VARIABLES = ("LANGUAGE", "LANG")
BARE_ENVIRONMENT = {k: v for k, v in os.environ.items()
                    if k not in LANGUAGE_VARIABLES and not k.startswith("LC_")}
BARE_ENVIRONMENT.update(TZ="UTC", SOURCE_DATE_EPOCH="1798761600")
ENVIRONMENT = dict(BARE_ENVIRONMENT, LC_ALL="C.UTF-8")
NOBODY = 65534


def fixture_text(name):
    with open(os.path.join(TEST_DIR, "fixtures", name), encoding="utf-8") as f:
        return f.read()


class Scratch:
    """A temporary folder that everyone may enter, removed at the end."""

    def __enter__(self):
        self.path = tempfile.mkdtemp(prefix="pafcal-test-")
        os.chmod(self.path, 0o755)
        return self

    def __exit__(self, *exc):
        shutil.rmtree(self.path, ignore_errors=True)

    def join(self, *parts):
        return os.path.join(self.path, *parts)


def make_database(text, folder):
    """Writes the database of a fixture text into folder."""
    os.makedirs(folder, exist_ok=True)
    source = os.path.join(folder, "..", os.path.basename(folder) + ".fixture.txt")
    with open(source, "w", encoding="utf-8") as f:
        f.write(text)
    subprocess.run([PAFTOOL, "make", source, folder], check=True, capture_output=True)
    os.remove(source)
    return folder


def synthetic_database(folder, individuals, marriages, seed):
    os.makedirs(folder, exist_ok=True)
    subprocess.run([PAFTOOL, "synth", "--individuals", str(individuals), "--marriages",
                    str(marriages), "--seed", str(seed), folder], check=True, capture_output=True)
    return folder


def gedcom_export(folder, path):
    """The GEDCOM file paftool exports of a PAF folder, at path."""
    subprocess.run([PAFTOOL, "gedcom", folder, path], check=True, capture_output=True)
    return path


def record_id(text):
    """A record's id in the CSV: a PAF folder's number as an int, a GEDCOM
    cross reference as it stands."""
    return int(text) if text.isdigit() else text


def as_nobody():
    """The prefix that runs a command as an unprivileged user, or None when
    this process cannot change users (then root's checks do not apply either)."""
    if os.geteuid() != 0 or shutil.which("setpriv") is None:
        return None
    return ["setpriv", f"--reuid={NOBODY}", f"--regid={NOBODY}", "--clear-groups"]


def run(*args, user=None, env=None, text=True):
    """pafcal with args: its CompletedProcess, stdout and stderr as text
    decoded from UTF-8 with their line ends as written (stdout as bytes when
    text is false)."""
    command = (user or []) + [PAFCAL, *args]
    result = subprocess.run(command, capture_output=True, timeout=60, env=env or ENVIRONMENT)
    if text:
        result.stdout = result.stdout.decode("utf-8", "surrogateescape")
    result.stderr = result.stderr.decode("utf-8", "surrogateescape")
    return result


def csv_rows(text):
    """The rows of a CSV text read by Python's csv module, each a dict by the
    header row's names."""
    return list(csv.DictReader(io.StringIO(text, newline="")))


def main():
    """Runs the suite's tests; exit status 0 when all pass."""
    unittest.main(verbosity=2)
