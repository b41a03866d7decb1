"""GEDCOM files made to hurt: binary junk after 0 HEAD, lines of 100 MB,
10,000 levels, a CONC chain of 100,000 lines, a file cut short, bytes not
valid in the set, pointers in circles. Each is read to its end with warnings
and exit status 0, writes well-formed output, and stays within the memory
bound: 20 MB and 160 bytes for each individual and family."""

import json
import os
import random
import re
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pafcal_support as support  # noqa: E402

TIME = "/usr/bin/time"
MIB = 1 << 20
# A sanitizer build's programs keep shadow memory of their own: their peak
# says nothing of ours.
MEASURED = os.path.exists(TIME) and not os.environ.get("PAFCAL_SANITIZED")


def peak_kib(args):
    """pafcal's exit status, its standard error and its peak memory (KiB), as
    GNU time sees them."""
    done = subprocess.run([TIME, "-f", "peak %M", support.PAFCAL, *args], capture_output=True,
                          timeout=600, env=support.ENVIRONMENT)
    errors = done.stderr.decode("utf-8", "replace")
    match = re.search(r"peak (\d+)\s*$", errors)
    return done.returncode, errors[:match.start()] if match else errors, int(match[1])


class Hostile(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = support.Scratch().__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.scratch.__exit__(None, None, None)

    def file(self, name, write):
        path = self.scratch.join(name)
        with open(path, "wb") as f:
            write(f)
        return path

    def read_through(self, path, records=0, *args):
        """Reads path as CSV and JSON: exit status 0, output a reader takes,
        memory within the bound; the warnings."""
        bound_kib = 20 * 1024 + 160 * records // 1024
        for fmt in ("csv", "json"):
            if MEASURED:
                status, errors, peak = peak_kib(["-f", fmt, "-l", "1,3,5", "--year", "2026",
                                                 "-o", self.scratch.join("out"), *args, path])
                self.assertLessEqual(peak, bound_kib, f"{fmt}: {peak} KiB")
            else:
                done = support.run("-f", fmt, "-l", "1,3,5", "--year", "2026",
                                   "-o", self.scratch.join("out"), *args, path)
                status, errors = done.returncode, done.stderr
            self.assertEqual(status, 0, errors[-2000:])
            # Warnings quote the file, and go to a terminal: no byte of it may drive one.
            self.assertIsNone(re.search(r"[\x00-\x09\x0b-\x1f\x7f\x80-\x9f]", errors))
            with open(self.scratch.join("out"), encoding="utf-8") as f:
                out = f.read()
            if fmt == "csv":
                support.csv_rows(out)
            else:
                json.loads(out)
        return errors

    def test_binary_junk_after_the_head(self):
        junk = random.Random(7).randbytes(8 * MIB)
        quoted = (b"0 @I1@ INDI\n1 BIRT\n2 DATE 32 \x1b]0;owned\x07\x1b[2J 1900\n"
                  b"0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I1@\n1 HUSB \x1b[31m\x9b\n")
        path = self.file("junk.ged", lambda f: f.write(b"0 HEAD\n1 CHAR UTF-8\n" + quoted + junk))
        errors = self.read_through(path)
        self.assertIn("do not parse", errors)
        self.assertIn("without a \"0 TRLR\" line", errors)

    def test_lines_of_100_mb(self):
        def write(f):
            f.write(b"0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NOTE ")
            for _ in range(100):
                f.write(b"n" * MIB)
            f.write(b"\n1 NAME ")
            for _ in range(100):
                f.write("Ä".encode() * (MIB // 2))
            f.write(b"\n1 BIRT\n2 DATE 1 JAN 1950\n0 TRLR\n")
        errors = self.read_through(self.file("long.ged", write), 1)
        self.assertIn(":5: value longer than 4,096 bytes, cut", errors)
        with open(self.scratch.join("out"), encoding="utf-8") as f:
            name = json.load(f)["entries"][0]["name"]
        self.assertEqual(name, "Ä" * 2048, "cut at the last whole character")

    def test_ten_thousand_levels(self):
        def write(f):
            f.write(b"0 HEAD\n0 @I1@ INDI\n1 NAME Deep /Down/\n")
            for level in range(1, 10001):
                f.write(f"{level} _DEEP x\n".encode())
            f.write(b"1 BIRT\n2 DATE 1 JAN 1950\n0 TRLR\n")
        errors = self.read_through(self.file("deep.ged", write), 1)
        self.assertIn("do not parse", errors)
        with open(self.scratch.join("out"), encoding="utf-8") as f:
            self.assertEqual(json.load(f)["entries"][0]["name"], "Deep DOWN")

    def test_a_conc_chain_of_100000_lines(self):
        def write(f):
            f.write(b"0 HEAD\n0 @I1@ INDI\n1 NAME Chain /Long/\n")
            for _ in range(100000):
                f.write(b"2 CONC  and more\n")
            f.write(b"1 NOTE x\n")
            for _ in range(100000):
                f.write(b"2 CONT another line of the note\n")
            f.write(b"1 BIRT\n2 DATE 1 JAN 1950\n0 TRLR\n")
        errors = self.read_through(self.file("chain.ged", write), 1)
        self.assertIn("value longer than 4,096 bytes, cut", errors)

    def test_a_file_cut_short(self):
        gedcom = support.gedcom_export(support.SAMPLE, self.scratch.join("sample.ged"))
        with open(gedcom, "rb") as f:
            data = f.read()
        path = self.file("cut.ged", lambda f: f.write(data[:len(data) * 2 // 3 + 5]))
        errors = self.read_through(path, 100)
        self.assertIn("without a \"0 TRLR\" line", errors)

    def test_bytes_not_valid_in_the_set(self):
        def write(f):
            f.write(b"0 HEAD\n1 CHAR UTF-8\n")
            for n in range(1, 2001):
                f.write(b"0 @I%d@ INDI\n1 NAME Bad \xff\xfe\xc3 /Bytes\xed\xa0\x80/\n"
                        b"1 BIRT\n2 DATE 1 JAN 1950\n" % n)
            f.write(b"0 TRLR\n")
        errors = self.read_through(self.file("bytes.ged", write), 2000)
        self.assertIn("not valid", errors)
        with open(self.scratch.join("out"), encoding="utf-8") as f:
            self.assertIn("\ufffd", json.load(f)["entries"][0]["name"])

    def test_pointers_in_circles(self):
        text = ("0 HEAD\n"
                "0 @I1@ INDI\n1 NAME Own /Parent/\n1 FAMC @F1@\n1 FAMS @F1@\n"
                "1 BIRT\n2 DATE 1 JAN 1950\n"
                "0 @I2@ INDI\n1 NAME Other /Loop/\n1 FAMC @F2@\n1 BIRT\n2 DATE 2 JAN 1950\n"
                "0 @F1@ FAM\n1 HUSB @I1@\n1 CHIL @I1@\n1 CHIL @I2@\n"
                "0 @F2@ FAM\n1 HUSB @I2@\n1 WIFE @I1@\n1 CHIL @I1@\n1 FAMC @F1@\n"
                "0 TRLR\n")
        path = self.file("cycle.ged", lambda f: f.write(text.encode()))
        self.read_through(path, 4)
        self.read_through(path, 4, "--relatives-of", "I1", "--degree", "20")


if __name__ == "__main__":
    support.main()
