"""pafcal -f ics imported by khal, a calendar client, into a throwaway
configuration: `khal list` shows the sample's events on their days, single
days across a year end, and a second import of a newer file updates the
events instead of doubling them."""

import collections
import datetime
import os
import shutil
import subprocess
import sys
import unittest

import ics_support as ics
import pafcal_support as support

KHAL = shutil.which("khal")
if KHAL is None:
    print("skipped: khal is not installed (scripts/test installs it)")
    sys.exit(77)

EVERY_LIST = "all-birthdays,living-birthdays,all-marriages,living-marriages,all-deaths"
CONFIG = """[calendars]
[[family]]
path = {home}/calendars/family
[[upcoming]]
path = {home}/calendars/upcoming
[locale]
timeformat = %H:%M
dateformat = %Y-%m-%d
longdateformat = %Y-%m-%d
datetimeformat = %Y-%m-%d %H:%M
longdatetimeformat = %Y-%m-%d %H:%M
[sqlite]
path = {home}/khal.db
"""


class Khal:
    """khal with a configuration, calendars and home of its own."""

    def __init__(self, home):
        self.home = home
        for name in ("family", "upcoming"):
            os.makedirs(os.path.join(home, "calendars", name))
        self.config = os.path.join(home, "config")
        with open(self.config, "w", encoding="utf-8") as f:
            f.write(CONFIG.format(home=home))
        self.env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                        XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                        XDG_CACHE_HOME=os.path.join(home, ".cache"), TZ="UTC", LC_ALL="C.UTF-8")

    def run(self, *args):
        done = subprocess.run([KHAL, "-c", self.config, *args], capture_output=True, text=True,
                              timeout=120, env=self.env)
        if done.returncode != 0:
            raise AssertionError(f"khal {args}: exit {done.returncode}: {done.stderr}")
        return done.stdout

    def import_file(self, calendar, data):
        path = os.path.join(self.home, calendar + ".ics")
        with open(path, "wb") as f:
            f.write(data)
        self.run("import", "--batch", "-a", calendar, path)

    def listed(self, calendar, first, last):
        """Each (day, title) khal lists in the days, with how often."""
        out = self.run("list", "-a", calendar, "--format", "{start-date} {title}",
                       "--day-format", "", first.isoformat(), last.isoformat())
        found = collections.Counter()
        for line in out.splitlines():
            if line.strip():
                day, _, title = line.partition(" ")
                found[(datetime.date.fromisoformat(day), title)] += 1
        return found


def titled(entry):
    """The start of an event's title: the name, for a death after "In memory of"."""
    if entry["list"] == "all-deaths":
        return f"In memory of {entry['name']}"
    return entry["name"]


def is_titled(title, entry):
    """Whether an event's title is the entry's: its start, then a comma or a blank."""
    start = titled(entry)
    return title.startswith(start) and title[len(start):len(start) + 1] in (",", " ")


class KhalReads(unittest.TestCase):
    def test_the_sample_on_its_days(self):
        self.on_its_days(support.SAMPLE)

    def test_the_sample_as_gedcom_on_its_days(self):
        with support.Scratch() as scratch:
            self.on_its_days(support.gedcom_export(support.SAMPLE, scratch.join("sample.ged")))

    def on_its_days(self, source):
        args = ("-l", EVERY_LIST, "-y", "2027")
        entries = [e for e in ics.csv_entries(source, *args) if e["calendar_day"] == "true"]
        records = {ics.record_key(e): e for e in entries}
        with support.Scratch() as scratch:
            khal = Khal(scratch.path)
            khal.import_file("family", ics.ics_of(source, *args))
            for year in (2027, 2028):
                with self.subTest(year):
                    listed = khal.listed("family", datetime.date(year, 1, 1),
                                         datetime.date(year, 12, 31))
                    self.assertEqual(sum(listed.values()), len(records))
                    for entry in records.values():
                        day = ics.day_in(entry, year)
                        on_day = sum(n for (d, t), n in listed.items()
                                     if d == day and is_titled(t, entry))
                        self.assertEqual(on_day, 1, (entry["name"], day))
                    # Anne-Marie, born 29 February 1956.
                    leap = datetime.date(2027, 2, 28) if year == 2027 else datetime.date(2028, 2, 29)
                    self.assertIn((leap, "Anne-Marie LEFÈVRE, born 1956"), listed)

            # A later export of the same folder, stamped a year later, replaces
            # each event: one a record still, each file the newer one.
            env = dict(support.ENVIRONMENT, SOURCE_DATE_EPOCH="1830297600")
            newer = support.run("-f", "ics", "--title", "Renamed", *args, source,
                                env=env, text=False)
            self.assertEqual(newer.returncode, 0)
            khal.import_file("family", newer.stdout)
            listed = khal.listed("family", datetime.date(2027, 1, 1), datetime.date(2027, 12, 31))
            self.assertEqual(sum(listed.values()), len(records))
            stored = os.path.join(scratch.path, "calendars", "family")
            self.assertEqual(len(os.listdir(stored)), len(records))
            for name in os.listdir(stored):
                with open(os.path.join(stored, name), encoding="utf-8") as f:
                    self.assertIn("DTSTAMP:20280101T000000Z", f.read())

    def test_single_days_across_a_year_end(self):
        args = ("-l", "all-birthdays,all-marriages", "--upcoming", "14", "--from", "2026-12-25")
        entries = ics.csv_entries(support.SAMPLE, *args)
        with support.Scratch() as scratch:
            khal = Khal(scratch.path)
            khal.import_file("upcoming", ics.ics_of(support.SAMPLE, *args))
            listed = khal.listed("upcoming", datetime.date(2026, 1, 1), datetime.date(2028, 12, 31))
        self.assertEqual(sum(listed.values()), len(entries))
        for entry in entries:
            day = datetime.date.fromisoformat(entry["on"])
            self.assertTrue(any(d == day and is_titled(t, entry) for d, t in listed),
                            (entry["name"], day))
        self.assertIn((datetime.date(2027, 1, 1), "James Arthur WHITCOMBE turns 100"), listed)
        self.assertEqual({d.year for d, _ in listed}, {2026, 2027})


if __name__ == "__main__":
    support.main()
