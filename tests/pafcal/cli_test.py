"""pafcal as a user meets it: the fields read back whole by Python's csv and
json modules, hostile names in every format, the warnings, the errors that
leave nothing behind, and the command line."""

import json
import os
import stat
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pafcal_support as support  # noqa: E402

FIELDS = ["list", "month", "day", "year", "date", "qualifier", "rin", "mrin", "name",
          "spouse1_rin", "spouse2_rin", "age", "approximate", "on", "calendar_day"]

# The display names of tests/fixtures/hostile_names.txt, as the calendar
# formats write them: control bytes blank, the surname in capitals.
HOSTILE_NAMES = {
    1: "<script> &AMP;<B>X</B>",
    2: "\"Peggy\" O'Neil ROE,;\\",
    3: "Ann Marie Bo B LEE   \u2302",
    4: "Ed <&\"'EIGHTEEN,;\\ 12",
    5: "No DAY",
}
DAYLESS_WARNING = "pafcal: RIN 5: 31 Apr 1950 has no day in the calendar"
HOSTILE_SUMMARY = "pafcal: 5 individuals and 1 marriage read; none left out\n"


def folder_listing(folder):
    return sorted(os.listdir(folder))


def hostile_database(scratch):
    return support.make_database(support.fixture_text("hostile_names.txt"), scratch.join("db"))


class Readers(unittest.TestCase):
    """Python's csv and json modules read back every field."""

    def test_csv_and_json_give_the_same_fields_back(self):
        with support.Scratch() as scratch:
            folder = hostile_database(scratch)
            args = ["-l", "all-birthdays,all-marriages", "--year", "2026", folder]
            table = support.run("-f", "csv", *args)
            document = support.run("-f", "json", *args)
            self.assertEqual((table.returncode, document.returncode), (0, 0))
            self.assertTrue(table.stdout.startswith(",".join(FIELDS) + "\r\n"))
            self.assertNotIn("\n", table.stdout.replace("\r\n", ""), "every line ends in CRLF")
            rows = support.csv_rows(table.stdout)
            entries = json.loads(document.stdout)["entries"]
            self.assertEqual(len(rows), 6)
            self.assertEqual(len(entries), len(rows))
            for row, entry in zip(rows, entries):
                with self.subTest(row=row):
                    self.assertEqual(list(entry), FIELDS)
                    for field in FIELDS:
                        value = entry[field]
                        as_text = ("" if value is None else str(value).lower()
                                   if isinstance(value, bool) else str(value))
                        self.assertEqual(row[field], as_text, field)
            for entry in entries[:5]:
                self.assertEqual(entry["name"], HOSTILE_NAMES[entry["rin"]])
            marriage = entries[5]
            self.assertEqual(marriage["name"], HOSTILE_NAMES[1] + " and " + HOSTILE_NAMES[2])
            self.assertEqual((marriage["rin"], marriage["mrin"], marriage["spouse1_rin"],
                              marriage["spouse2_rin"], marriage["age"]), (None, 1, 1, 2, 51))
            self.assertEqual(entries[0]["approximate"], False)
            self.assertEqual(entries[4]["calendar_day"], False)

    def test_json_heading_and_reproducible_stamp(self):
        first = support.run("-f", "json", "--title", "Family & friends", support.SAMPLE)
        second = support.run("-f", "json", "--title", "Family & friends", support.SAMPLE)
        self.assertEqual(first.stdout, second.stdout)
        document = json.loads(first.stdout)
        self.assertEqual(document["title"], "Family & friends")
        self.assertEqual(document["lists"], ["living-birthdays", "living-marriages"])
        self.assertEqual(document["generated"], "2027-01-01T00:00:00Z")
        self.assertIsInstance(document["year"], int)


