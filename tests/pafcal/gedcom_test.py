"""pafcal on GEDCOM files as genealogy programs write them: one tree in every
character set and with every line end gives the same calendar; records of
every shape, privacy with and without --include-private, UIDs that survive a
renumbering export, long names in every format, the warnings counted a kind at
a time, and the files that are no GEDCOM file."""

import json
import os
import sys
import unicodedata
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "gedcom"))
import gedzip_files as gz  # noqa: E402
import ics_support as ics  # noqa: E402
import pafcal_support as support  # noqa: E402

# Letters that CP437, CP1252, ISO 8859-1, Mac OS Roman and ANSEL all hold.
LATIN_TREE = """\
0 HEAD
1 SOUR TEST
1 GEDC
2 VERS 5.5.1
1 CHAR {char}
0 @I1@ INDI
1 NAME José /Núñez/
1 BIRT
2 DATE 15 MAR 1950
0 @I2@ INDI
1 NAME Åsa Märta /Ångström/
1 BIRT
2 DATE 2 FEB 1952
0 @I3@ INDI
1 NAME François Noël /Lefèvre-Çelik/
1 BIRT
2 DATE 29 FEB 1956
1 DEAT
2 DATE 1 JUN 2001
0 @I4@ INDI
1 NAME Jürgen /Groß/ Jr.
1 BIRT
2 DATE ABT 3 APR 1899/00
0 @I5@ INDI
1 NAME Æsa /Dÿkstra-Bæk/
1 BIRT
2 DATE 7 JUL 1971
0 @F1@ FAM
1 HUSB @I1@
1 WIFE @I2@
1 MARR
2 DATE 20 JUN 1976
0 TRLR
"""
# Names only the Unicode sets hold.
UNICODE_TREE = LATIN_TREE.replace("0 TRLR\n", """\
0 @I6@ INDI
1 NAME Νίκος /Παπαδόπουλος/
1 BIRT
2 DATE 9 SEP 1960
0 @I7@ INDI
1 NAME Иван /Петров/
1 BIRT
2 DATE 10 OCT 1961
0 TRLR
""")
LINE_ENDS = {"LF": "\n", "CR LF": "\r\n", "CR": "\r", "LF CR": "\n\r"}

# ANSEL's combining marks, written before the letter they go on.
ANSEL_MARKS = {"\u0300": 0xE1, "\u0301": 0xE2, "\u0302": 0xE3, "\u0303": 0xE4, "\u0308": 0xE8,
               "\u030A": 0xEA, "\u0327": 0xF0}
ANSEL_LETTERS = {"Æ": 0xA5, "æ": 0xB5, "Ø": 0xA2, "ø": 0xB2, "ß": 0xCF}


def ansel(text):
    out = bytearray()
    for char in text:
        if ord(char) < 128:
            out.append(ord(char))
        elif char in ANSEL_LETTERS:
            out.append(ANSEL_LETTERS[char])
        else:
            base, *marks = unicodedata.normalize("NFD", char)
            out.extend(ANSEL_MARKS[m] for m in marks)
            out.append(ord(base))
    return bytes(out)


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)
    return path


def run_ok(*args):
    result = support.run(*args)
    if result.returncode != 0:
        raise AssertionError(f"pafcal {args}: exit {result.returncode}: {result.stderr}")
    return result


def csv_of(path, *args):
    return run_ok("-f", "csv", "-l", "1,3,5", "--year", "2026", *args, path).stdout


def ids(path, lists, *args):
    """The record ids of each chosen list, in order."""
    found = {}
    for row in support.csv_rows(run_ok("-f", "csv", "-l", lists, "--year", "2026", *args,
                                       path).stdout):
        found.setdefault(row["list"], []).append(row["rin"] or row["mrin"])
    return found


