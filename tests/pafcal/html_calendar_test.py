"""The HTML wall calendar read back by Python's html.parser: each entry on
its day, the months and their weeks, --upcoming, --week-start and --feb29,
hostile names escaped and whole, nothing that runs or fetches, and tidy's
verdict."""

import datetime
import os
import re
import shutil
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pafcal_support as support  # noqa: E402
from cli_test import HOSTILE_NAMES, hostile_database  # noqa: E402
from html_calendar import (ACTIVE_ELEMENTS, FETCHING_ATTRIBUTES, MONTHS, WEEKDAYS,  # noqa: E402
                           CalendarPage)

ALL_LISTS = "all-birthdays,all-marriages"
TIDY = shutil.which("tidy")


def calendar(*args, folder=support.SAMPLE):
    """The page pafcal writes, parsed, with its text."""
    result = support.run("-f", "html", *args, folder)
    assert result.returncode == 0, result.stderr
    return CalendarPage(result.stdout), result.stdout


def csv_rows(*args, folder=support.SAMPLE):
    result = support.run("-f", "csv", *args, folder)
    assert result.returncode == 0, result.stderr
    return support.csv_rows(result.stdout)


def key(kind, record):
    return (kind, support.record_id(str(record)))


def row_key(row):
    return key("b", row["rin"]) if row["rin"] else key("m", row["mrin"])


def is_round(kind, age):
    if age <= 0:
        return False
    if kind == "b":
        return age in (1, 18, 21) or age % 10 == 0
    return age == 1 or age % 5 == 0


def day_in(year, row, feb29="feb28"):
    """Where the row's month and day fall in year."""
    month, day = int(row["month"]), int(row["day"])
    try:
        return datetime.date(year, month, day)
    except ValueError:  # 29 February in a common year
        return datetime.date(year, 2, 28) if feb29 == "feb28" else datetime.date(year, 3, 1)


def expected_in_year(rows, year, feb29="feb28"):
    """Each record's day in year: those with a calendar day, not dated after
    the year (a known year gives an age of 0 or more)."""
    expected = {}
    for row in rows:
        if row["calendar_day"] != "true" or (row["year"] != "0" and row["age"] == ""):
            continue
        expected[row_key(row)] = (day_in(year, row, feb29), row)
    return expected


