"""pafcal in the user's language: the catalogs complete and made from the
sources; a pseudo-catalog that wraps every phrase, so that no phrase of text,
HTML, iCalendar, --help, the warnings or the GEDCOM reader's warnings and
errors escapes it; those warnings in German and Polish; ICU's month and weekday
names (asked of ICU through python3-icu, not a table of ours); plural forms;
the language from the environment as gettext reads it, with no locale
installed; CSV and JSON the same in every language; the HTML calendar printed
in German and Polish and the iCalendar file read in French and Swedish."""

import collections
import datetime
import html.parser
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import warnings

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "gedcom"))
import gedzip_files as gz  # noqa: E402
import ics_support as ics  # noqa: E402
import pafcal_support as support  # noqa: E402

try:
    import icu
except ImportError:
    print("skipped: python3-icu is not installed (scripts/test installs it)")
    sys.exit(77)

MSGFMT = shutil.which("msgfmt")
if MSGFMT is None:
    print("skipped: msgfmt is not installed (gettext)")
    sys.exit(77)

SOURCE_DIR = os.environ["CORVANDEL_SOURCE_DIR"]
PO = os.path.join(SOURCE_DIR, "po")
with open(os.path.join(PO, "LINGUAS"), encoding="utf-8") as f:
    LANGUAGES = [line.strip() for line in f if line.strip() and not line.startswith("#")]
EVERY_LIST = "all-birthdays,living-birthdays,all-marriages,living-marriages,all-deaths"
YEAR = ["-y", "2027"]
PSEUDO = "xx"
# What no line for a terminal may hold.
CONTROLS = re.compile(r"[\x00-\x09\x0b-\x1f\x7f-\x9f]")


def run_in(lang, *args, env=None, text=True):
    """pafcal with --lang lang (None: none) and args; fails on a non-zero exit."""
    command = (["--lang", lang] if lang else []) + list(args)
    done = support.run(*command, env=env, text=text)
    if done.returncode != 0:
        raise AssertionError(f"pafcal {command}: exit {done.returncode}: {done.stderr}")
    return done


def environment(**variables):
    """The tests' environment without any language variable, then these."""
    return dict(support.BARE_ENVIRONMENT, **variables)


def icu_symbols(lang):
    return icu.DateFormatSymbols(icu.Locale(lang))


def icu_format(lang, skeleton, date):
    """The date as ICU writes the skeleton's best pattern for the language."""
    locale = icu.Locale(lang + "@calendar=gregorian")
    pattern = icu.DateTimePatternGenerator.createInstance(locale).getBestPattern(skeleton)
    fmt = icu.SimpleDateFormat(pattern, locale)
    fmt.setTimeZone(icu.TimeZone.getGMT())
    moment = datetime.datetime(date.year, date.month, date.day, tzinfo=datetime.timezone.utc)
    return fmt.format(moment.timestamp())


def icu_months(lang):
    return list(icu_symbols(lang).getMonths(icu.DateFormatSymbols.STANDALONE,
                                            icu.DateFormatSymbols.WIDE))


def icu_weekdays(lang, width=icu.DateFormatSymbols.WIDE):
    """Monday first."""
    names = list(icu_symbols(lang).getWeekdays(icu.DateFormatSymbols.STANDALONE, width))[1:]
    return names[1:] + names[:1]


def unwrapped(text):
    """The text with every ⟦...⟧ of the pseudo-catalog taken out, inner first."""
    while True:
        shorter = re.sub(r"⟦[^⟦⟧]*⟧", " ", text)
        if shorter == text:
            return text
        text = shorter


def words(text):
    return set(re.findall(r"[^\W\d_]+", text))


class PageText(html.parser.HTMLParser):
    """The text of a page and its attributes for people (aria-label, title)."""

    def __init__(self, text):
        super().__init__(convert_charrefs=True)
        self.texts, self.lang, self._style = [], None, False
        self.feed(text)

    def handle_starttag(self, tag, attrs):
        attributes = dict(attrs)
        if tag == "html":
            self.lang = attributes.get("lang")
        self._style = tag == "style"
        for name in ("aria-label", "title"):
            if name in attributes:
                self.texts.append(attributes[name])

    def handle_endtag(self, tag):
        self._style = False

    def handle_data(self, data):
        if not self._style:
            self.texts.append(data)


class Catalogs(unittest.TestCase):
    def test_every_catalog_is_complete_and_keeps_the_placeholders(self):
        for lang in LANGUAGES:
            with self.subTest(lang=lang):
                done = subprocess.run([MSGFMT, "--check", "--statistics", "-o", os.devnull,
                                       os.path.join(PO, lang + ".po")],
                                      capture_output=True, text=True)
                self.assertEqual(done.returncode, 0, done.stderr)
                self.assertRegex(done.stderr.strip(), r"^\d+ translated messages\.$")
                done = subprocess.run(["msgcmp", os.path.join(PO, lang + ".po"),
                                       os.path.join(PO, "pafcal.pot")],
                                      capture_output=True, text=True)
                self.assertEqual(done.returncode, 0, done.stderr)

    def test_the_template_is_made_from_the_sources(self):
        with tempfile.TemporaryDirectory() as folder:
            made = os.path.join(folder, "pafcal.pot")
            subprocess.run(["/usr/bin/python3", os.path.join(PO, "make_pot.py"), made],
                           check=True)

            def body(path):
                with open(path, encoding="utf-8") as f:
                    return [l for l in f if not l.startswith('"POT-Creation-Date:')]
            self.assertEqual(body(made), body(os.path.join(PO, "pafcal.pot")),
                             "po/pafcal.pot is older than the sources: "
                             "cmake --build build --target pafcal-pot")

    def test_help_in_every_language_fits_80_columns(self):
        for lang in LANGUAGES:
            with self.subTest(lang=lang):
                text = run_in(lang, "--help").stdout
                self.assertFalse(text.startswith("usage: "), text[:40])
                for line in text.splitlines():
                    self.assertLessEqual(len(line), 80, line)