class Encodings(unittest.TestCase):
    # (CHAR value, Python codec, byte-order mark)
    SINGLE_BYTE_SETS = [("ANSI", "cp1252", b""), ("IBMPC", "cp437", b""),
                        ("ISO-8859-1", "latin-1", b""), ("MACINTOSH", "mac_roman", b""),
                        ("ANSEL", None, b""), ("UTF-8", "utf-8", b""),
                        ("UTF-8", "utf-8", b"\xef\xbb\xbf")]
    UNICODE_SETS = [("UTF-8", "utf-8", b""), ("UTF-8", "utf-8", b"\xef\xbb\xbf"),
                    ("UNICODE", "utf-16-le", b"\xff\xfe"), ("UNICODE", "utf-16-be", b"\xfe\xff"),
                    ("UNICODE", "utf-16-le", b""), ("UNICODE", "utf-16-be", b"")]

    def same_calendar(self, tree, sets):
        with support.Scratch() as scratch:
            reference = csv_of(write(scratch.join("reference.ged"),
                                     tree.format(char="UTF-8").encode("utf-8")))
            self.assertEqual(len(support.csv_rows(reference)), tree.count("BIRT") + 2)
            for char, codec, mark in sets:
                for end_name, end in LINE_ENDS.items():
                    with self.subTest(char=char, codec=codec, mark=mark, end=end_name):
                        text = tree.format(char=char).replace("\n", end)
                        data = mark + (ansel(text) if codec is None else text.encode(codec))
                        path = write(scratch.join("tree.ged"), data)
                        result = run_ok("-f", "csv", "-l", "1,3,5", "--year", "2026", path)
                        self.assertEqual(result.stdout, reference)
                        self.assertNotIn("not valid", result.stderr)

    def test_latin_names_in_every_character_set(self):
        self.same_calendar(LATIN_TREE, self.SINGLE_BYTE_SETS)

    def test_greek_and_cyrillic_in_the_unicode_sets(self):
        self.same_calendar(UNICODE_TREE, self.UNICODE_SETS)

    def test_decomposed_names_come_out_composed(self):
        with support.Scratch() as scratch:
            nfd = unicodedata.normalize("NFD", LATIN_TREE.format(char="UTF-8"))
            path = write(scratch.join("mac.ged"), nfd.encode("utf-8"))
            self.assertEqual(csv_of(path), csv_of(write(
                scratch.join("nfc.ged"), LATIN_TREE.format(char="UTF-8").encode("utf-8"))))
            self.assertIn("José NÚÑEZ", csv_of(path))

    def test_ansel_that_is_plain_ascii_reads_as_ascii(self):
        with support.Scratch() as scratch:
            text = "0 HEAD\n1 CHAR ANSEL\n0 @I1@ INDI\n1 NAME John /Smith/\n1 BIRT\n" \
                   "2 DATE 1 JAN 1950\n0 TRLR\n"
            rows = support.csv_rows(csv_of(write(scratch.join("a.ged"), text.encode())))
            self.assertEqual(rows[0]["name"], "John SMITH")