class Year(unittest.TestCase):
    def test_each_entry_is_on_its_day_once_with_its_name_and_age(self):
        shown = self.on_its_day(support.SAMPLE)
        # The sample holds a leap-day birth, a double year and a wedding with no spouse.
        self.assertEqual(shown[("b", 40)].day, datetime.date(2026, 2, 28))
        self.assertEqual(shown[("b", 1)].age, "about 277")
        self.assertEqual(shown[("m", 12)].name, "Harold BARNES and Unknown")

    def test_the_sample_as_gedcom_each_entry_on_its_day(self):
        with support.Scratch() as scratch:
            shown = self.on_its_day(support.gedcom_export(support.SAMPLE,
                                                          scratch.join("sample.ged")))
        self.assertEqual(shown[("b", "I40")].day, datetime.date(2026, 2, 28))
        self.assertEqual(shown[("m", "F12")].name, "Harold BARNES and Unknown")

    def on_its_day(self, folder):
        page, _ = calendar("-l", "1,2,3,4", "--year", "2026", folder=folder)
        rows = csv_rows("-l", "1,2,3,4", "--year", "2026", folder=folder)
        expected = expected_in_year(rows, 2026)
        shown = {}
        for entry in page.entries:
            k = key(entry.kind, entry.record)
            self.assertNotIn(k, shown, f"{entry} twice (it is in all and living lists)")
            shown[k] = entry
        self.assertEqual(sorted(shown), sorted(expected))
        for k, (day, row) in expected.items():
            entry = shown[k]
            with self.subTest(record=k):
                self.assertEqual(entry.day, day)
                self.assertEqual(entry.name, row["name"])
                self.assertEqual(entry.symbol, "birthday" if k[0] == "b" else "wedding anniversary")
                if row["age"] == "":
                    self.assertEqual(entry.age, "")
                    self.assertFalse(entry.milestone)
                    continue
                age = int(row["age"])
                words = {"b": "born", "m": "married"} if age == 0 else {}
                self.assertIn(words.get(k[0], str(age)), entry.age)
                self.assertEqual(entry.age.startswith("about"), row["approximate"] == "true")
                self.assertEqual(entry.milestone, is_round(k[0], age))
                self.assertEqual(entry.star, entry.milestone)
        return shown

    def test_twelve_months_of_weeks_from_monday_or_sunday(self):
        for week_start, first in [(None, "Monday"), ("sunday", "Sunday"), ("monday", "Monday")]:
            with self.subTest(week_start=week_start):
                args = ["--week-start", week_start] if week_start else []
                page, _ = calendar("--year", "2027", *args)
                self.assertEqual(page.h1.split(), "Birthdays and anniversaries 2027".split())
                self.assertEqual([m.heading for m in page.months],
                                 [f"{name} 2027" for name in MONTHS])
                start = WEEKDAYS.index(first)
                columns = WEEKDAYS[start:] + WEEKDAYS[:start]
                for number, month in enumerate(page.months, start=1):
                    self.assertEqual(month.columns, columns)
                    days = month.days
                    self.assertEqual(days[0], datetime.date(2027, number, 1))
                    self.assertEqual(len(days), len(set(days)))
                    self.assertTrue(all(d.month == number for d in days))
                    self.assertEqual((days[-1] + datetime.timedelta(days=1)).day, 1)
                    self.assertIn(len(month.weeks), (4, 5, 6))
                    for week in month.weeks:
                        self.assertEqual(len(week), 7)
                        for column, (day, classes) in enumerate(week):
                            if day is None:
                                self.assertIn("blank", classes)
                            else:
                                self.assertEqual(WEEKDAYS[day.weekday()], columns[column])
                # February 2027 begins on a Monday: four weeks from Monday, five from Sunday.
                self.assertEqual(len(page.months[1].weeks), 4 if first == "Monday" else 5)

    def test_a_leap_day_falls_by_the_feb29_rule(self):
        for year, feb29, day in [(2027, None, (2, 28)), (2027, "feb28", (2, 28)),
                                 (2027, "mar1", (3, 1)), (2028, "mar1", (2, 29))]:
            with self.subTest(year=year, feb29=feb29):
                args = ["--feb29", feb29] if feb29 else []
                page, _ = calendar("-l", "1", "--year", str(year), *args)
                leapling = [e for e in page.entries if (e.kind, e.record) == ("b", 40)]
                self.assertEqual([e.day for e in leapling], [datetime.date(year, *day)])

    def test_entries_with_no_day_or_dated_after_the_year_are_left_out(self):
        with support.Scratch() as scratch:
            folder = support.make_database(support.fixture_text("calendar.txt"), scratch.join("db"))
            result = support.run("-f", "html", "-l", ALL_LISTS, "--year", "2026", folder)
            self.assertEqual(result.returncode, 0)
            page = CalendarPage(result.stdout)
            records = {(e.kind, e.record) for e in page.entries}
            for dayless in (8, 9, 10, 13):
                self.assertNotIn(("b", dayless), records)
                self.assertIn(f"pafcal: RIN {dayless}: ", result.stderr)
            self.assertEqual(result.stderr.count("; left out\n"), 4)
            self.assertNotIn(("b", 14), records, "born in 2030: no birthday in 2026")
            self.assertIn(("b", 7), records, "born in 2026")
            born = [e for e in page.entries if (e.kind, e.record) == ("b", 7)][0]
            self.assertEqual(born.age, "born")
            self.assertIn(("b", 6), records, "no year: on its day, with no age")


class Upcoming(unittest.TestCase):
    def test_only_the_months_the_days_touch_across_a_year_end(self):
        args = ["-l", ALL_LISTS, "--upcoming", "30", "--from", "2026-12-20"]
        page, _ = calendar(*args)
        self.assertEqual([m.heading for m in page.months], ["December 2026", "January 2027"])
        self.assertIn("20 December 2026", page.h1)
        self.assertIn("18 January 2027", page.h1)
        rows = csv_rows(*args)
        self.assertEqual(sorted((row_key(r), r["on"]) for r in rows),
                         sorted(((e.kind, e.record), e.day.isoformat()) for e in page.entries))
        ages = {(e.kind, e.record): e.age for e in page.entries}
        self.assertEqual(ages[("b", 23)], "turns 100", "1 January 1927, the age in 2027")
        first, last = datetime.date(2026, 12, 20), datetime.date(2027, 1, 18)
        for month in page.months:
            for week in month.weeks:
                for day, classes in week:
                    if day:
                        self.assertEqual("out" in classes, not first <= day <= last, day)

    def test_days_within_one_month_give_that_month_alone(self):
        page, _ = calendar("-l", ALL_LISTS, "--upcoming", "7", "--from", "2027-03-01")
        self.assertEqual([m.heading for m in page.months], ["March 2027"])
        self.assertEqual({e.day for e in page.entries},
                         {datetime.date(2027, 3, 2), datetime.date(2027, 3, 3)})
        one, _ = calendar("--upcoming", "1", "--from", "2027-01-01")
        self.assertEqual([m.heading for m in one.months], ["January 2027"])
        self.assertIn("1 January 2027", one.h1)