class PseudoCatalog(unittest.TestCase):
    """Every msgstr is its msgid in ⟦ ⟧, installed beside a copy of pafcal in
    a prefix of its own, so that the copy also shows the catalogs are found
    beside the executable."""

    @classmethod
    def setUpClass(cls):
        cls.scratch = support.Scratch().__enter__()
        prefix = cls.scratch.join("prefix")
        os.makedirs(os.path.join(prefix, "bin"))
        cls.pafcal = os.path.join(prefix, "bin", "pafcal")
        shutil.copy2(support.PAFCAL, cls.pafcal)
        catalog = os.path.join(prefix, "share", "locale", PSEUDO, "LC_MESSAGES")
        os.makedirs(catalog)
        po = cls.scratch.join("pseudo.po")
        with open(os.path.join(PO, "pafcal.pot"), encoding="utf-8") as f:
            template = f.read()
        with open(po, "w", encoding="utf-8") as f:
            f.write(pseudo_catalog(template))
        subprocess.run([MSGFMT, "--check", "-o", os.path.join(catalog, "pafcal.mo"), po],
                       check=True)
        cls.rows = support.csv_rows(run_in(None, "-f", "csv", "-l", EVERY_LIST, *YEAR,
                                           support.SAMPLE).stdout)
        # What may stand outside the brackets: the records' names and date
        # texts, English's built-in month and weekday names, record labels.
        cls.allowed = {"RIN", "MRIN"}
        for row in cls.rows:
            cls.allowed |= words(row["name"]) | words(row["date"])
        for month in range(1, 13):
            cls.allowed |= words(datetime.date(2027, month, 1).strftime("%B %b"))
        for day in range(7):
            cls.allowed |= words(datetime.date(2027, 3, 15 + day).strftime("%A %a"))

    @classmethod
    def tearDownClass(cls):
        cls.scratch.__exit__(None, None, None)

    def pseudo(self, *args):
        done = subprocess.run([self.pafcal, "--lang", PSEUDO, *args], capture_output=True,
                              env=support.ENVIRONMENT, timeout=60)
        return done.returncode, done.stdout.decode("utf-8"), done.stderr.decode("utf-8")

    def expect_all_wrapped(self, text, what):
        left = words(unwrapped(text)) - self.allowed
        self.assertEqual(left, set(), f"{what}: words outside the catalog")
        self.assertNotRegex(text, r"\{[a-z0-9]+\}", f"{what}: a placeholder left unfilled")

    def test_text_lines(self):
        for args in ([*YEAR], ["--upcoming", "60", "--from", "2027-03-15"],
                     ["--upcoming", "1", "--from", "2027-03-15"]):
            with self.subTest(args=args):
                code, out, _ = self.pseudo("-l", EVERY_LIST, *args, support.SAMPLE)
                self.assertEqual(code, 0)
                self.assertIn("⟦", out)
                self.expect_all_wrapped(out, args)
        # A couple's names are composed through the catalog too.
        _, out, _ = self.pseudo("-l", "all-marriages", *YEAR, support.SAMPLE)
        self.assertIn("⟦Peter James WHITCOMBE and Anne-Marie LEFÈVRE⟧", out)

    def test_html_text_and_labels(self):
        for args in ([*YEAR, "--milestones"], [*YEAR], ["--upcoming", "40", "--from", "2027-12-10"]):
            with self.subTest(args=args):
                code, out, _ = self.pseudo("-f", "html", "-l", EVERY_LIST, *args, support.SAMPLE)
                self.assertEqual(code, 0)
                page = PageText(out)
                self.assertEqual(page.lang, PSEUDO)
                self.expect_all_wrapped("\n".join(page.texts), args)

    def test_ics_summaries_descriptions_and_calendar_name(self):
        for args in ([*YEAR], ["--upcoming", "40", "--from", "2027-03-01"], ["--milestones", *YEAR]):
            with self.subTest(args=args):
                code, out, _ = self.pseudo("-f", "ics", "-l", EVERY_LIST, *args, support.SAMPLE)
                self.assertEqual(code, 0)
                data = out.encode("utf-8")
                texts = [ics.unescaped(line.partition(":")[2]) for line in ics.content_lines(data)
                         if line.startswith("X-WR-CALNAME:")]
                for event in ics.events(data):
                    texts += [ics.unescaped(event["SUMMARY"]), ics.unescaped(event["DESCRIPTION"])]
                    self.assertIn(event["CATEGORIES"], {"BIRTHDAY", "ANNIVERSARY", "MEMORIAL"})
                self.assertTrue(all(t.startswith("⟦") for t in texts), texts[:3])
                self.expect_all_wrapped("\n".join(texts), args)

    def test_help_usage_and_warnings(self):
        code, out, _ = self.pseudo("--help")
        self.assertEqual(code, 0)
        options = set()
        # The option column: the options' names and their metavariables.
        for line in run_in(None, "--help").stdout.splitlines():
            for option in re.findall(r"(?<![\w-])--?[a-z][\w-]*(?: [A-Z]+\b)?", line):
                options |= words(option)
        self.assertEqual(words(unwrapped(out)) - options - {"pafcal"}, set())
        code, _, err = self.pseudo("-f", "nope", support.SAMPLE)
        self.assertEqual(code, 2)
        self.assertTrue(err.startswith("pafcal: ⟦unknown format 'nope'⟧\n⟦usage: pafcal "), err)
        code, _, err = self.pseudo("-f", "ics", support.SAMPLE)
        self.assertEqual(code, 0)
        for line in err.splitlines():
            self.assertRegex(line, r"^pafcal: ⟦.*⟧$")
            self.assertNotIn("{", line)

    def test_gedcom_warnings_and_errors(self):
        used = set()
        with support.Scratch() as scratch:
            errors = gedcom_error_files(scratch)
            # What a warning may quote: the files' words, their paths, the sets' names.
            allowed = words(scratch.path) | {"CP", "UTF", "family", "gedcom", "ged"}
            for name, data in gedcom_files():
                text = data.decode("utf-8", "replace")
                allowed |= words(name) | words(text) | words(text.lower())  # UIDs made small
            for path, _ in errors:
                allowed |= words(os.path.basename(path))
            shapes = PhraseShapes(allowed)
            for name, data in gedcom_files():
                with self.subTest(file=name):
                    path = scratch.join(name)
                    with open(path, "wb") as f:
                        f.write(data)
                    code, _, err = self.pseudo("-l", EVERY_LIST, *YEAR, path)
                    self.assertEqual(code, 0, err)
                    for line in err.splitlines():
                        self.assertIsNone(CONTROLS.search(line), line)
                        used.update(shapes.phrases_of(line, self))
            for path, msgid in errors:
                with self.subTest(file=os.path.basename(path)):
                    code, out, err = self.pseudo("-f", "csv", path)
                    self.assertEqual((code, out), (1, ""), err)
                    self.assertEqual(len(err.splitlines()), 1, err)
                    self.assertIn(msgid, shapes.phrases_of(err.rstrip("\n"), self))
        # Each warning of the line, date and tree readers came out but one, as
        # a file's first line is 0 HEAD.
        readers = {f"src/gedcom/{name}"
                   for name in ("line_reader", "line_syntax", "date_reading", "tree_reader")}
        told = {msgid for msgid, _, places in template_entries()
                if places and {os.path.splitext(place)[0] for place in places} <= readers}
        self.assertEqual(told - used, {"level {level} on the first line"})