class HostileNames(unittest.TestCase):
    def test_every_format_writes_each_name_whole(self):
        with support.Scratch() as scratch:
            folder = hostile_database(scratch)
            for form in ["text", "csv", "json"]:
                with self.subTest(format=form):
                    result = support.run("-f", form, "-l", "1", "--year", "2026", folder)
                    self.assertEqual(result.returncode, 0, result.stderr)
                    out = result.stdout
                    for byte in range(32):
                        if chr(byte) not in "\n\r":
                            self.assertNotIn(chr(byte), out, f"byte {byte} in the output")
                    if form == "text":
                        for name in HOSTILE_NAMES.values():
                            self.assertIn(name, out)
                    elif form == "csv":
                        names = [row["name"] for row in support.csv_rows(out)]
                        self.assertEqual(names, [HOSTILE_NAMES[n] for n in (1, 2, 3, 4, 5)])
                    else:
                        names = [e["name"] for e in json.loads(out)["entries"]]
                        self.assertEqual(names, [HOSTILE_NAMES[n] for n in (1, 2, 3, 4, 5)])

    def test_an_entry_with_no_calendar_day_is_named_and_stays(self):
        with support.Scratch() as scratch:
            folder = hostile_database(scratch)
            for form in ["text", "csv", "json"]:
                with self.subTest(format=form):
                    result = support.run("-f", form, "-l", "1", "--year", "2026", folder)
                    self.assertEqual(result.stderr, DAYLESS_WARNING + "\n" + HOSTILE_SUMMARY)
                    self.assertIn("No DAY", result.stdout)
            upcoming = support.run("--upcoming", "366", "--from", "2026-01-01", "-l", "1", folder)
            self.assertEqual(upcoming.stderr, DAYLESS_WARNING + "; left out\n" + HOSTILE_SUMMARY)
            self.assertNotIn("No DAY", upcoming.stdout)

    def test_many_warnings_of_a_kind_are_counted_and_summed_up(self):
        # 40 dates with no day in the calendar, 30 with no day at all, 5 marriages ended.
        lines = [f"indi | {n} | Apr | Person | 31 Apr {1900 + n}" for n in range(1, 41)]
        lines += [f"indi | {n} | Aug | Person | Aug {1900 + n}" for n in range(41, 71)]
        lines += [f"marr | {n} | {n} | {n + 1} | 1 May 1990 | Y" for n in range(1, 6)]
        with support.Scratch() as scratch:
            folder = support.make_database("\n".join(lines) + "\n", scratch.join("db"))
            args = ("-l", "1,4", "--year", "2026", folder)
            result = support.run(*args)
            self.assertEqual(result.returncode, 0)
            warnings = result.stderr.splitlines()
            self.assertEqual(len(warnings), 12, result.stderr)
            self.assertTrue(all(w.endswith("has no day in the calendar") for w in warnings[:10]))
            self.assertEqual(warnings[10], "pafcal: and 30 more dates with no day in the calendar")
            self.assertEqual(warnings[11], "pafcal: 70 individuals and 5 marriages read; "
                                           "left out: 30 dates without a day, 5 ended marriages")
            self.assertEqual(support.run("-q", *args).stderr, "")

    def test_quiet_keeps_warnings_off_but_not_errors(self):
        with support.Scratch() as scratch:
            folder = hostile_database(scratch)
            os.remove(os.path.join(folder, "MARR2.DAT"))
            # Nothing in the days and nothing to warn of: a cron job mails nothing.
            quiet = support.run("-q", "--upcoming", "7", "--from", "2026-06-01", folder)
            self.assertEqual((quiet.returncode, quiet.stdout, quiet.stderr), (0, "", ""))
            self.assertIn("No DAY", support.run("--quiet", "-l", "1", folder).stdout)
            failed = support.run("-q", os.path.join(folder, "missing"))
            self.assertEqual(failed.returncode, 1)
            self.assertEqual(len(failed.stderr.splitlines()), 1)


