"""pafcal and the interactive program agree: for each list kind, on the sample
family and on a synthetic database of a few thousand records, the entries of
`pafcal -f csv --year Y` are those of the program's plain file list made for
year Y, in the same order (RIN or MRIN and date text compared).

The program's lists are made on its headless console by e2e_replay, which runs
the whole program flow from a key script with the date fixed."""

import os
import re
import shutil
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pafcal_support as support  # noqa: E402

REPLAY = os.environ["CORVANDEL_E2E_REPLAY"]
KINDS = ["all-birthdays", "living-birthdays", "all-marriages", "living-marriages"]
ID_FIELD = re.compile(r"^ *\d+ $")


def program_lists(start, year):
    """The four plain file lists of the program for the database in
    start/PAF/DATA, made on 15 June of year: their lines, by kind."""
    keys = ["key 3"]  # the database menu: C:\PAF\DATA
    for n in range(1, 5):
        keys += ["key 3", f"text LIST{n}.TXT", "key Enter", "key N", f"key {n}"]
    keys.append("key 0")
    script = os.path.join(start, "lists.keys")
    with open(script, "w") as f:
        f.write("\n".join(keys) + "\n")
    result = subprocess.run([REPLAY, start, script, f"06-15-{year}"], capture_output=True,
                            text=True, timeout=300)
    assert result.stdout.rstrip().endswith("end 0"), result.stdout[-500:] + result.stderr
    lines = {}
    for n, kind in enumerate(KINDS, start=1):
        with open(os.path.join(start, f"LIST{n}.TXT"), "rb") as f:
            lines[kind] = f.read().decode("cp437").split("\r\n")
    return lines


def entries_of_file(lines):
    """(record number, date text) of each entry of a plain file list. A date
    text too long for its column ends its line; the number then stands on
    the next one."""
    entries, pending = [], None
    for line in lines[1:]:
        if not line:
            continue
        date, field = line[:19].strip(), line[19:25]
        if ID_FIELD.match(field) and (date or pending):
            entries.append((int(field), date or pending))
            pending = None
        else:
            pending = line.strip()
    return entries


def entries_of_csv(text):
    rows = support.csv_rows(text)
    return [(int(row["rin"] or row["mrin"]), row["date"]) for row in rows]


class Agreement(unittest.TestCase):
    def agree(self, folder, year):
        lists = program_lists(os.path.dirname(os.path.dirname(folder)), year)
        for kind in KINDS:
            with self.subTest(kind=kind, year=year):
                result = support.run("-l", kind, "-f", "csv", "--year", str(year), folder)
                self.assertEqual(result.returncode, 0, result.stderr)
                ours = entries_of_csv(result.stdout)
                theirs = entries_of_file(lists[kind])
                self.assertGreater(len(theirs), 0)
                self.assertEqual(ours, theirs)

    def test_sample_family(self):
        with support.Scratch() as scratch:
            folder = scratch.join("PAF", "DATA")
            shutil.copytree(support.SAMPLE, folder)
            self.agree(folder, 2026)

    def test_synthetic_database(self):
        with support.Scratch() as scratch:
            folder = support.synthetic_database(scratch.join("PAF", "DATA"), 3000, 1500, 11)
            self.agree(folder, 1990)


if __name__ == "__main__":
    support.main()