def pseudo_catalog(template):
    """The template with every msgstr its msgid wrapped in ⟦ ⟧."""
    out = []
    for entry in template.split("\n\n"):
        ids = {"msgid": "", "msgid_plural": ""}
        current, kept = None, []
        for line in entry.split("\n"):
            match = re.match(r'^(msgid|msgid_plural|msgstr\S*) "(.*)"$', line)
            if match:
                current = match.group(1) if match.group(1).startswith("msgid") else None
                if current:
                    ids[current] = match.group(2)
            elif line.startswith('"') and current:
                ids[current] += line[1:-1]
            if current or line.startswith("#"):
                kept.append(line)
        if not any(l.startswith("msgid") for l in kept):
            continue
        if ids["msgid"] == "":
            out.append('msgid ""\nmsgstr ""\n"Content-Type: text/plain; charset=UTF-8\\n"\n'
                       '"Plural-Forms: nplurals=2; plural=(n != 1);\\n"')
            continue
        body = "\n".join(l for l in kept if not l.startswith("#, fuzzy"))

        def wrap(text):
            # A trailing line feed stays outside, so that lines keep their ends.
            end = "\\n" if text.endswith("\\n") else ""
            return '"⟦' + text[:len(text) - len(end)] + "⟧" + end + '"'
        if ids["msgid_plural"]:
            body += "\nmsgstr[0] " + wrap(ids["msgid"]) + "\nmsgstr[1] " + wrap(ids["msgid_plural"])
        else:
            body += "\nmsgstr " + wrap(ids["msgid"])
        out.append(body)
    return "\n\n".join(out) + "\n"


# GEDCOM files that give every warning the GEDCOM reader has, a file for each
# group, so that no kind has more than the ten a run names: (name, bytes).
# Their values quote terminal controls too, which a warning must not pass on.
DATE_PROBLEMS = [
    ("@#DJULIAN@ ABT", "{keyword} without a date"),
    ("BET 1900", "{keyword} without AND"),
    ("1950/", "the date ends too soon"),
    ("1950 1951", 'unexpected "{word}"'),
    ("1950 \x1b[31m", 'unexpected "{word}"'),
    ("@#DROMAN@ 1 JAN 1900", "unknown calendar {calendar}"),
    ("XYZ 1900", 'unknown word "{word}"'),
    ("15 XYZ 1950", 'unknown month "{word}"'),
    ("@#DHEBREW@ 1 JAN 5780", "{month} is not a month of the Hebrew calendar"),
    ("@#DFRENCH R@ 1 JAN 12", "{month} is not a month of the French Republican calendar"),
    ("1 TSH 1950", "{month} is a Hebrew month, but the date is not in that calendar"),
    ("1 VEND 1950", "{month} is a French Republican month, but the date is not in that calendar"),
    ("32 JAN 1900", "day {day} out of range"),
    ("1 JAN 10000", "year {year} out of range"),
    ("@#DJULIAN@ 1 JAN 100 B.C.", "the Gregorian day falls before the year 1"),
    ("@#DHEBREW@ 1 TSH 100 B.C.", "no year {epoch} in the Hebrew calendar"),
    ("@#DFRENCH R@ 1 VEND 3 BC", "no year {epoch} in the French Republican calendar"),
    ("@#DHEBREW@ 1 TSH 5780/81", "no dual year in the Hebrew calendar"),
    ("@#DFRENCH R@ 1 VEND 3/4", "no dual year in the French Republican calendar"),
    ("1701/99", "{years}: the second year is not the next"),
    ("@#DJULIAN@ JAN 1700", "a Julian date without a day"),
    ("@#DHEBREW@ TSH 5780", "a Hebrew date without a day"),
    ("@#DFRENCH R@ VEND 3", "a French Republican date without a day"),
    ("@#DJULIAN@ 1 JAN", "a Julian date without a year"),
    ("@#DHEBREW@ 1 TSH", "a Hebrew date without a year"),
    ("@#DFRENCH R@ 1 VEND", "a French Republican date without a year"),
    ("@#DHEBREW@ 1 ADS 5783", "{date}: no Adar II in a common year"),
    ("@#DJULIAN@ 29 FEB 1701", "{date}: no such day in the Julian calendar"),
    ("@#DHEBREW@ 30 TVT 5780", "{date}: no such day in the Hebrew calendar"),
    ("@#DFRENCH R@ 31 VEND 3", "{date}: no such day in the French Republican calendar"),
    ("@#DHEBREW@ 1 TSH 1", "the Gregorian day falls outside the years 1 to 9999"),
]


