"""pafcal -f ics read by python3-icalendar and expanded by
python3-recurring-ical-events: every event of the sample on its day in 2027
and 2028, the 29 February rule, single days across a year end, stable UIDs,
and hostile names whole."""

import collections
import datetime
import os
import shutil
import sys
import unittest

import ics_support as ics
import pafcal_support as support

try:
    import icalendar
    import recurring_ical_events
except ImportError as missing:
    print(f"skipped: {missing} (scripts/test installs python3-icalendar and "
          "python3-recurring-ical-events)")
    sys.exit(77)

EVERY_LIST = "all-birthdays,living-birthdays,all-marriages,living-marriages,all-deaths"


def expanded(data, first, last):
    """(UID, day) of every occurrence from first to last, as the client expands them."""
    calendar = icalendar.Calendar.from_ical(data)
    occurrences = recurring_ical_events.of(calendar).between(first, last + datetime.timedelta(1))
    return collections.Counter((str(e["UID"]), e["DTSTART"].dt) for e in occurrences)


def uids(data):
    return [str(e["UID"]) for e in icalendar.Calendar.from_ical(data).walk("VEVENT")]


class Expansion(unittest.TestCase):
    def test_each_event_falls_on_its_day_in_2027_and_2028(self):
        with support.Scratch() as scratch:
            dates = support.make_database(support.fixture_text("calendar.txt"),
                                          scratch.join("dates"))
            gedcom = support.gedcom_export(support.SAMPLE, scratch.join("sample.ged"))
            cases = [("the sample", support.SAMPLE, "2027", "feb28"),
                     ("the sample as GEDCOM", gedcom, "2027", "feb28"),
                     ("the sample, 1 March", support.SAMPLE, "2027", "mar1"),
                     ("every kind of date", dates, "2026", "feb28"),
                     ("every kind of date, 1 March", dates, "2026", "mar1")]
            for name, folder, year, feb29 in cases:
                with self.subTest(name):
                    args = ("-l", EVERY_LIST, "-y", year, "--feb29", feb29)
                    data = ics.ics_of(folder, *args)
                    entries = ics.csv_entries(folder, *args)
                    expected = collections.Counter()
                    records = {ics.record_key(e): e for e in entries if e["calendar_day"] == "true"}
                    for entry in records.values():
                        for y in (2027, 2028):
                            if ics.counted_year(entry) <= y:
                                expected[(ics.record_key(entry), ics.day_in(entry, y, feb29))] += 1
                    found = collections.Counter()
                    for (uid, day), n in expanded(data, datetime.date(2027, 1, 1),
                                                  datetime.date(2028, 12, 31)).items():
                        found[(ics.uid_record(uid), day)] += n
                    self.assertEqual(found, expected)
                    if folder != gedcom:  # the export cannot carry the sample's status date
                        self.assertTrue(any(e["calendar_day"] == "false" for e in entries),
                                        "a dayless entry shows that it is left out")

    def test_a_29_february_birthday(self):
        # Anne-Marie, RIN 40, born 29 February 1956.
        for feb29, in_2027 in (("feb28", datetime.date(2027, 2, 28)),
                               ("mar1", datetime.date(2027, 3, 1))):
            with self.subTest(feb29):
                data = ics.ics_of(support.SAMPLE, "-l", "all-birthdays", "-y", "2027",
                                  "--feb29", feb29)
                days = sorted(day for (uid, day) in expanded(data, datetime.date(2027, 1, 1),
                                                             datetime.date(2028, 12, 31))
                              if ics.uid_record(uid) == ("b", 40))
                self.assertEqual(days, [in_2027, datetime.date(2028, 2, 29)])

    def test_single_days_fall_once_on_their_day(self):
        cases = [("the next 14 days across a year end",
                  ("-l", "all-birthdays,all-marriages", "--upcoming", "14", "--from", "2026-12-25")),
                 ("a whole year of every list",
                  ("-l", EVERY_LIST, "--upcoming", "366", "--from", "2027-03-01")),
                 ("milestones", ("-l", EVERY_LIST, "-y", "2027", "--milestones"))]
        for name, args in cases:
            with self.subTest(name):
                data = ics.ics_of(support.SAMPLE, *args)
                entries = ics.csv_entries(support.SAMPLE, *args)
                expected = collections.Counter()
                for e in entries:
                    day = (datetime.date.fromisoformat(e["on"]) if e["on"]
                           else ics.day_in(e, 2027))
                    expected[(ics.record_key(e), day)] = 1
                found = collections.Counter()
                for (uid, day), n in expanded(data, datetime.date(2020, 1, 1),
                                              datetime.date(2035, 12, 31)).items():
                    found[(ics.uid_record(uid), day)] += n
                self.assertEqual(found, expected)
                self.assertGreater(len(expected), 0)
                self.assertNotIn(b"RRULE", data)
        data = ics.ics_of(support.SAMPLE, *cases[0][1])
        summaries = {(str(e["SUMMARY"]), e["DTSTART"].dt)
                     for e in icalendar.Calendar.from_ical(data).walk("VEVENT")}
        self.assertIn(("Margaret \"Peggy\" WHITCOMBE turns 130", datetime.date(2026, 12, 25)),
                      summaries)
        self.assertIn(("James Arthur WHITCOMBE turns 100", datetime.date(2027, 1, 1)), summaries)