class Failures(unittest.TestCase):
    """Each failure exits 1 with one line that names the file, and leaves an
    earlier output file as it was and no temporary file."""

    def expect_failure(self, folder, words, user=None, output_folder=None, args=()):
        output_folder = output_folder or os.path.dirname(folder)
        earlier = os.path.join(output_folder, "calendar.csv")
        with open(earlier, "w") as f:
            f.write("earlier\n")
        os.chmod(earlier, 0o666)
        before = folder_listing(output_folder)
        result = support.run("-f", "csv", "-o", earlier, *args, folder, user=user)
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertEqual(result.stdout, "")
        lines = result.stderr.splitlines()
        self.assertEqual(len(lines), 1, result.stderr)
        self.assertTrue(lines[0].startswith("pafcal: "), lines[0])
        for word in words:
            self.assertIn(word, lines[0])
        with open(earlier) as f:
            self.assertEqual(f.read(), "earlier\n")
        self.assertEqual(folder_listing(output_folder), before)

    def test_database_that_cannot_be_read(self):
        cases = [
            ("missing INDIV2.DAT", lambda db: os.remove(os.path.join(db, "INDIV2.DAT")),
             ["no PAF database in", "INDIV2.DAT"]),
            ("a directory as INDIV2.DAT", lambda db: (os.remove(os.path.join(db, "INDIV2.DAT")),
                                                       os.mkdir(os.path.join(db, "INDIV2.DAT"))),
             ["INDIV2.DAT", "directory"]),
            ("a FIFO as INDIV2.DAT", lambda db: (os.remove(os.path.join(db, "INDIV2.DAT")),
                                                  os.mkfifo(os.path.join(db, "INDIV2.DAT"))),
             ["INDIV2.DAT", "not a regular file"]),
            ("a FIFO as MARR2.DAT", lambda db: (os.remove(os.path.join(db, "MARR2.DAT")),
                                                 os.mkfifo(os.path.join(db, "MARR2.DAT"))),
             ["MARR2.DAT", "not a regular file"]),
            ("a directory as name2.dat", lambda db: (os.remove(os.path.join(db, "NAME2.DAT")),
                                                      os.mkdir(os.path.join(db, "name2.dat"))),
             ["name2.dat", "directory"]),
            ("no folder", lambda db: subprocess.run(["rm", "-rf", db], check=True),
             ["db", "No such file or directory"]),
        ]
        for what, spoil, words in cases:
            with self.subTest(what), support.Scratch() as scratch:
                db = support.make_database(support.fixture_text("calendar.txt"), scratch.join("db"))
                spoil(db)
                self.expect_failure(db, words)

    def test_header_counts_the_lists_cannot_hold(self):
        cases = [("INDIV2.DAT", 16384, "1", "more than the 16383 records a list can hold"),
                 ("MARR2.DAT", -1, "3", "below 0")]
        for file, count, kind, words in cases:
            with self.subTest(file=file, count=count), support.Scratch() as scratch:
                text = support.fixture_text("calendar.txt") + f"count | {file} | {count}\n"
                db = support.make_database(text, scratch.join("db"))
                self.expect_failure(db, [file, str(count), words], args=("-l", kind))
                # The other kind of list does not read that count.
                other = support.run("-l", "3" if kind == "1" else "1", db)
                self.assertEqual(other.returncode, 0, other.stderr)

    def test_refused_permissions_as_an_unprivileged_user(self):
        nobody = support.as_nobody()
        if nobody is None:
            self.skipTest("needs root to run as an unprivileged user")
        with support.Scratch() as scratch:
            db = support.make_database(support.fixture_text("calendar.txt"), scratch.join("db"))
            os.chmod(os.path.join(db, "INDIV2.DAT"), 0)
            self.expect_failure(db, ["INDIV2.DAT", "Permission denied"], user=nobody)
        with support.Scratch() as scratch:
            db = support.make_database(support.fixture_text("calendar.txt"), scratch.join("db"))
            locked = scratch.join("locked")
            os.mkdir(locked)
            self.expect_failure(db, ["calendar.csv", "cannot write in", "Permission denied"],
                                user=nobody, output_folder=locked)
            os.chmod(locked, 0o555)
            self.expect_failure(db, ["calendar.csv", "Permission denied"], user=nobody,
                                output_folder=locked)

    def test_output_that_cannot_be_written(self):
        for target, words in [("/dev/full", ["/dev/full", "No space left"]),
                              (os.path.dirname(support.SAMPLE), ["is a directory"])]:
            with self.subTest(target=target):
                result = support.run("-o", target, support.SAMPLE)
                self.assertEqual(result.returncode, 1)
                self.assertEqual(len(result.stderr.splitlines()), 1, result.stderr)
                for word in words:
                    self.assertIn(word, result.stderr)