def gedcom_files():
    lines = (b"0 HEAD\n1 CHAR KLINGON\n"  # not UTF-8 below, so read as CP1252
             b"0 @I1@ INDI\n1 NAME \x81" + b"x" * 5000 + b" /Roe/\n"
             b"1 NOTE\n3 CONT too deep\n"
             b"bad line\n100 NOTE x\n1NOTE x\n1 " + b"A" * 300_000 + b" x\n"
             b"1 NA@ME x\n1 NAM\xc3\x89 x\n1 \n"
             b"0 @I 2@ INDI\n0 @I2@INDI\n"
             b"0 TRLR\n0 @I9@ INDI\n")
    tree = ("0 HEAD\n1 CHAR UTF-8\n"
            "0 @I1@ INDI\n1 NAME Ann /Roe/\n1 BIRT\n2 DATE 31 APR 1950\n1 _UID not-a-uid\n"
            "0 @I2@ INDI\n1 NAME Bob /Roe/\n1 UID 00112233445566778899AABBCCDDEEFF\n"
            "1 FAMC @F9@\n"
            "0 @I3@ INDI\n1 NAME Cy /Roe/\n1 UID 00112233445566778899AABBCCDDEEFF\n"
            "1 RESN privacy\n1 BIRT\n2 DATE 1 JAN 1950\n"
            "0 @I2@ INDI\n1 NAME Dup /Roe/\n"
            "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 HUSB @I3@\n1 CHIL @I8@\n")  # no trailer
    files = [("lines.ged", lines), ("tree.ged", tree.encode())]
    for first in range(0, len(DATE_PROBLEMS), 10):
        records = "".join(f"0 @I{n}@ INDI\n1 BIRT\n2 DATE {value}\n"
                          for n, (value, _) in enumerate(DATE_PROBLEMS[first:first + 10]))
        files.append((f"dates{first}.ged", f"0 HEAD\n1 CHAR UTF-8\n{records}0 TRLR\n".encode()))
    return files


def gedcom_error_files(scratch):
    """Files that end a run with one error line: (path, the msgid of its reason)."""
    def write(name, data):
        with open(scratch.join(name), "wb") as f:
            f.write(data)
        return scratch.join(name)

    with warnings.catch_warnings():
        warnings.simplefilter("ignore")  # zipfile warns of a name written twice
        twice = gz.write_gdz(scratch.join("two.gdz"), [("gedcom.ged", b"0 HEAD\n0 TRLR\n")] * 2)
    zeros = gz.deflated_zeros(1)
    return [
        (write("notes.txt", b"my family\n0 HEAD\n"), 'not a GEDCOM file (no "0 HEAD" line)'),
        (write("cut.gdz", b"PK\x03\x04" + bytes(100)),
         "zip file cut short (no central directory at its end)"),
        (gz.write_gdz(scratch.join("folder.gdz"), [("family/gedcom.ged", b"0 HEAD\n0 TRLR\n")]),
         'no gedcom.ged at the top of the zip, so it is no GEDZIP (it holds "{member}")'),
        (gz.write_gdz(scratch.join("text.gdz"), [("gedcom.ged", b"hello\n")]),
         'its gedcom.ged is not a GEDCOM file (no "0 HEAD" line)'),
        (twice, "the zip holds {n} member named gedcom.ged, so it is no GEDZIP"),
        (gz.write_member_zip(scratch.join("ratio.gdz"), "gedcom.ged", zeros, size=5 * gz.MIB),
         "gedcom.ged declares {n} byte from {compressed} compressed, more than 1,000 to 1 "
         "(a zip bomb)"),
        (gz.write_member_zip(scratch.join("huge.gdz"), "gedcom.ged", zeros, size=5 << 30),
         "gedcom.ged declares {n} byte, more than the 4 GiB a GEDZIP may inflate to"),
    ]