class Markup(unittest.TestCase):
    def test_hostile_names_come_out_escaped_and_whole(self):
        with support.Scratch() as scratch:
            folder = hostile_database(scratch)
            title = "<script>alert('&')</script> \"Ours\""
            result = support.run("-f", "html", "-l", ALL_LISTS, "--year", "2026",
                                 "--title", title, folder)
            self.assertEqual(result.returncode, 0, result.stderr)
            text = result.stdout
            page = CalendarPage(text)
            names = {e.record: e.name for e in page.entries if e.kind == "b"}
            self.assertEqual(names, {n: HOSTILE_NAMES[n] for n in (1, 2, 3, 4)})
            marriage = [e.name for e in page.entries if e.kind == "m"]
            self.assertEqual(marriage, [HOSTILE_NAMES[1] + " and " + HOSTILE_NAMES[2]])
            self.assertEqual(page.h1.split(), f"{title} 2026".split())
            self.assertEqual(page.title, f"{title} 2026")
            self.assertNotIn("script", page.elements)
            self.assertNotIn("b", page.elements)
            self.assertNotIn("<script>", text)
            self.assertNotIn("<b>", text)
            self.assertIn("&lt;script&gt;", text)
            self.assertIn("&amp;AMP;&lt;B&gt;X&lt;/B&gt;", text)
            self.assertIn("&quot;Peggy&quot; O&#39;Neil", text)
            for byte in list(range(32)) + [127]:
                if chr(byte) != "\n":
                    self.assertNotIn(chr(byte), text, f"byte {byte} in the page")

    def test_the_page_is_self_contained(self):
        for args in [["-l", ALL_LISTS, "--year", "2026"], ["--upcoming", "60"]]:
            with self.subTest(args=args):
                page, text = calendar(*args)
                self.assertTrue(text.startswith("<!DOCTYPE html>\n<html lang=\"en\">\n"))
                self.assertIn('<meta charset="utf-8">', text)
                self.assertEqual(page.elements & ACTIVE_ELEMENTS, set())
                self.assertEqual(page.attributes & FETCHING_ATTRIBUTES, set())
                self.assertFalse([a for a in page.attributes if a.startswith("on")],
                                 "no event handlers")
                style = "".join(page.styles)
                for fetching in ("url(", "@import", "@font-face", "image-set("):
                    self.assertNotIn(fetching, style)
                self.assertIsNone(re.search(r"https?:|//", text))
                self.assertIn('font-family: "DejaVu Sans"', style)
                self.assertIn("@page { size: landscape;", style)

    @unittest.skipIf(TIDY is None, "tidy is not installed")
    def test_tidy_finds_no_errors(self):
        with support.Scratch() as scratch:
            hostile = hostile_database(scratch)
            gedcom = support.gedcom_export(support.SAMPLE, scratch.join("sample.ged"))
            cases = {
                "GEDCOM": (["-l", ALL_LISTS + ",all-deaths", "--year", "2026"], gedcom),
                "year": (["-l", ALL_LISTS, "--year", "2026"], support.SAMPLE),
                "upcoming, sunday": (["--upcoming", "40", "--from", "2026-12-01",
                                      "--week-start", "sunday"], support.SAMPLE),
                "hostile": (["-l", ALL_LISTS, "--year", "2026", "--title", "<&\"'>"], hostile),
            }
            for name, (args, folder) in cases.items():
                with self.subTest(case=name):
                    page = scratch.join("calendar.html")
                    self.assertEqual(support.run("-f", "html", "-o", page, *args, folder)
                                     .returncode, 0)
                    done = subprocess.run([TIDY, "-q", "-e", "-utf8", page], capture_output=True,
                                          text=True)
                    # tidy's exit status: 0 clean, 1 warnings, 2 errors.
                    self.assertEqual(done.returncode, 0, done.stderr)
                    self.assertEqual(done.stderr, "")


if __name__ == "__main__":
    support.main()