class Uids(unittest.TestCase):
    def test_stable_for_a_folder_and_different_for_another(self):
        with support.Scratch() as scratch:
            here = scratch.join("here", "PAF")
            shutil.copytree(support.SAMPLE, here)
            copy = scratch.join("elsewhere", "PAF")
            shutil.copytree(support.SAMPLE, copy)
            link = scratch.join("link")
            os.symlink(here, link)
            for name, args in (("yearly", ("-l", EVERY_LIST, "-y", "2027")),
                               ("upcoming", ("-l", EVERY_LIST, "--upcoming", "366",
                                             "--from", "2026-06-01"))):
                with self.subTest(name):
                    first = uids(ics.ics_of(here, *args))
                    self.assertGreater(len(first), 0)
                    self.assertEqual(len(set(first)), len(first), "a UID twice in one file")
                    self.assertEqual(uids(ics.ics_of(here, *args)), first)
                    # The same folder by a symbolic link or a path with "..".
                    self.assertEqual(uids(ics.ics_of(link, *args)), first)
                    self.assertEqual(uids(ics.ics_of(here + "/../PAF", *args)), first)
                    other = uids(ics.ics_of(copy, *args))
                    self.assertEqual(len(other), len(first))
                    self.assertFalse(set(other) & set(first))
                    self.assertEqual(sorted(map(ics.uid_record, other)),
                                     sorted(map(ics.uid_record, first)))


class HostileNames(unittest.TestCase):
    TITLE = "Family; \"A, B\" \\ <script>&amp;\nnext\x01 " + "😀" * 30

    def raw_names(self):
        """NAME2.DAT's raw names of the fixture (record number to text), from
        their CP437 bytes as Python decodes them."""
        names = {}
        for line in support.fixture_text("hostile_calendar.txt").splitlines():
            fields = [f.strip() for f in line.split("|")]
            if fields[0] == "raw" and fields[1] == "NAME2.DAT":
                names[int(fields[2])] = bytes.fromhex(fields[4]).rstrip(b"\0").decode("cp437")
        return names

    def test_escaped_and_whole(self):
        with support.Scratch() as scratch:
            folder = support.make_database(support.fixture_text("hostile_calendar.txt"),
                                           scratch.join("hostile"))
            data = ics.ics_of(folder, "-l", EVERY_LIST, "-y", "2027", "--title", self.TITLE)
        ics.check_lines(self, data)
        raw = self.raw_names()
        long_name = f"{raw[40]} {raw[41]} {raw[42]} {raw[43].upper()}"
        controls = "Form Feed Line Feed CR ESC BEL ⌂"
        quoted = "\"Quoted\" 'Single' A,B;C\\D"
        expected = {
            ("b", 1): "<script> &AMP;, born 1950",
            ("b", 2): f"{quoted}, born 1951",
            ("b", 3): f"{controls}, born 1952",
            ("b", 4): "(no name, RIN 4), born 1953",
            ("b", 5): f"{long_name}, born 1956",
            ("m", 1): f"<script> &AMP; and {quoted}, married 1975",
            ("m", 2): f"{long_name} and {controls}, married 1976",
            ("m", 3): "(no name, RIN 4) and Unknown, married 1977",
        }
        found = {ics.uid_record(e["UID"]): ics.unescaped(e["SUMMARY"]) for e in ics.events(data)}
        self.assertEqual(found, expected)
        # Nothing unescaped is left: each special character stands behind a backslash.
        for event in ics.events(data):
            for name in ("SUMMARY", "DESCRIPTION"):
                self.assertNotRegex(event[name], r"(?<!\\)(\\\\)*[,;]")
        name_line = [line for line in ics.content_lines(data) if line.startswith("X-WR-CALNAME:")]
        self.assertEqual(name_line,
                         ["X-WR-CALNAME:Family\\; \"A\\, B\" \\\\ <script>&amp\\;\\nnext  "
                          + "😀" * 30])
        # The client reads every event and the calendar's name.
        calendar = icalendar.Calendar.from_ical(data)
        self.assertEqual(len(calendar.walk("VEVENT")), len(expected))
        self.assertEqual(str(calendar["X-WR-CALNAME"]), self.TITLE.replace("\x01", " "))


if __name__ == "__main__":
    support.main()