def template_entries():
    """Each msgid of the template: its English forms and the sources it is in."""
    with open(os.path.join(PO, "pafcal.pot"), encoding="utf-8") as f:
        template = f.read()
    entries = []
    for block in template.split("\n\n"):
        fields, current, places = {}, None, []
        for line in block.split("\n"):
            match = re.match(r'^(msgid|msgid_plural) "(.*)"$', line)
            if match:
                current = match.group(1)
                fields[current] = match.group(2)
            elif line.startswith('"') and current:
                fields[current] += line[1:-1]
            else:
                current = None
                if line.startswith("#: "):
                    places += line[3:].split()
        if fields.get("msgid"):
            forms = [unescaped_po(fields[k]) for k in ("msgid", "msgid_plural") if k in fields]
            entries.append((forms[0], forms, places))
    return entries


def unescaped_po(text):
    return re.sub(r'\\(.)', lambda m: {"n": "\n", "t": "\t"}.get(m[1], m[1]), text)


# A nested phrase stands for its placeholder's value; these take nothing else.
NESTED = "\ue000"
MESSAGE_PLACEHOLDERS = {"warning", "problem", "reason"}


class PhraseShapes:
    """The msgids of the template as patterns, their placeholders as wildcards,
    to tell which phrase each ⟦ ⟧ of the pseudo-catalog's output is. A value
    that is not a phrase of its own may hold only the allowed words (what the
    files hold, their paths), so that no English is passed in as a value."""

    def __init__(self, allowed):
        self.allowed = allowed
        self.patterns = []
        for msgid, forms, _ in template_entries():
            for form in forms:
                parts = re.split(r"(\{[A-Za-z_][A-Za-z0-9_]*\})", form)
                names = [p[1:-1] for p in parts[1::2]]
                regex = "".join(re.escape(p) if i % 2 == 0 else "(.*?)"
                                for i, p in enumerate(parts))
                literal = len(form) - sum(len(name) + 2 for name in names)
                self.patterns.append((literal, msgid, names, re.compile(regex, re.DOTALL)))
        # The phrase with the most words of its own first: "DATE \"{value}\":
        # {problem}" rather than "{place}: {warning}".
        self.patterns.sort(key=lambda pattern: -pattern[0])

    def phrases_of(self, line, test):
        """The msgids a warning or error line is made of; fails the test when
        a part of it is no phrase of the catalog."""
        test.assertTrue(line.startswith("pafcal: ⟦") and line.endswith("⟧"), line)
        group, end = self._group(line, len("pafcal: ⟦"))
        test.assertEqual(end, len(line), line)
        found = []
        self._check(group, line, test, found)
        return found

    def _group(self, text, at):
        """The ⟦ ⟧ group whose text begins at at: its parts (texts and
        groups), and where it ends."""
        parts, start = [], at
        while at < len(text):
            if text[at] == "⟦":
                if at > start:
                    parts.append(text[start:at])
                inner, at = self._group(text, at + 1)
                parts.append(inner)
                start = at
            elif text[at] == "⟧":
                if at > start:
                    parts.append(text[start:at])
                return parts, at + 1
            else:
                at += 1
        raise AssertionError(f"unclosed ⟦ in {text!r}")

    def _check(self, group, line, test, found):
        text = "".join(p if isinstance(p, str) else NESTED for p in group)
        for _, msgid, names, regex in self.patterns:
            match = regex.fullmatch(text)
            if match and all(match[i + 1] == NESTED if name in MESSAGE_PLACEHOLDERS
                             else words(match[i + 1].replace(NESTED, " ")) <= self.allowed
                             for i, name in enumerate(names)):
                found.append(msgid)
                for part in group:
                    if not isinstance(part, str):
                        self._check(part, line, test, found)
                return
        test.fail(f"{text!r} is no phrase of the catalog, in {line!r}")


class GedcomWarnings(unittest.TestCase):
    """The GEDCOM reader's warnings and errors in German and Polish: every line
    translated, what a file quotes kept from driving the terminal, and a
    Polish plural for each of its three forms."""

    def test_every_line_is_translated(self):
        with support.Scratch() as scratch:
            paths = {}
            for name, data in gedcom_files():
                paths[name] = scratch.join(name)
                with open(paths[name], "wb") as f:
                    f.write(data)
            for lang in ("de", "pl"):
                for name, path in paths.items():
                    with self.subTest(lang=lang, file=name):
                        english = run_in(None, "-l", EVERY_LIST, *YEAR, path).stderr
                        translated = run_in(lang, "-l", EVERY_LIST, *YEAR, path).stderr
                        self.assertIsNone(CONTROLS.search(translated.replace("\n", " ")))
                        pairs = list(zip(english.splitlines(), translated.splitlines()))
                        self.assertEqual(len(pairs), len(english.splitlines()), translated)
                        for source, words in pairs:
                            self.assertNotEqual(words, source)
            dates, tree = paths["dates0.ged"], paths["tree.ged"]
            german = run_in("de", *YEAR, dates).stderr
            self.assertIn(f"pafcal: {dates}:8: DATE „BET 1900“: BET ohne AND\n", german)
            self.assertIn(f"pafcal: {dates}:17: DATE „1950 ?[31m“: unerwartetes „?[31m“\n",
                          german)
            polish = run_in("pl", *YEAR, tree).stderr
            self.assertIn("pafcal: F1: trzeci partner (HUSB @I3@) nie jest brany pod uwagę\n",
                          polish)
            self.assertIn(f"pafcal: {tree}:18: INDI @I2@ ma odsyłacz rekordu z wiersza 8; "
                          "odczytany bez niego\n", polish)

    def test_polish_plurals_of_the_zip_errors(self):
        with support.Scratch() as scratch, warnings.catch_warnings():
            warnings.simplefilter("ignore")  # zipfile warns of a name written twice
            for count, form in ((2, "elementy"), (5, "elementów"), (22, "elementy"),
                                (25, "elementów")):
                with self.subTest(count=count):
                    path = gz.write_gdz(scratch.join(f"{count}.gdz"),
                                        [("gedcom.ged", b"0 HEAD\n0 TRLR\n")] * count)
                    done = support.run("--lang", "pl", path)
                    self.assertEqual(done.returncode, 1, done.stderr)
                    self.assertEqual(done.stderr, f"pafcal: {path}: zip zawiera {count} {form} o "
                                                  "nazwie gedcom.ged, więc nie jest to GEDZIP\n")
            zeros = gz.deflated_zeros(1)
            for size, form in ((5 << 30, "bajtów"), ((5 << 30) + 2, "bajty")):
                with self.subTest(size=size):
                    path = gz.write_member_zip(scratch.join("huge.gdz"), "gedcom.ged", zeros,
                                               size=size)
                    done = support.run("--lang", "pl", path)
                    self.assertIn(f": gedcom.ged deklaruje {size} {form}, więcej niż 4 GiB",
                                  done.stderr)


