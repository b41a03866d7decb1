"""A PAF folder and its GEDCOM export give the same lists: `paftool gedcom` of
the sample family and of a synthetic database, read by pafcal, gives the
entries of the folder itself, for each list kind, RIN 12 being I12 and MRIN 7
F7, with only the differences named here for what GEDCOM cannot carry:

- a status word in a date's month (14 SUBMITTED 1990): the export writes the
  event without its date;
- a second year other than the next (1700/1705): GEDCOM's double year is the
  next year only;
- a marriage flagged d: the program leaves it out of all marriages only,
  while the export, which has no such flag, keeps it in both lists;
- a spouse the export drops (a RIN of a deleted or empty record): the family
  has a missing partner, "Unknown", who counts as living;
- a marriage with no first spouse: GEDCOM's partners are taken in the file's
  order, so the second spouse, the only partner written, is the first.

The date text differs by design (15 Mar 1950 against 15 MAR 1950) and is not
compared; names are compared with runs of blanks made one."""

import collections
import os
import re
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pafcal_support as support  # noqa: E402

KINDS = ["all-birthdays", "living-birthdays", "all-marriages", "living-marriages", "all-deaths"]
COMPARED = ["list", "month", "day", "year", "qualifier", "age", "approximate", "calendar_day"]


def exported(folder, path):
    subprocess.run([support.PAFTOOL, "gedcom", folder, path], check=True, capture_output=True)
    return path


def records_of_export(path):
    """The export's individuals and, for each family, its partners' RINs."""
    individuals, partners, family = set(), {}, None
    with open(path, encoding="utf-8") as f:
        for line in f:
            if m := re.match(r"0 @I(\d+)@ INDI", line):
                individuals.add(int(m[1]))
                family = None
            elif m := re.match(r"0 @F(\d+)@ FAM", line):
                family = int(m[1])
                partners[family] = []
            elif family is not None and (m := re.match(r"1 (?:HUSB|WIFE) @I(\d+)@", line)):
                partners[family].append(int(m[1]))
    return individuals, partners


def paf_marriages(folder):
    """The spouses' RINs and the flag of each marriage, from paftool's dump."""
    dump = subprocess.run([support.PAFTOOL, "dump", folder], check=True, capture_output=True,
                          text=True).stdout
    marriages, mrin = {}, None
    for line in dump.splitlines():
        if m := re.match(r"MRIN (\d+): spouses (-?\d+) .* and (-?\d+) ", line):
            mrin = int(m[1])
            marriages[mrin] = {"spouses": [int(m[2]), int(m[3])], "flag": ""}
        elif mrin is not None and (m := re.match(r'  flag "(.)"', line)):
            marriages[mrin]["flag"] = m[1]
    return marriages


def squeezed(name):
    name = re.sub(r"\(no name, RIN (\d+)\)", r"(no name, I\1)", name)
    return re.sub(r" +", " ", name)


def as_gedcom_ids(row):
    """A PAF folder's row with its record numbers as the export's cross references."""
    def ref(prefix, value):
        return "" if value in ("", "0") else f"{prefix}{value}"
    return {**row, "rin": ref("I", row["rin"]), "mrin": ref("F", row["mrin"]),
            "spouse1_rin": ref("I", row["spouse1_rin"]),
            "spouse2_rin": ref("I", row["spouse2_rin"])}


def key(row):
    return row["rin"] or row["mrin"]


def comparable(row):
    return tuple(row[f] for f in COMPARED) + (
        row["spouse1_rin"], row["spouse2_rin"], squeezed(row["name"]))


class Agreement(unittest.TestCase):
    def explained(self, row, individuals, partners, marriages):
        """Why a PAF row cannot come back the same from the export, or None."""
        if int(row["month"]) > 12:
            return "status word"
        second = re.search(r"(\d+)/ *(\d+)", row["date"])
        if second and int(second[2]) != int(second[1]) + 1:
            return "second year"
        if row["mrin"]:
            mrin = int(row["mrin"])
            if marriages[mrin]["flag"] == "d":
                return "flag d"
            spouses = marriages[mrin]["spouses"]
            if spouses[0] <= 0 < spouses[1]:
                return "spouse order"
            kept = [rin for rin in spouses if rin in individuals]
            if kept != [rin for rin in spouses if rin > 0] or partners.get(mrin) != kept:
                return "dropped spouse"
        return None

    def agree(self, folder, year, scratch):
        path = exported(folder, scratch.join("export.ged"))
        individuals, partners = records_of_export(path)
        marriages = paf_marriages(folder)
        named = collections.Counter()
        for kind in KINDS:
            with self.subTest(kind=kind, year=year):
                args = ("-l", kind, "-f", "csv", "--year", str(year))
                paf = support.run(*args, folder)
                ged = support.run(*args, path)
                self.assertEqual(paf.returncode, 0, paf.stderr)
                self.assertEqual(ged.returncode, 0, ged.stderr)
                paf_rows = {key(r): r for r in map(as_gedcom_ids, support.csv_rows(paf.stdout))}
                ged_rows = {key(r): r for r in support.csv_rows(ged.stdout)}
                self.assertGreater(len(paf_rows), 0)
                for record in paf_rows.keys() | ged_rows.keys():
                    ours, theirs = paf_rows.get(record), ged_rows.get(record)
                    if ours and theirs and comparable(ours) == comparable(theirs):
                        continue
                    raw = ours or theirs
                    source = {**raw, "rin": raw["rin"][1:], "mrin": raw["mrin"][1:],
                              "spouse1_rin": raw["spouse1_rin"][1:] or "0",
                              "spouse2_rin": raw["spouse2_rin"][1:] or "0"}
                    reason = self.explained(source, individuals, partners, marriages)
                    self.assertIsNotNone(reason, f"{record}: folder {ours} against export {theirs}")
                    named[reason] += 1
                # The export's list is in date order; within a day it keeps the
                # file's order, which the folder's sort (not a stable one) need
                # not, so records are matched one by one above.
                order = [(int(r["month"]), int(r["day"]), int(r["year"]))
                         for r in support.csv_rows(ged.stdout)]
                self.assertEqual(order, sorted(order))
        return named

    def test_sample_family(self):
        with support.Scratch() as scratch:
            named = self.agree(support.SAMPLE, 2026, scratch)
        # The sample's one status date and its d-flagged marriage.
        self.assertEqual(set(named), {"status word", "flag d"})

    def test_synthetic_database(self):
        with support.Scratch() as scratch:
            folder = support.synthetic_database(scratch.join("db"), 3000, 1500, 11)
            self.agree(folder, 1990, scratch)


if __name__ == "__main__":
    support.main()
