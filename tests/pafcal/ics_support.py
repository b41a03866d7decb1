"""What the iCalendar suites share: pafcal's ICS and CSV of the same lists,
the days each entry should fall on (worked out here from the CSV, not by
pafcal), and RFC 5545's unfolding and unescaping, written out plainly so that
a check does not rest on a client's reading of the text alone."""

import calendar
import datetime
import re

import pafcal_support as support


def ics_of(folder, *args):
    """pafcal's ICS of folder with args, as bytes; fails on a non-zero exit."""
    done = support.run("-f", "ics", *args, folder, text=False)
    if done.returncode != 0:
        raise AssertionError(f"pafcal -f ics {args}: exit {done.returncode}: {done.stderr!r}")
    return done.stdout


def csv_entries(folder, *args):
    """The entries of pafcal's CSV of folder with args, each a dict."""
    done = support.run("-f", "csv", *args, folder)
    if done.returncode != 0:
        raise AssertionError(f"pafcal -f csv {args}: exit {done.returncode}: {done.stderr}")
    return support.csv_rows(done.stdout)


def record_key(entry):
    """("b", RIN) for a birthday, ("d", RIN) for a death, ("m", MRIN) for a
    marriage; a GEDCOM file's cross reference in place of a number."""
    if entry["mrin"]:
        return ("m", support.record_id(entry["mrin"]))
    return ("d" if entry["list"] == "all-deaths" else "b", support.record_id(entry["rin"]))


def counted_year(entry):
    """The year that counts: the later of a double date ("1700/ 1701"); 0 when unknown."""
    year = int(entry["year"])
    second = re.search(r"/\s*(\d+)", entry["date"])
    return int(second.group(1)) if year and second else year


def day_in(entry, year, feb29="feb28"):
    """The entry's day in year; 29 February in a common year by the rule."""
    month, day = int(entry["month"]), int(entry["day"])
    if (month, day) == (2, 29) and not calendar.isleap(year):
        return datetime.date(year, 2, 28) if feb29 == "feb28" else datetime.date(year, 3, 1)
    return datetime.date(year, month, day)


def uid_record(uid):
    """("b", RIN), ("d", RIN) or ("m", MRIN) of one of pafcal's UIDs (the
    cross reference of a GEDCOM record; "uid:..." for one made of the record's
    own UID)."""
    match = re.fullmatch(r"([bdm])(?:-([0-9a-f]{32,36})|(.+?)-[0-9a-f]{16})(?:-\d{8})?@corvandel",
                         uid)
    if not match:
        raise AssertionError(f"not a pafcal UID: {uid!r}")
    if match.group(2):
        return match.group(1), "uid:" + match.group(2)
    return match.group(1), support.record_id(match.group(3))


def check_lines(test, data):
    """Every line ends in CRLF, holds at most 75 octets and whole UTF-8."""
    test.assertTrue(data.endswith(b"\r\n"))
    for line in data[:-2].split(b"\r\n"):
        test.assertLessEqual(len(line), 75, line)
        test.assertNotIn(b"\r", line)
        test.assertNotIn(b"\n", line)
        line.decode("utf-8")  # raises on a split character


def content_lines(data):
    """The unfolded content lines: CRLF and one blank or tab joined away."""
    return re.sub(r"\r\n[ \t]", "", data.decode("utf-8")).split("\r\n")[:-1]


def unescaped(text):
    """A TEXT value read as RFC 5545 has it: \\\\, \\;, \\, and \\n or \\N."""
    return re.sub(r"\\([\\;,nN])", lambda m: "\n" if m.group(1) in "nN" else m.group(1), text)


def events(data):
    """Each VEVENT as a dict of its property names (parameters cut) to values."""
    found, current = [], None
    for line in content_lines(data):
        if line == "BEGIN:VEVENT":
            current = {}
        elif line == "END:VEVENT":
            found.append(current)
            current = None
        elif current is not None:
            name, _, value = line.partition(":")
            current[name.split(";")[0]] = value
    return found