class IcuNames(unittest.TestCase):
    """The sample's text and HTML in every shipped language carry ICU's names."""

    @classmethod
    def setUpClass(cls):
        cls.rows = support.csv_rows(run_in(None, "-f", "csv", "-l", "all-birthdays", *YEAR,
                                           support.SAMPLE).stdout)
        cls.dated = [r for r in cls.rows if r["calendar_day"] == "true"]

    def test_text_month_headings_and_days(self):
        for lang in LANGUAGES:
            with self.subTest(lang=lang):
                lines = run_in(lang, "-l", "all-birthdays", *YEAR, support.SAMPLE).stdout.splitlines()
                months = icu_months(lang)
                headings = [l for l in lines if l in months]
                expected = list(dict.fromkeys(months[int(r["month"]) - 1] for r in self.dated))
                self.assertEqual(headings, expected)
                entries = [l.strip() for l in lines if l.startswith("  ") and l.strip()]
                for row, line in zip(self.dated, entries):
                    day = ics.day_in(row, 2027)
                    self.assertTrue(line.startswith(icu_format(lang, "EEEd", day)), line)

    def test_html_headings_and_weekday_columns(self):
        for lang in LANGUAGES:
            with self.subTest(lang=lang):
                out = run_in(lang, "-f", "html", "-l", "all-birthdays", *YEAR,
                             support.SAMPLE).stdout
                headings = re.findall(r'<h2 id="m2027-\d\d-name">([^<]*)</h2>', out)
                self.assertEqual(headings, [icu_format(lang, "yMMMM", datetime.date(2027, m, 1))
                                            for m in range(1, 13)])
                self.assertIn(f'<html lang="{lang}">', out)
                # The columns begin on the language's first day.
                first = icu.Calendar.createInstance(icu.Locale(lang)).getFirstDayOfWeek()
                names = icu_weekdays(lang)
                start = (first - 2) % 7
                titles = re.findall(r'<th scope="col"><abbr title="([^"]*)">([^<]*)</abbr>', out)[:7]
                self.assertEqual([t for t, _ in titles], names[start:] + names[:start])
                short = icu_weekdays(lang, icu.DateFormatSymbols.ABBREVIATED)
                self.assertEqual([s for _, s in titles], short[start:] + short[:start])
                # --week-start wins over the language.
                out = run_in(lang, "-f", "html", "--week-start", "sunday", *YEAR,
                             support.SAMPLE).stdout
                self.assertEqual(re.search(r'<abbr title="([^"]*)"', out)[1], names[6])

    def test_polish_headings_stand_alone_and_dates_are_genitive(self):
        text = run_in("pl", "-l", "all-birthdays", *YEAR, support.SAMPLE).stdout
        self.assertIn("\nmarzec\n", text)
        self.assertIn(">marzec 2027</h2>", run_in("pl", "-f", "html", *YEAR, support.SAMPLE).stdout)
        upcoming = run_in("pl", "--upcoming", "30", "--from", "2027-03-15", support.SAMPLE).stdout
        self.assertIn("15 marca 2027", upcoming.splitlines()[1])
        html_text = run_in("pl", "-f", "html", "--upcoming", "20", "--from", "2027-03-15",
                           support.SAMPLE).stdout
        self.assertIn("15 marca 2027 – 3 kwietnia 2027", html_text)


def ages_database(folder):
    """Births, weddings and deaths on 15 March 2027 minus each count of years,
    and births on 15 March 2027 plus each count of days."""
    lines, rin = [], 1
    for n in COUNTS:
        lines.append(f"indi | {rin} | Y{n} | Born | 15 Mar {2027 - n} | 15 Mar {2027 - n}")
        lines.append(f"indi | {rin + 1} | W{n} | Wed | 1 Jan 1900 |")
        lines.append(f"marr | {n + 1} | {rin + 1} | {rin + 1} | 15 Mar {2027 - n}")
        rin += 2
    for n in COUNTS:
        day = datetime.date(2027, 3, 15) + datetime.timedelta(days=n)
        lines.append(f"indi | {rin} | D{n} | Soon | {day.day} {day.strftime('%b')} 1990 |")
        rin += 1
    return support.make_database("\n".join(lines) + "\n", folder)