# Records as real exports write them; each person's birth (or family's
# marriage) on the day given by its number, so the lists can be read off.
EXPORT = """\
0 HEAD
1 SOUR OLDPROG
1 CHAR ANSI
  0 @I1@ INDI
  1 NAME Several /Births/
  1 BIRT
  2 PLAC Boston
  1 BIRT
  2 DATE  1 JAN 1950
  1 BIRT
  2 DATE 2 FEB 1951
0 @I2@ INDI
1 NAME Dead /Yes/
1 BIRT
2 DATE 2 JAN 1950
1 DEAT Y
0 @I3@ INDI
1 NAME Dead /Placeonly/
1 BIRT
2 DATE 3 JAN 1950
1 DEAT
2 PLAC Uppsala
0 @I4@ INDI
1 NAME Buried /Only/
1 BIRT
2 DATE 4 jan 1950
1 BURI
0 @I5@ INDI
1 NAME Cremated /Only/
1 BIRT
2 DATE 5 Jan 1950
1 CREM
0 @I6@ INDI
1 NAME Private /Person/
1 RESN confidential
1 BIRT
2 DATE 6 JAN 1950
0 @I7@ INDI
1 NAME Private /Birth/
1 BIRT
2 DATE 7 JAN 1950
2 RESN privacy
0 @I8@ INDI
1 NAME Locked /Only/
1 RESN locked
1 BIRT
2 DATE 8 JAN 1950
0 @I9@ INDI
1 NAME Hebrew /Noescape/
1 BIRT
2 DATE 9 NSN 5710
0 @I10@ INDI
1 NAME Julian /Date/
1 BIRT
2 DATE @#DJULIAN@ 11 FEB 1731/32
0 @I11@ INDI
1 NAME Unknown /Date/
1 BIRT
2 DATE <unknown>
1 _CUSTOM whatever
1 NOTE a note that starts here
2 CONC  and goes on
2 CONT on a line of its own
0 @I12@ INDI
1 BIRT
2 DATE 12 JAN 1950
0 @I13@ INDI
1 NAME Partner /One/
0 @I14@ INDI
1 NAME Partner /Two/
0 @I15@ INDI
1 NAME Dead /Partner/
1 DEAT Y
0 @F1@ FAM
1 HUSB @I13@
1 WIFE @I14@
1 MARR
2 DATE 1 MAR 1980
0 @F2@ FAM
1 WIFE @I14@
1 MARR
2 DATE 2 MAR 1980
0 @F3@ FAM
1 HUSB @I13@
1 HUSB @I14@
1 MARR
2 DATE 3 MAR 1980
0 @F4@ FAM
1 HUSB @I13@
1 WIFE @I13@
1 MARR
2 DATE 4 MAR 1980
0 @F5@ FAM
1 HUSB @I13@
1 WIFE @I14@
1 DIV
2 DATE 1990
1 MARR
2 DATE 5 MAR 1980
0 @F6@ FAM
1 HUSB @I13@
1 WIFE @I14@
1 MARR
2 DATE 6 MAR 1970
1 DIV
2 DATE 1 JAN 1975
1 MARR
2 DATE 6 MAR 1980
0 @F7@ FAM
1 HUSB @I13@
1 WIFE @I14@
1 MARR
2 DATE 7 MAR 1980
1 DIV N
0 @F8@ FAM
1 HUSB @I15@
1 WIFE @I14@
1 MARR
2 DATE 8 MAR 1980
0 @F9@ FAM
1 HUSB @I15@
1 WIFE @I2@
1 MARR
2 DATE 9 MAR 1980
0 @F10@ FAM
1 RESN confidential
1 HUSB @I13@
1 WIFE @I14@
1 MARR
2 DATE 10 MAR 1980
0 @F11@ FAM
1 HUSB @I13@
1 WIFE @I6@
1 MARR
2 DATE 11 MAR 1980
0 @F12@ FAM
1 HUSB @I13@
1 WIFE @I14@
1 MARR
2 DATE 1980
1 MARR
2 DATE 12 MAR 1980
0 @F13@ FAM
1 HUSB @I13@
1 WIFE @I7@
1 MARR
2 DATE 13 MAR 1980
2 RESN privacy
0 TRLR
"""