class Output(unittest.TestCase):
    def test_a_file_is_replaced_whole_keeping_its_mode_and_link(self):
        with support.Scratch() as scratch:
            old = scratch.join("old.csv")
            with open(old, "w") as f:
                f.write("earlier\n")
            os.chmod(old, 0o640)
            link = scratch.join("link.csv")
            os.symlink("old.csv", link)
            self.assertEqual(support.run("-f", "csv", "-o", link, support.SAMPLE).returncode, 0)
            self.assertTrue(os.path.islink(link))
            self.assertEqual(stat.S_IMODE(os.stat(old).st_mode), 0o640)
            with open(old, newline="") as f:
                self.assertTrue(f.read().startswith("list,month,day"))
            umask = os.umask(0o027)
            try:
                fresh = scratch.join("fresh.json")
                self.assertEqual(support.run("-f", "json", "-o", fresh, support.SAMPLE).returncode,
                                 0)
            finally:
                os.umask(umask)
            self.assertEqual(stat.S_IMODE(os.stat(fresh).st_mode), 0o640)
            self.assertEqual(sorted(os.listdir(scratch.path)), ["fresh.json", "link.csv", "old.csv"])

    def test_a_device_is_written_as_it_stands(self):
        result = support.run("-o", "/dev/null", support.SAMPLE)
        self.assertEqual((result.returncode, result.stdout), (0, ""))

    def test_missing_marriages_and_names_read_as_empty_with_a_warning(self):
        with support.Scratch() as scratch:
            db = support.make_database(support.fixture_text("calendar.txt"), scratch.join("db"))
            os.remove(os.path.join(db, "MARR2.DAT"))
            os.remove(os.path.join(db, "NAME2.DAT"))
            result = support.run("-f", "json", "-l", "1,3", "--year", "2026", db)
            self.assertEqual(result.returncode, 0, result.stderr)
            warnings = [w for w in result.stderr.splitlines() if "no day" not in w]
            self.assertEqual(warnings, [f"pafcal: no MARR2.DAT in {db}: read as no marriages",
                                        f"pafcal: no NAME2.DAT in {db}: every name reads as empty",
                                        "pafcal: 17 individuals and 0 marriages read; none left out"])
            entries = json.loads(result.stdout)["entries"]
            self.assertTrue(entries)
            self.assertTrue(all(e["list"] == "all-birthdays" and
                                e["name"] == f"(no name, RIN {e['rin']})" for e in entries))
            self.assertEqual(sorted(os.listdir(db)), ["INDIV2.DAT"], "nothing was created")

    def test_names_are_found_without_regard_to_case(self):
        with support.Scratch() as scratch:
            db = support.make_database(support.fixture_text("calendar.txt"), scratch.join("db"))
            for name in ["INDIV2.DAT", "MARR2.DAT", "NAME2.DAT"]:
                os.rename(os.path.join(db, name), os.path.join(db, name.lower()))
            result = support.run("-f", "csv", "-l", "1,3", "--year", "2026", db)
            self.assertEqual(result.returncode, 0)
            self.assertIn("Hans MÜLLER and Marie LEFÈVRE", result.stdout)


class CommandLine(unittest.TestCase):
    def test_help_and_version(self):
        for argument, words in [("--help", "usage: pafcal"), ("--version", "pafcal ")]:
            with self.subTest(argument=argument):
                result = support.run(argument)
                self.assertEqual(result.returncode, 0)
                self.assertTrue(result.stdout.startswith(words))
                self.assertEqual(result.stderr, "")
                self.assertLessEqual(max(len(line) for line in result.stdout.splitlines()), 80)

    def test_bad_command_lines_give_the_usage(self):
        cases = [[], ["-x", "db"], ["--format", "xml", "db"], ["-f"], ["--year", "abc", "db"],
                 ["--year", "0", "db"], ["--upcoming", "0", "db"], ["--upcoming", "367", "db"],
                 ["--upcoming", "7", "--from", "2026-02-30", "db"], ["--from", "2026-01-01", "db"],
                 ["--upcoming", "7", "--year", "2026", "db"], ["db", "other"], ["-l", "6", "db"],
                 ["-l", "", "db"], ["--feb29", "feb29", "db"], ["--week-start", "friday", "db"],
                 ["--milestones=yes", "db"], ["--quiet=1", "db"]]
        for args in cases:
            with self.subTest(args=args):
                result = support.run(*args)
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertEqual(result.stdout, "")
                self.assertIn("usage: pafcal", result.stderr)
                self.assertTrue(result.stderr.startswith("pafcal: "), result.stderr)

    def test_a_source_date_epoch_that_is_no_time_is_refused(self):
        for value in ["", "soon", "-1", "1e9", "253402300800"]:
            with self.subTest(value=value):
                result = support.run("-f", "json", support.SAMPLE,
                                     env=dict(support.ENVIRONMENT, SOURCE_DATE_EPOCH=value))
                self.assertEqual((result.returncode, result.stdout), (2, ""))
                self.assertIn("SOURCE_DATE_EPOCH", result.stderr)
        last = support.run("-f", "json", support.SAMPLE,
                           env=dict(support.ENVIRONMENT, SOURCE_DATE_EPOCH="253402300799"))
        self.assertIn('"generated": "9999-12-31T23:59:59Z"', last.stdout)

    def test_a_title_that_is_not_utf8_is_refused(self):
        result = subprocess.run([support.PAFCAL, "--title", b"\xff\xfe", support.SAMPLE],
                                capture_output=True, env=support.ENVIRONMENT, timeout=60)
        self.assertEqual(result.returncode, 2)


if __name__ == "__main__":
    support.main()
