"""Names as every format writes them: a CSV text field never runs as a
spreadsheet formula (checked in LibreOffice Calc itself), and a record with no
name reads the same in all five formats, alone and as a spouse."""

import json
import os
import shutil
import subprocess
import unittest

import html_calendar
import ics_support as ics
import pafcal_support as support

# Given names and surnames that make a display name beginning with a character
# a spreadsheet reads as the start of a formula, and some that only hold one.
FIXTURE = """\
indi | 1 | =1+2 | Roe | 15 Mar 1950
indi | 2 | +49 | Roe | 16 Mar 1950
indi | 3 | -1 | Roe | 17 Mar 1950
indi | 4 | @300 | Roe | 18 Mar 1950
indi | 5 | =HYPERLINK("x") | | 19 Mar 1950
indi | 6 | Anne-Marie | Roe | 20 Mar 1950
indi | 7 | A=B+C | Roe | 21 Mar 1950
indi | 8 | | | 22 Mar 1950
indi | 9 | Jane | Turner | 1 Jan 1960
marr | 1 | 8 | 9 | 5 May 1985
marr | 2 | 1 | 9 | 6 May 1986
# "@Home", laid as raw bytes: in a fixture a name field beginning with @ is a reference
raw | NAME2.DAT | 300 | 3 | 40 48 6F 6D 65 00
"""
NAMES = {
    "1": "=1+2 ROE", "2": "+49 ROE", "3": "-1 ROE", "4": "@Home ROE",
    "5": '=HYPERLINK("x")', "6": "Anne-Marie ROE", "7": "A=B+C ROE",
}
GUARDED = {"1", "2", "3", "4", "5"}
NAMELESS = "(no name, RIN 8)"
NAMELESS_COUPLE = "(no name, RIN 8) and Jane TURNER"
ARGS = ("-l", "all-birthdays,all-marriages", "--year", "2026")


def output(folder, fmt, *extra):
    result = support.run("-f", fmt, *ARGS, *extra, folder)
    if result.returncode != 0:
        raise AssertionError(f"pafcal -f {fmt}: exit {result.returncode}: {result.stderr}")
    return result.stdout


class Names(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = support.Scratch().__enter__()
        cls.folder = support.make_database(FIXTURE, cls.scratch.join("db"))

    @classmethod
    def tearDownClass(cls):
        cls.scratch.__exit__(None, None, None)

    def names_by_rin(self, *extra):
        rows = support.csv_rows(output(self.folder, "csv", *extra))
        return {row["rin"]: row["name"] for row in rows if row["rin"]}

    def test_a_formula_start_gets_an_apostrophe_unless_raw(self):
        guarded = self.names_by_rin()
        raw = self.names_by_rin("--csv-raw")
        entries = json.loads(output(self.folder, "json"))["entries"]
        in_json = {str(e["rin"]): e["name"] for e in entries if e["rin"]}
        for rin, name in NAMES.items():
            with self.subTest(name=name):
                self.assertEqual(guarded[rin], ("'" if rin in GUARDED else "") + name)
                self.assertEqual(raw[rin], name)
                self.assertEqual(in_json[rin], name, "JSON never changes a field")
        marriages = support.csv_rows(output(self.folder, "csv"))
        self.assertIn("'=1+2 ROE and Jane TURNER", [row["name"] for row in marriages])

    @unittest.skipUnless(shutil.which("soffice"), "LibreOffice Calc is not installed")
    def test_calc_opens_every_name_as_text(self):
        import openpyxl
        cells = {}
        for label, extra in (("guarded", ()), ("raw", ("--csv-raw",))):
            path = self.scratch.join(f"{label}.csv")
            with open(path, "w", encoding="utf-8", newline="") as f:
                f.write(output(self.folder, "csv", *extra))
            profile = self.scratch.join(f"profile-{label}")
            subprocess.run(["soffice", f"-env:UserInstallation=file://{profile}", "--headless",
                            "--convert-to", "xlsx", "--infilter=CSV:44,34,76,1",
                            "--outdir", self.scratch.path, path],
                           check=True, capture_output=True, timeout=180,
                           env=dict(support.ENVIRONMENT, HOME=self.scratch.path))
            sheet = openpyxl.load_workbook(self.scratch.join(f"{label}.xlsx")).active
            header = [cell.value for cell in sheet[1]]
            rin, name = header.index("rin"), header.index("name")
            cells[label] = {str(row[rin].value): row[name] for row in sheet.iter_rows(min_row=2)
                            if row[rin].value is not None}
        for rin in NAMES:
            with self.subTest(rin=rin):
                self.assertEqual(cells["guarded"][rin].data_type, "s", cells["guarded"][rin].value)
        # The same file without the guard runs a formula, so this test can fail.
        self.assertEqual(cells["raw"]["1"].data_type, "f")
        self.assertEqual(cells["raw"]["5"].data_type, "f")

    def test_a_nameless_record_reads_the_same_in_every_format(self):
        text = output(self.folder, "text")
        self.assertIn(NAMELESS, text)
        self.assertIn(NAMELESS_COUPLE, text)

        rows = support.csv_rows(output(self.folder, "csv"))
        entries = json.loads(output(self.folder, "json"))["entries"]
        for found in ({r["rin"] or "m" + r["mrin"]: r["name"] for r in rows},
                      {str(e["rin"]) if e["rin"] else f"m{e['mrin']}": e["name"]
                       for e in entries}):
            self.assertEqual(found["8"], NAMELESS)
            self.assertEqual(found["m1"], NAMELESS_COUPLE)

        summaries = {ics.uid_record(e["UID"]): ics.unescaped(e["SUMMARY"])
                     for e in ics.events(ics.ics_of(self.folder, *ARGS))}
        self.assertEqual(summaries[("b", 8)], f"{NAMELESS}, born 1950")
        self.assertEqual(summaries[("m", 1)], f"{NAMELESS_COUPLE}, married 1985")

        page = html_calendar.CalendarPage(output(self.folder, "html"))
        shown = {(e.kind, e.record): e.name for e in page.entries}
        self.assertEqual(shown[("b", 8)], NAMELESS)
        self.assertEqual(shown[("m", 1)], NAMELESS_COUPLE)


if __name__ == "__main__":
    support.main()