COUNTS = (0, 1, 2, 5, 12, 22, 25, 101)
# Each language's words for a count of years and of days, and for a death
# some years ago.
PLURALS = {
    None: {"turns": {0: "born", 1: "turns 1", 2: "turns 2", 5: "turns 5", 12: "turns 12",
                     22: "turns 22", 25: "turns 25", 101: "turns 101"},
           "married": {0: "married", 1: "1 year married", 2: "2 years married",
                       22: "22 years married", 101: "101 years married"},
           "days": {0: "today", 1: "tomorrow", 2: "in 2 days", 5: "in 5 days", 12: "in 12 days",
                    22: "in 22 days", 25: "in 25 days", 101: "in 101 days"},
           "died": {1: "died 2026, 1 year ago", 2: "died 2025, 2 years ago",
                    101: "died 1926, 101 years ago"}},
    "pl": {"turns": {0: "narodziny", 1: "kończy 1 rok", 2: "kończy 2 lata", 5: "kończy 5 lat",
                     12: "kończy 12 lat", 22: "kończy 22 lata", 25: "kończy 25 lat",
                     101: "kończy 101 lat"},
           "married": {0: "ślub", 1: "1 rok małżeństwa", 2: "2 lata małżeństwa",
                       5: "5 lat małżeństwa", 12: "12 lat małżeństwa", 22: "22 lata małżeństwa",
                       25: "25 lat małżeństwa", 101: "101 lat małżeństwa"},
           "days": {0: "dziś", 1: "jutro", 2: "za 2 dni", 5: "za 5 dni", 12: "za 12 dni",
                    22: "za 22 dni", 25: "za 25 dni", 101: "za 101 dni"},
           "died": {1: "zm. 2026, 1 rok temu", 2: "zm. 2025, 2 lata temu",
                    5: "zm. 2022, 5 lat temu", 12: "zm. 2015, 12 lat temu",
                    22: "zm. 2005, 22 lata temu", 25: "zm. 2002, 25 lat temu",
                    101: "zm. 1926, 101 lat temu"}},
    "fr": {"turns": {0: "naissance", 1: "a 1 an", 2: "fête ses 2 ans", 5: "fête ses 5 ans",
                     12: "fête ses 12 ans", 22: "fête ses 22 ans", 25: "fête ses 25 ans",
                     101: "fête ses 101 ans"},
           "married": {0: "mariage", 1: "1 an de mariage", 2: "2 ans de mariage",
                       25: "25 ans de mariage"},
           "days": {0: "aujourd’hui", 1: "demain", 2: "dans 2 jours", 5: "dans 5 jours",
                    12: "dans 12 jours", 22: "dans 22 jours", 25: "dans 25 jours",
                    101: "dans 101 jours"},
           "died": {1: "décès : 2026, il y a 1 an", 2: "décès : 2025, il y a 2 ans",
                    22: "décès : 2005, il y a 22 ans"}},
}


