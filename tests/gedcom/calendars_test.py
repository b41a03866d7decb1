"""GEDCOM dates in the Julian, Hebrew and French Republican calendars against
python3-convertdate: each value, read by the date probe, must give the
Gregorian day convertdate gives, or no date (with a problem) exactly where
convertdate's calendar has no such day or the Gregorian year falls outside
1 to 9999."""

import datetime
import os
import random
import subprocess
import sys
import unittest

try:
    from convertdate import french_republican, hebrew, julian
except ImportError:  # python3-convertdate is a test package of scripts/deps.sh
    print("python3-convertdate is missing", file=sys.stderr)
    sys.exit(77)

PROBE = os.environ.get("GEDCOM_DATE_PROBE", "")

GREGORIAN_MONTHS = ["JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                    "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"]
# GEDCOM's Hebrew months from Tishri, with convertdate's numbers (from Nisan;
# 12 is Adar, Adar I in a leap year, and 13 Adar II).
HEBREW_MONTHS = [("TSH", 7), ("CSH", 8), ("KSL", 9), ("TVT", 10), ("SHV", 11),
                 ("ADR", 12), ("ADS", 13), ("NSN", 1), ("IYR", 2), ("SVN", 3),
                 ("TMZ", 4), ("AAV", 5), ("ELL", 6)]
FRENCH_MONTHS = ["VEND", "BRUM", "FRIM", "NIVO", "PLUV", "VENT", "GERM",
                 "FLOR", "PRAI", "MESS", "THER", "FRUC", "COMP"]

# The 5.5.x escape and the 7.0 word of each calendar, used in turn.
NAMES = {
    "julian": ("@#DJULIAN@", "JULIAN"),
    "hebrew": ("@#DHEBREW@", "HEBREW"),
    "french": ("@#DFRENCH R@", "FRENCH_R"),
}


def read_dates(values):
    """The probe's line for each value."""
    result = subprocess.run([PROBE], input="\n".join(values) + "\n", capture_output=True,
                            text=True, check=True)
    lines = result.stdout.split("\n")[:-1]
    if len(lines) != len(values):
        raise AssertionError(f"{len(values)} values gave {len(lines)} lines")
    return lines


def day_of(line):
    """The Gregorian day of a probe line that is a date."""
    _, month, day, year = line.split("\t")[:4]
    return datetime.date(int(year), int(month), int(day))


def expected_line(gregorian, approximate=False):
    year, month, day = gregorian
    if not 1 <= year <= 9999:
        return None
    return f"date\t{month}\t{day}\t{year}\t{year}\texact\t{'true' if approximate else 'false'}"


class Calendars(unittest.TestCase):
    def check(self, cases):
        """cases: (value, expected probe line, or None for no date)."""
        values = [value for value, _ in cases]
        for (value, expected), line in zip(cases, read_dates(values)):
            if expected is None:
                if not (line.startswith("none\t") and len(line) > len("none\t")):
                    self.fail(f"{value!r}: {line!r}, expected no date with a problem")
            elif line != expected:
                self.fail(f"{value!r}: {line!r}, expected {expected!r}")

    def test_every_french_republican_day_of_years_1_to_14(self):
        cases = []
        for year in range(1, 15):
            for number, month in enumerate(FRENCH_MONTHS, start=1):
                for day in range(1, 31 if number < 13 else 7):
                    value = f"{NAMES['french'][(year + day) % 2]} {day} {month} {year}"
                    leap = french_republican.leap(year, method="romme")
                    if number == 13 and day > (6 if leap else 5):
                        cases.append((value, None))
                    else:
                        gregorian = french_republican.to_gregorian(year, number, day, method="romme")
                        cases.append((value, expected_line(gregorian)))
        self.assertGreater(len(cases), 14 * 365)
        self.check(cases)

    def test_french_republican_years_from_15_to_the_last_year(self):
        # Years 15 to 99 on convertdate's day. From year 100 on its day count
        # no longer follows its own leap years (it gives year 100 six
        # complementary days and year 112 five), so there each year's length
        # is checked against its leap() instead: a sixth complementary day
        # exactly in its leap years, and the next year starting the day after.
        later = list(range(100, 1000)) + list(range(1590, 1610)) + list(range(8190, 8215))
        cases = []
        for year in range(15, 100):
            for month, day in ((1, 1), (4, 11), (13, 5), (13, 6)):
                value = f"FRENCH_R {day} {FRENCH_MONTHS[month - 1]} {year}"
                if day == 6 and not french_republican.leap(year, method="romme"):
                    cases.append((value, None))
                else:
                    gregorian = french_republican.to_gregorian(year, month, day, method="romme")
                    cases.append((value, expected_line(gregorian)))
        self.check(cases)
        values = []
        for year in later:
            values += [f"@#DFRENCH R@ 5 COMP {year}", f"@#DFRENCH R@ 6 COMP {year}",
                       f"@#DFRENCH R@ 1 VEND {year + 1}"]
        lines = iter(read_dates(values))
        for year in later:
            fifth, sixth, new_year = next(lines), next(lines), next(lines)
            leap = french_republican.leap(year, method="romme")
            with self.subTest(year=year):
                if new_year.startswith("none"):  # past 31 December 9999
                    self.assertGreaterEqual(year, 8208)
                    self.assertTrue(fifth.startswith("none\t"), fifth)
                    continue
                self.assertEqual(sixth.startswith("date\t"), leap, sixth)
                last = sixth if leap else fifth
                self.assertEqual(day_of(last) + datetime.timedelta(days=1), day_of(new_year))

    def julian_case(self, year, month, day, later_year=None):
        written = f"{year}" if later_year is None else f"{year}/{later_year}"
        counted = year if later_year is None else year + 1
        value = f"{NAMES['julian'][(year + day) % 2]} {day} {GREGORIAN_MONTHS[month - 1]} {written}"
        if day > julian.month_length(counted, month):
            return value, None
        return value, expected_line(julian.to_gregorian(counted, month, day), later_year is not None)

    def test_julian_dates(self):
        cases = []
        for century in range(100, 10000, 100):  # 29 February stands in every Julian century year
            cases.append(self.julian_case(century, 2, 29))
            cases.append(self.julian_case(century + 1, 2, 29))
            cases.append(self.julian_case(century, 3, 1))
        for day in range(1, 32):  # the Gregorian calendar's first days, and Britain's
            cases.append(self.julian_case(1582, 10, day))
            cases.append(self.julian_case(1752, 9, day))
        for month, day in ((1, 1), (1, 2), (1, 3), (12, 31)):  # before Gregorian year 1 begins
            cases.append(self.julian_case(1, month, day))
        for day in range(1, 32):  # the Gregorian year 10000 begins in Julian December 9999
            cases.append(self.julian_case(9999, 12, day))
        cases.append(self.julian_case(9999, 10, 1))
        for later in ("32", "1732", "2"):
            cases.append(self.julian_case(1731, 2, 11, later))
        cases.append(self.julian_case(1699, 2, 29, "00"))  # the later year 1700 is leap
        rng = random.Random(1731)
        for _ in range(1200):
            year, month = rng.randint(1, 9999), rng.randint(1, 12)
            cases.append(self.julian_case(year, month, rng.randint(1, 31)))
        self.assertGreater(len(cases), 1000)
        self.check(cases)

    def hebrew_case(self, year, gedcom_month, day):
        number = dict(HEBREW_MONTHS)[gedcom_month]
        value = f"{NAMES['hebrew'][(year + day) % 2]} {day} {gedcom_month} {year}"
        months = hebrew.year_months(year)
        if (number == 13 and months == 12) or day > hebrew.month_days(year, number):
            return value, None
        return value, expected_line(hebrew.to_gregorian(year, number, day))

    def test_hebrew_dates(self):
        cases = []
        # Every month's last days (a 29-day month has no day 30) in years of
        # every length, Adar and Adar II in leap and common years.
        for year in list(range(5700, 5800)) + [3761, 3762, 13760, 13761]:
            for month, _ in HEBREW_MONTHS:
                for day in (1, 29, 30):
                    cases.append(self.hebrew_case(year, month, day))
        rng = random.Random(5784)
        for _ in range(1500):
            year = rng.randint(3761, 13761)
            month = HEBREW_MONTHS[rng.randrange(13)][0]
            cases.append(self.hebrew_case(year, month, rng.randint(1, 30)))
        self.assertGreater(len(cases), 1000)
        self.check(cases)

    def test_kinds_of_hebrew_year_all_seen(self):
        # The tables above must hold leap and common years of every length, so
        # that each rule that moves the new year is exercised.
        lengths = {int(hebrew.year_days(year)) for year in range(5700, 5800)}
        self.assertEqual(lengths, {353, 354, 355, 383, 384, 385})


def main():
    if not PROBE:
        print("GEDCOM_DATE_PROBE is not set", file=sys.stderr)
        sys.exit(2)
    unittest.main(verbosity=2)


if __name__ == "__main__":
    main()