class Records(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = support.Scratch().__enter__()
        cls.path = write(cls.scratch.join("export.ged"), EXPORT.encode("cp1252"))

    @classmethod
    def tearDownClass(cls):
        cls.scratch.__exit__(None, None, None)

    def test_each_list_holds_the_records_its_rules_keep(self):
        expected = {
            "all-birthdays": ["I1", "I2", "I3", "I4", "I5", "I8", "I12", "I10"],
            "living-birthdays": ["I1", "I8", "I12"],
            "all-marriages": ["F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F12"],
            "living-marriages": ["F1", "F2", "F3", "F4", "F6", "F7", "F8", "F12"],
        }
        self.assertEqual(ids(self.path, "1,2,3,4"), expected)
        rows = {r["rin"] or r["mrin"]: r for r in support.csv_rows(csv_of(self.path))}
        self.assertEqual(rows["I1"]["date"], "1 JAN 1950")
        self.assertEqual(rows["I10"]["date"], "'@#DJULIAN@ 11 FEB 1731/32")
        self.assertEqual((rows["I10"]["month"], rows["I10"]["day"], rows["I10"]["year"]),
                         ("2", "22", "1732"))
        self.assertEqual(rows["I12"]["name"], "(no name, I12)")
        self.assertEqual(rows["F2"]["name"], "Partner TWO and Unknown")
        self.assertEqual((rows["F2"]["spouse1_rin"], rows["F2"]["spouse2_rin"]), ("I14", ""))
        self.assertEqual(rows["F3"]["name"], "Partner ONE and Partner TWO")
        self.assertEqual(rows["F4"]["name"], "Partner ONE and Partner ONE")
        self.assertEqual(rows["F6"]["year"], "1980", "the marriage after the divorce")
        self.assertEqual(rows["F12"]["date"], "12 MAR 1980", "the MARR with a day and a month")

    def test_private_records_are_kept_when_asked_for(self):
        result = run_ok("-f", "csv", "-l", "1,3", "--year", "2026", self.path)
        # I6 and I7, and the marriages F10 (its own), F11 (of I6) and F13 (its MARR, and I7).
        self.assertIn("pafcal: 5 private records left out (--include-private keeps them)",
                      result.stderr.splitlines())
        kept = ids(self.path, "1,3", "--include-private")
        self.assertEqual(kept["all-birthdays"][5:7], ["I6", "I7"])
        self.assertTrue({"F10", "F11", "F13"} <= set(kept["all-marriages"]))

    def test_warnings_and_the_summary_line(self):
        result = run_ok("-f", "csv", "-l", "1,2,3,4", "--year", "2026", self.path)
        lines = result.stderr.splitlines()
        label = self.path
        self.assertIn(f"pafcal: {label}:51: DATE \"9 NSN 5710\": "
                      "NSN is a Hebrew month, but the date is not in that calendar", lines)
        self.assertEqual(lines[-1], "pafcal: 15 individuals and 13 families read; left out: "
                                    "5 private, 1 date that is no date, 1 ended marriage")
        self.assertEqual(support.run("-q", "-l", "1", self.path).stderr, "")

    def test_the_julian_date_in_every_format(self):
        text = run_ok("-l", "1", "--year", "2026", self.path).stdout
        self.assertIn("Sun 22  Julian DATE     about 294", text)
        document = json.loads(run_ok("-f", "json", "-l", "1", "--year", "2026", self.path).stdout)
        julian = [e for e in document["entries"] if e["rin"] == "I10"][0]
        self.assertEqual(julian["date"], "@#DJULIAN@ 11 FEB 1731/32", "JSON is never changed")
        self.assertEqual(julian["approximate"], True)


def with_uids(first_xref, spouse_xref, family_xref):
    return f"""\
0 HEAD
1 CHAR UTF-8
0 @{first_xref}@ INDI
1 NAME Anna /Roe/
1 _UID {{3F2504E0-4F89-11D3-9A0C-0305E82C3301}}
1 BIRT
2 DATE 14 MAY 1950
0 @{spouse_xref}@ INDI
1 NAME Karl /Roe/
1 BIRT
2 DATE 1 JUN 1949
0 @{family_xref}@ FAM
1 HUSB @{spouse_xref}@
1 WIFE @{first_xref}@
1 UID 7a1f00d2c4b44b6f9a3d2e1b0c9f8e7d
1 MARR
2 DATE 3 JUL 1975
0 TRLR
"""


class Uids(unittest.TestCase):
    def test_uids_survive_an_export_that_renumbers_and_moves(self):
        with support.Scratch() as scratch:
            os.makedirs(scratch.join("a"))
            os.makedirs(scratch.join("b"))
            first = write(scratch.join("a", "family.ged"), with_uids("I1", "I2", "F1").encode())
            second = write(scratch.join("b", "renumbered.ged"),
                           with_uids("P100", "P200", "FAM9").encode())

            def uids(path):
                data = ics.ics_of(path, "-l", "1,3", "-y", "2027")
                return {ics.unescaped(e["SUMMARY"]): e["UID"] for e in ics.events(data)}
            a, b = uids(first), uids(second)
            self.assertEqual(a["Anna ROE, born 1950"],
                             "b-3f2504e04f8911d39a0c0305e82c3301@corvandel")
            self.assertEqual(a["Anna ROE, born 1950"], b["Anna ROE, born 1950"])
            self.assertEqual(a["Karl ROE and Anna ROE, married 1975"],
                             "m-7a1f00d2c4b44b6f9a3d2e1b0c9f8e7d@corvandel")
            self.assertEqual(a["Karl ROE and Anna ROE, married 1975"],
                             b["Karl ROE and Anna ROE, married 1975"])
            # Without a UID of its own, a record is known by its cross reference
            # and its file, and changes with either.
            self.assertRegex(a["Karl ROE, born 1949"], r"^bI2-[0-9a-f]{16}@corvandel$")
            self.assertNotEqual(a["Karl ROE, born 1949"], b["Karl ROE, born 1949"])


LONG = "Bartholomew-Maximilian " * 9  # 207 characters of given names


class LongNames(unittest.TestCase):
    def test_a_200_character_name_comes_out_whole_in_every_format(self):
        with support.Scratch() as scratch:
            path = write(scratch.join("long.ged"), (
                "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n"
                f"1 NAME {LONG}/Vandenberghe-Oosterhuis/\n1 BIRT\n2 DATE 14 MAY 1950\n"
                "0 @I2@ INDI\n1 NAME Ann /Lee/\n"
                "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 MARR\n2 DATE 3 JUL 1975\n0 TRLR\n"
            ).encode())
            name = LONG.strip() + " VANDENBERGHE-OOSTERHUIS"
            self.assertGreater(len(name), 200)
            args = ("-l", "1,3", "--year", "2026", path)
            self.assertIn(name, run_ok(*args).stdout)
            self.assertEqual(support.csv_rows(run_ok("-f", "csv", *args).stdout)[0]["name"], name)
            entries = json.loads(run_ok("-f", "json", *args).stdout)["entries"]
            self.assertEqual([e["name"] for e in entries], [name, name + " and Ann LEE"])
            summaries = [ics.unescaped(e["SUMMARY"])
                         for e in ics.events(ics.ics_of(path, "-l", "1,3", "-y", "2026"))]
            self.assertEqual(summaries, [name + ", born 1950", name + " and Ann LEE, married 1975"])
            self.assertIn(f"<bdi>{name}</bdi>", run_ok("-f", "html", *args).stdout)


class ManyWarnings(unittest.TestCase):
    def test_thousands_of_each_kind_give_at_most_eleven_lines_a_kind(self):
        n = 2000
        lines = ["0 HEAD", "1 CHAR UTF-8"]
        for i in range(1, n + 1):
            lines += [f"0 @I{i}@ INDI",
                      f"1 NAME Person \udcff /Number{i}/",      # not UTF-8 (a byte 0xFF)
                      "1 BIRT",
                      f"2 DATE {32 + i % 10} JAN 1950",        # no date: day out of range
                      "1 _UID " + "x" * 5000,                    # cut at 4 KiB, and no UID
                      "this is not a line",                      # a line that does not parse
                      f"1 FAMC @NOWHERE{i}@",                    # a pointer to nothing
                      "0 @I1@ INDI",                             # a duplicate cross reference
                      "0 @X{}@ FAM".format(i), "1 HUSB @I1@", "1 WIFE @I2@",
                      "1 HUSB @I3@",                             # a third partner
                      "1 MARR", "2 DATE 31 APR 1990"]            # no day in the calendar
        lines.append("0 TRLR")
        with support.Scratch() as scratch:
            path = write(scratch.join("noisy.ged"),
                         ("\n".join(lines) + "\n").encode("utf-8", "surrogateescape"))
            result = run_ok("-f", "csv", "-l", "1,3", "--year", "2026", path)
            warnings = result.stderr.splitlines()
            counted = [w for w in warnings if w.startswith("pafcal: and ")]
            self.assertEqual(len(counted), 9, "\n".join(counted))
            self.assertEqual(len(warnings), 9 * 11 + 1, result.stderr[-2000:])
            self.assertIn("pafcal: and 1,990 more dates with no day in the calendar", counted)
            self.assertEqual(warnings[-1], f"pafcal: {2 * n:,} individuals and {n:,} families "
                                           f"read; left out: {n:,} dates that are no date")
            self.assertEqual(support.run("-q", "-f", "csv", "-l", "1,3", path).stderr, "")


class Gedzip(unittest.TestCase):
    def test_a_gedzip_gives_the_calendar_of_its_gedcom_ged(self):
        with support.Scratch() as scratch:
            gedcom = support.gedcom_export(support.SAMPLE, scratch.join("sample.ged"))
            with open(gedcom, "rb") as f:
                data = f.read()
            for method in (gz.zipfile.ZIP_DEFLATED, gz.zipfile.ZIP_STORED):
                with self.subTest(method=method):
                    zipped = gz.write_gdz(scratch.join("sample.gdz"),
                                          [("media/photo.jpg", b"\xff\xd8" * 100),
                                           ("gedcom.ged", data)], method=method)
                    self.assertEqual(csv_of(zipped), csv_of(gedcom))

    def test_zips_that_cannot_be_read_end_with_one_line(self):
        with support.Scratch() as scratch:
            cases = {
                "no gedcom.ged": (gz.write_gdz(scratch.join("none.gdz"),
                                               [("family.ged", b"0 HEAD\n0 TRLR\n")]),
                                  "gedcom.ged"),
                "not GEDCOM inside": (gz.write_gdz(scratch.join("text.gdz"),
                                                   [("gedcom.ged", b"hello\n")]),
                                      "not a GEDCOM file"),
                "a lying header": (gz.patch_member(
                    gz.write_gdz(scratch.join("lie.gdz"),
                                 [("gedcom.ged", b"0 HEAD\n" + bytes(50 * gz.MIB))]),
                    "gedcom.ged", size=1024), "declared size"),
                "a bomb": (gz.write_member_zip(scratch.join("bomb.gdz"), "gedcom.ged",
                                               gz.deflated_zeros(3 * 1024)), "zip bomb"),
            }
            for what, (path, words) in cases.items():
                with self.subTest(what):
                    result = support.run("-f", "csv", path)
                    self.assertEqual(result.returncode, 1, result.stderr)
                    self.assertEqual(result.stdout, "")
                    lines = result.stderr.splitlines()
                    self.assertEqual(len(lines), 1, result.stderr)
                    self.assertTrue(lines[0].startswith(f"pafcal: {path}: "), lines[0])
                    self.assertIn(words, lines[0])


class NotGedcom(unittest.TestCase):
    def test_files_that_are_no_gedcom_file(self):
        with support.Scratch() as scratch:
            cases = {
                "text": write(scratch.join("notes.txt"), b"my family\n0 HEAD\n"),
                "empty": write(scratch.join("empty.ged"), b""),
                "blank lines": write(scratch.join("blank.ged"), b"\n\n  \n"),
                "a FIFO": scratch.join("fifo.ged"),
            }
            os.mkfifo(cases["a FIFO"])
            for what, path in cases.items():
                with self.subTest(what):
                    result = support.run("-f", "csv", path)
                    self.assertEqual(result.returncode, 1, result.stderr)
                    self.assertEqual(result.stdout, "")
                    self.assertEqual(result.stderr,
                                     f"pafcal: {path}: not a GEDCOM file (no \"0 HEAD\" line)\n")

    def test_an_unreadable_file(self):
        nobody = support.as_nobody()
        if nobody is None:
            self.skipTest("needs root to run as an unprivileged user")
        with support.Scratch() as scratch:
            path = write(scratch.join("locked.ged"), b"0 HEAD\n0 TRLR\n")
            os.chmod(path, 0)
            result = support.run(path, user=nobody)
            self.assertEqual(result.returncode, 1)
            self.assertEqual(result.stderr, f"pafcal: {path}: Permission denied\n")

    def test_a_gedcom_file_without_records_is_an_empty_calendar(self):
        with support.Scratch() as scratch:
            path = write(scratch.join("bare.ged"), b"\xef\xbb\xbf0 HEAD\r\n")
            result = run_ok("-f", "csv", path)
            self.assertEqual(len(support.csv_rows(result.stdout)), 0)
            self.assertIn("TRLR", result.stderr)


if __name__ == "__main__":
    support.main()