class Plurals(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = support.Scratch().__enter__()
        cls.folder = ages_database(cls.scratch.join("ages"))

    @classmethod
    def tearDownClass(cls):
        cls.scratch.__exit__(None, None, None)

    def lines_of(self, lang, *args):
        return run_in(lang, *args, self.folder).stdout.splitlines()

    def test_years_and_days_in_each_language(self):
        for lang, table in PLURALS.items():
            with self.subTest(lang=lang):
                year_lines = self.lines_of(lang, "-l", "all-birthdays,all-marriages,all-deaths",
                                           *YEAR)
                for kind, prefix in (("turns", "Y"), ("married", "W"), ("died", "Y")):
                    for n, words_for_n in table[kind].items():
                        name = f"{prefix}{n} " + {"Y": "BORN", "W": "WED"}[prefix]
                        found = [l for l in year_lines if name + " " in l + " "
                                 and l.rstrip().endswith(words_for_n)]
                        self.assertTrue(found, f"{kind} {n}: {words_for_n!r}")
                days = self.lines_of(lang, "-l", "all-birthdays", "--upcoming", "102", "--from",
                                     "2027-03-15")
                for n, when in table["days"].items():
                    line = next(l for l in days if f"D{n} SOON" in l)
                    self.assertTrue(line.startswith(when + " "), (n, line))


class Environment(unittest.TestCase):
    FORMATS = ("text", "csv", "json", "ics", "html")

    def outputs(self, env, *args):
        return {f: run_in(None, "-f", f, "-l", EVERY_LIST, *YEAR, *args, support.SAMPLE,
                          env=env, text=False).stdout for f in self.FORMATS}

    def test_lang_without_the_locale_installed_agrees_with_the_option(self):
        from_variable = self.outputs(environment(LANG="de_DE.UTF-8"))
        self.assertIn("Alle Geburtstage".encode(), from_variable["text"])
        by_option = {f: run_in("de", "-f", f, "-l", EVERY_LIST, *YEAR, support.SAMPLE,
                               env=environment(), text=False).stdout for f in self.FORMATS}
        self.assertEqual(from_variable, by_option)
        # LC_ALL before LC_MESSAGES before LANG; LANGUAGE before them all.
        self.assertEqual(self.outputs(environment(LC_MESSAGES="fr_FR.UTF-8", LANG="de_DE"))["text"],
                         self.outputs(environment(LANGUAGE="ja:fr", LANG="de_DE.UTF-8"))["text"])

    def test_c_and_posix_give_todays_english_bytes(self):
        english = self.outputs(support.ENVIRONMENT)
        self.assertIn(b"All birthdays", english["text"])
        for variables in ({}, {"LANG": "C"}, {"LC_ALL": "POSIX", "LANG": "de_DE.UTF-8"},
                          {"LANGUAGE": "de", "LC_ALL": "C"}, {"LANGUAGE": "de"},
                          {"LANG": "en_GB.UTF-8"}):
            with self.subTest(variables=variables):
                self.assertEqual(self.outputs(environment(**variables)), english)
        self.assertEqual(run_in("C", "--help").stdout, run_in(None, "--help").stdout)

    def test_csv_and_json_are_the_same_in_every_language(self):
        english = self.outputs(support.ENVIRONMENT)
        english_title = json.loads(english["json"])["title"]
        for lang in LANGUAGES:
            with self.subTest(lang=lang):
                out = {f: run_in(lang, "-f", f, "-l", EVERY_LIST, *YEAR, support.SAMPLE,
                                 text=False).stdout for f in ("csv", "json")}
                self.assertEqual(out["csv"], english["csv"])
                title = json.loads(out["json"])["title"]
                self.assertNotEqual(title, english_title)
                self.assertEqual(out["json"], english["json"].replace(
                    json.dumps(english_title, ensure_ascii=False).encode(),
                    json.dumps(title, ensure_ascii=False).encode()))

    def test_a_language_asked_for_but_not_shipped(self):
        done = support.run("--lang", "ja", *YEAR, support.SAMPLE)
        self.assertEqual(done.returncode, 0)
        self.assertIn("\n3月\n", done.stdout)
        self.assertIn("Birthdays only for those living", done.stdout)
        self.assertEqual(done.stderr.count("no translation for 'ja'"), 1)
        quiet = support.run("-q", "--lang", "ja", *YEAR, support.SAMPLE)
        self.assertEqual(quiet.stderr, "")
        done = support.run("--lang", "xx", *YEAR, support.SAMPLE)
        self.assertEqual(done.stdout, run_in(None, *YEAR, support.SAMPLE).stdout)
        self.assertIn("unknown language 'xx': English", done.stderr)
        for bad in ("../de", "de_DE_x", ""):
            self.assertEqual(support.run("--lang", bad, support.SAMPLE).returncode, 2, bad)


class PrintedCalendars(unittest.TestCase):
    def test_german_and_polish_print_a_month_a_page_and_tidy_finds_no_errors(self):
        from html_calendar import (CHROMIUM, PAPERS, PDFINFO, PDFTOTEXT, CalendarPage,
                                   page_texts, squeezed)
        if not (CHROMIUM and PDFINFO and PDFTOTEXT):
            self.skipTest("chromium or poppler is not installed")
        from html_print_test import Printed
        printed = Printed("print_on_both_papers")
        tidy = shutil.which("tidy")
        lists = "all-birthdays,all-marriages"
        for lang in ("de", "pl"):
            with self.subTest(lang=lang), support.Scratch() as scratch:
                out = run_in(lang, "-f", "html", "-l", lists, *YEAR, support.SAMPLE).stdout
                page = CalendarPage(out)
                self.assertEqual(len(page.months), 12)
                self.assertFalse([e for e in page.entries if e.spilled])
                texts = printed.print_on_both_papers(out, 12, scratch)
                for paper, pages in texts.items():
                    for month, text in zip(page.months, pages):
                        on_page = squeezed(text)
                        self.assertIn(squeezed(month.heading), on_page, paper)
                        for entry in month.entries:
                            self.assertIn(squeezed(entry.name + entry.age), on_page,
                                          f"{paper}: {entry}")
                if tidy:
                    path = scratch.join("calendar.html")
                    with open(path, "w", encoding="utf-8") as f:
                        f.write(out)
                    done = subprocess.run([tidy, "-q", "-e", "-utf8", path], capture_output=True,
                                          text=True)
                    self.assertEqual((done.returncode, done.stderr), (0, ""))


class CalendarClients(unittest.TestCase):
    """French and Swedish events read by python3-icalendar and khal with
    their summaries whole (libical reads them in ics_language_test.cpp)."""

    SUMMARIES = {
        "fr": ("James Arthur WHITCOMBE, naissance : 1927",
               "Peter James WHITCOMBE et Anne-Marie LEFÈVRE, mariage : 1980"),
        "sv": ("James Arthur WHITCOMBE, född 1927",
               "Peter James WHITCOMBE och Anne-Marie LEFÈVRE, gifte sig 1980"),
    }

    def test_summaries_read_whole(self):
        try:
            import icalendar
        except ImportError:
            self.skipTest("python3-icalendar is not installed")
        for lang, expected in self.SUMMARIES.items():
            with self.subTest(lang=lang):
                data = run_in(lang, "-f", "ics", "-l", "all-birthdays,all-marriages", *YEAR,
                              support.SAMPLE, text=False).stdout
                summaries = {str(e["SUMMARY"]) for e in
                             icalendar.Calendar.from_ical(data).walk("VEVENT")}
                for summary in expected:
                    self.assertIn(summary, summaries)
                written = {ics.unescaped(e["SUMMARY"]) for e in ics.events(data)}
                self.assertEqual(summaries, written)
                self.check_khal(lang, data, written)

    def check_khal(self, lang, data, summaries):
        if shutil.which("khal") is None:
            return
        from khal_test import Khal
        with support.Scratch() as scratch:
            khal = Khal(scratch.join("home"))
            khal.import_file("family", data)
            listed = khal.listed("family", datetime.date(2027, 1, 1), datetime.date(2027, 12, 31))
            titles = {title for _, title in listed}
            self.assertTrue(titles, lang)
            self.assertLessEqual(titles, summaries)
            self.assertIn(self.SUMMARIES[lang][1], titles)


if __name__ == "__main__":
    support.main()
