"""pafcal in the user's language: the catalogs complete and made from the
sources; a pseudo-catalog that wraps every phrase, so that no phrase of text,
HTML, iCalendar, --help or the warnings escapes it; ICU's month and weekday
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

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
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
