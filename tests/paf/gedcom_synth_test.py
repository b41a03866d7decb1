"""paftool gedcom-synth read back by a GEDCOM line parser of the test's own:
the same bytes for the same arguments, a pedigree whose every pointer
resolves, the shares of date forms, deaths, private records, divorces and
remarriages within stated bounds, the padded copy and the UTF-16 and ANSEL
copies holding the same tree, and the command line's errors."""

import collections
import datetime
import os
import re
import subprocess
import sys
import tempfile
import unicodedata
import unittest
import zipfile

from convertdate import french_republican, gregorian, hebrew, julian

PAFTOOL = os.environ.get("CORVANDEL_PAFTOOL", "paftool")
GEDZIP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "bench", "gedzip.py")
INDIVIDUALS = 20_000
SEED = 7
PAD = 10

MONTHS = ["JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"]
HEBREW_MONTHS = {"NSN": 1, "IYR": 2, "SVN": 3, "TMZ": 4, "AAV": 5, "ELL": 6, "TSH": 7, "CSH": 8,
                 "KSL": 9, "TVT": 10, "SHV": 11, "ADR": 12, "ADS": 13}
FRENCH_MONTHS = ["VEND", "BRUM", "FRIM", "NIVO", "PLUV", "VENT", "GERM", "FLOR", "PRAI", "MESS",
                 "THER", "FRUC", "COMP"]
EVENT_TAGS = {"BIRT", "CHR", "BAPM", "DEAT", "BURI", "CREM", "MARR", "DIV", "ENGA", "RESI",
              "EVEN", "_MILT"}
LINE = re.compile(r"^(\d+) (?:(@[^@]+@) )?([A-Za-z0-9_]+)(?: (.*))?$")
POINTER = re.compile(r"^@[^@#][^@]*@$")
# The record each pointer tag must point to.
POINTER_TARGETS = {"FAMC": "FAM", "FAMS": "FAM", "HUSB": "INDI", "WIFE": "INDI", "CHIL": "INDI",
                   "NOTE": "NOTE", "SOUR": "SOUR", "REPO": "REPO", "SUBM": "SUBM"}


class Record:
    def __init__(self, xref, tag, value, number):
        self.xref, self.tag, self.value, self.number = xref, tag, value, number
        self.lines = []  # (level, tag, value) below the level-0 line

    def top(self, tag):
        """The level-1 structures with the tag, each a list of its lines."""
        found, current = [], None
        for line in self.lines:
            if line[0] == 1:
                current = [line] if line[1] == tag else None
                if current is not None:
                    found.append(current)
            elif current is not None:
                current.append(line)
        return found

    def values(self, level, tag):
        return [v for lv, t, v in self.lines if lv == level and t == tag]


def parse(text, test):
    """The records of a GEDCOM text; every line must parse and step down by at
    most one level."""
    records, previous = [], -1
    for number, raw in enumerate(text.split("\n"), 1):
        if raw == "":
            continue
        match = LINE.match(raw)
        test.assertIsNotNone(match, f"line {number} does not parse: {raw!r}")
        level, xref, tag, value = int(match[1]), match[2], match[3], match[4] or ""
        test.assertLessEqual(level, previous + 1, f"line {number} jumps a level: {raw!r}")
        previous = level
        if level == 0:
            records.append(Record(xref, tag, value, number))
        else:
            records[-1].lines.append((level, tag, value))
    return records


def generate(path, *options, individuals=INDIVIDUALS, seed=SEED):
    subprocess.run([PAFTOOL, "gedcom-synth", "--individuals", str(individuals), "--seed", str(seed),
                    *options, path], check=True, stdout=subprocess.DEVNULL)
    with open(path, "rb") as f:
        return f.read()


def date_form(value):
    """The form of a DATE value, as a reader tells them apart."""
    v = value.strip().upper()
    year = r"(\d{1,5})(?:([/-])(\d{1,4}))?"
    month = "(" + "|".join(MONTHS) + ")"
    for prefix, form in (("@#DJULIAN@ ", "julian"), ("@#DHEBREW@ ", "hebrew"), ("@#DFRENCH R@ ", "french")):
        if v.startswith(prefix):
            return form
    for pattern, form in ((r"^BET .+ AND .+$", "between"), (r"^FROM .+ TO .+$", "from_to"),
                          (r"^FROM ", "from"), (r"^TO ", "to"), (r"^ABT ", "about"), (r"^EST ", "estimated"),
                          (r"^CAL ", "calculated"), (r"^BEF ", "before"), (r"^AFT ", "after"),
                          (r"^INT .+ \(.+\)$", "interpreted"), (r"^\(.+\)$", "phrase"),
                          (rf"^\d{{1,2}} {month}$", "no_year")):
        if re.match(pattern, v):
            return form
    if not re.search(r"\d", v):
        return "text"  # a status word: quietly no date
    match = re.match(rf"^(?:(\d{{1,2}}) )?(?:{month} )?{year}$", v)
    if not match:
        return "no_date"
    day, mon, first, mark, second = match.groups()
    first = int(first)
    if first > 9999 or (day is not None and mon is None):
        return "no_date"
    dual = second is not None
    if dual and not dual_is_next(first, mark, second):
        return "no_date"
    counted = first + 1 if dual else first
    if day is not None:
        if not 1 <= int(day) <= 31:
            return "no_date"
        try:
            datetime.date(counted, MONTHS.index(mon) + 1, int(day))
        except ValueError:
            return "impossible_day"
    kind = "exact" if day is not None else "month_year" if mon is not None else "year"
    return kind + ("_dual" if dual else "")


def dual_is_next(first, mark, second):
    if mark == "-" or len(second) == 4:
        return int(second) == first + 1
    return int(second) == (first + 1) % (10 ** len(second))


def dual_style(value):
    match = re.search(r"\d{3,4}([/-])(\d+)$", value)
    return None if not match else ("-" if match[1] == "-" else "/" + str(len(match[2])))


class Tree:
    """A generated file's records, read once for the whole suite."""

    def __init__(self, text, test):
        self.records = parse(text, test)
        self.by_xref = {r.xref: r for r in self.records if r.xref}
        self.indi = [r for r in self.records if r.tag == "INDI"]
        self.fam = [r for r in self.records if r.tag == "FAM"]

    def event_dates(self, tags=EVENT_TAGS):
        """(record, event tag, DATE value) of every event date."""
        for record in self.indi + self.fam:
            for tag in tags:
                for event in record.top(tag):
                    for level, t, v in event:
                        if level == 2 and t == "DATE":
                            yield record, tag, v

    def birth_dates(self):
        """Each individual's first BIRT DATE, as a reader takes it."""
        for record in self.indi:
            for event in record.top("BIRT"):
                dates = [v for lv, t, v in event if lv == 2 and t == "DATE"]
                if dates:
                    yield record, dates[0]
                    break


def exact_year(value):
    match = re.match(r"^\s*(\d{1,2}) (" + "|".join(MONTHS) + r") (\d{4})$", value)
    return int(match[3]) if match else None


TMP = tempfile.TemporaryDirectory(prefix="gedcom-synth-")
FILES = {}
TREES = {}


def setUpModule():
    base = os.path.join(TMP.name, "tree.ged")
    FILES["base"] = generate(base)
    FILES["again"] = generate(os.path.join(TMP.name, "again.ged"))
    FILES["other seed"] = generate(os.path.join(TMP.name, "other.ged"), seed=SEED + 1)
    FILES["padded"] = generate(os.path.join(TMP.name, "padded.ged"), "--pad", str(PAD))
    for charset in ("utf-16le", "utf-16be", "ansel"):
        FILES[charset] = generate(os.path.join(TMP.name, charset + ".ged"), "--charset", charset)
    FILES["world"] = generate(os.path.join(TMP.name, "world.ged"), "--names", "world")


def tree(name, test):
    if name not in TREES:
        TREES[name] = Tree(FILES[name].decode("utf-8"), test)
    return TREES[name]


class Determinism(unittest.TestCase):
    def test_same_arguments_same_bytes_other_seed_other_bytes(self):
        self.assertEqual(FILES["base"], FILES["again"])
        self.assertNotEqual(FILES["base"], FILES["other seed"])

    def test_standard_output_holds_the_file_bytes(self):
        out = subprocess.run([PAFTOOL, "gedcom-synth", "--individuals", str(INDIVIDUALS), "--seed", str(SEED), "-"],
                             check=True, capture_output=True)
        self.assertEqual(out.stdout, FILES["base"])
        self.assertEqual(out.stderr, b"")


class Shape(unittest.TestCase):
    """The lines, the records and the pedigree they make."""

    def setUp(self):
        self.tree = tree("base", self)

    def test_head_and_trailer(self):
        records = self.tree.records
        self.assertEqual((records[0].tag, records[-1].tag), ("HEAD", "TRLR"))
        head = records[0]
        self.assertIn((1, "CHAR", "UTF-8"), head.lines)
        self.assertIn((2, "VERS", "5.5.1"), head.top("GEDC")[0])
        self.assertTrue(head.values(1, "SOUR"))
        self.assertEqual([r.tag for r in records].count("TRLR"), 1)

    def test_counts_and_cross_references(self):
        self.assertEqual(len(self.tree.indi), INDIVIDUALS)
        self.assertGreater(len(self.tree.fam), 0.42 * INDIVIDUALS)
        self.assertLess(len(self.tree.fam), 0.50 * INDIVIDUALS)
        self.assertEqual([r.xref for r in self.tree.indi], [f"@I{i}@" for i in range(1, INDIVIDUALS + 1)])
        self.assertEqual([r.xref for r in self.tree.fam], [f"@F{i}@" for i in range(1, len(self.tree.fam) + 1)])
        xrefs = [r.xref for r in self.tree.records if r.xref]
        self.assertEqual(len(xrefs), len(set(xrefs)))
        for tag in ("NOTE", "SOUR", "REPO"):
            self.assertTrue(any(r.tag == tag and r.xref for r in self.tree.records), tag)

    def test_every_pointer_resolves_to_its_kind_of_record(self):
        for record in self.tree.records:
            for level, tag, value in record.lines:
                if POINTER.match(value):
                    target = self.tree.by_xref.get(value)
                    self.assertIsNotNone(target, f"{record.xref} {tag} {value}")
                    self.assertEqual(target.tag, POINTER_TARGETS[tag], f"{record.xref} {tag} {value}")

    def test_child_and_partner_links_agree_both_ways(self):
        famc = {(r.xref, f) for r in self.tree.indi for f in r.values(1, "FAMC")}
        chil = {(c, r.xref) for r in self.tree.fam for c in r.values(1, "CHIL")}
        self.assertEqual(famc, chil)
        fams = {(r.xref, f) for r in self.tree.indi for f in r.values(1, "FAMS")}
        partners = {(p, r.xref) for r in self.tree.fam for p in r.values(1, "HUSB") + r.values(1, "WIFE")}
        self.assertEqual(fams, partners)
        for record in self.tree.fam:
            for tag, sex in (("HUSB", "M"), ("WIFE", "F")):
                for partner in record.values(1, tag):
                    self.assertIn(self.tree.by_xref[partner].values(1, "SEX"), ([sex], []), record.xref)

    def test_children_per_family_and_generations(self):
        counts = collections.Counter(len(r.values(1, "CHIL")) for r in self.tree.fam)
        self.assertEqual(set(counts), set(range(7)))
        parents = {r.xref: r.values(1, "HUSB") + r.values(1, "WIFE") for r in self.tree.fam}
        depth = {}
        for record in self.tree.indi:  # parents come before their children
            families = record.values(1, "FAMC")
            depth[record.xref] = max([depth[p] + 1 for f in families for p in parents[f]], default=0)
        self.assertGreater(max(depth.values()), 5)
        founders = [r for r in self.tree.indi if not r.values(1, "FAMC")]
        self.assertLess(len(founders), 0.45 * INDIVIDUALS)

    def test_family_kinds(self):
        shapes = collections.Counter()
        for record in self.tree.fam:
            husbands, wives = len(record.values(1, "HUSB")), len(record.values(1, "WIFE"))
            shapes[(husbands, wives)] += 1
        self.assertEqual(set(shapes), {(1, 1), (1, 0), (0, 1), (2, 0), (0, 2)})
        self.assertGreater(shapes[(1, 1)], 0.85 * len(self.tree.fam))
        pedigrees = collections.Counter(v for r in self.tree.indi for v in r.values(2, "PEDI"))
        self.assertEqual(set(pedigrees), {"adopted", "foster", "birth"})

    def test_years_follow_the_pedigree(self):
        born = {r.xref: exact_year(d) for r, d in self.tree.birth_dates()}
        checked = 0
        for record in self.tree.fam:
            parents = [born.get(p) for p in record.values(1, "HUSB") + record.values(1, "WIFE")]
            for child in record.values(1, "CHIL"):
                if born.get(child) is None:
                    continue
                for parent in parents:
                    if parent is not None:
                        self.assertTrue(parent + 14 <= born[child] <= parent + 70, (record.xref, child))
                        checked += 1
        self.assertGreater(checked, INDIVIDUALS // 2)
        for record, tag, value in self.tree.event_dates():
            year = exact_year(value)
            if year is not None:
                self.assertLessEqual(year, 2025, (record.xref, tag, value))

    def test_uids(self):
        uids = [v for r in self.tree.indi + self.tree.fam for v in r.values(1, "_UID")]
        self.assertGreater(len(uids), 0.8 * (len(self.tree.indi) + len(self.tree.fam)))
        forms = collections.Counter()
        for uid in uids:
            if re.fullmatch(r"[0-9A-F]{32}", uid):
                forms["plain"] += 1
            elif re.fullmatch(r"\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\}", uid):
                forms["braces"] += 1
            elif re.fullmatch(r"[0-9A-F]{36}", uid):
                forms["checked"] += 1
            else:
                self.fail(uid)
        self.assertEqual(set(forms), {"plain", "braces", "checked"})
        digits = [re.sub(r"[{}-]", "", u)[:32] for u in uids]
        self.assertEqual(len(digits), len(set(digits)))

    def test_names(self):
        names = [v for r in self.tree.indi for v in r.values(1, "NAME")]
        without = sum(1 for r in self.tree.indi if not r.values(1, "NAME"))
        self.assertTrue(0 < without < 0.01 * INDIVIDUALS)
        self.assertIn("", names)
        self.assertIn("//", names)
        self.assertTrue(any("/" not in n and n for n in names))
        self.assertTrue(any(n.endswith(" //") for n in names))
        self.assertTrue(any(n.startswith("/") for n in names))
        self.assertTrue(any(n.endswith(("/ Jr.", "/ Sr.", "/ III")) for n in names))
        text = " ".join(names)
        for letters in ("äöüß", "éèç", "åÅ", "ñí", "łśżń", "řčě"):
            self.assertTrue(any(c in text for c in letters), letters)
        self.assertFalse(re.search("[\u0370-\u03ff\u0400-\u04ff]", text))
        married = [r for r in self.tree.indi if (2, "TYPE", "married") in r.lines]
        self.assertTrue(married)

    def test_notes_sources_and_programs_tags(self):
        lines = [(r.tag, line) for r in self.tree.records for line in r.lines]
        tags = collections.Counter(line[1] for _, line in lines)
        for tag in ("CONC", "CONT", "NOTE", "SOUR", "PAGE", "TITL", "_UID", "_MILT", "_AKA", "_FREL", "OBJE", "CHAN"):
            self.assertIn(tag, tags)
        self.assertTrue(any(len(line[2]) > 300 for _, line in lines))
        notes = [r for r in self.tree.records if r.tag == "NOTE"]
        self.assertTrue(any(r.value == "" and r.lines and r.lines[0][1] == "CONC" for r in notes))
        self.assertTrue(any(r.value for r in notes))


class Shares(unittest.TestCase):
    """Date forms, deaths, private records and divorces in realistic shares."""

    def setUp(self):
        self.tree = tree("base", self)

    def test_birth_date_forms(self):
        forms = collections.Counter(date_form(v).replace("_dual", "") for _, v in self.tree.birth_dates())
        total = sum(forms.values())
        bounds = {"exact": (0.62, 0.85), "month_year": (0.02, 0.09), "year": (0.04, 0.11),
                  "about": (0.025, 0.07), "before": (0.003, 0.03), "between": (0.002, 0.03)}
        for form, (low, high) in bounds.items():
            with self.subTest(form=form):
                self.assertTrue(low <= forms[form] / total <= high, (form, forms[form] / total))
        for form in set(forms) - set(bounds):
            with self.subTest(form=form):
                self.assertLess(forms[form] / total, 0.02)

    def test_every_date_form_appears(self):
        values = [v for _, _, v in self.tree.event_dates()]
        forms = collections.Counter(date_form(v) for v in values)
        for form in ("exact", "exact_dual", "month_year", "month_year_dual", "year", "year_dual", "about",
                     "estimated", "calculated", "before", "after", "between", "from_to", "from", "to",
                     "no_year", "impossible_day", "interpreted", "phrase", "julian", "hebrew", "french",
                     "no_date", "text"):
            self.assertIn(form, forms)
        styles = {dual_style(v) for v in values}
        self.assertTrue({"/1", "/2", "/4", "-"} <= styles, styles)
        self.assertTrue(any(re.match(r"^ \d ", v) for v in values))  # right-aligned days
        self.assertTrue(any(re.match(r"^\d{1,2} (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) ", v) for v in values))
        self.assertTrue(any(v.startswith("abt ") for v in values))
        self.assertTrue(any(re.match(r"^0\d ", v) for v in values))
        self.assertTrue(any(re.search(r"@#DJULIAN@ .*\d{4}/\d\d$", v) for v in values))
        self.assertTrue(any(v.endswith(" B.C.") for v in values))
        impossible = {re.sub(r"\d{4}$", "", v.upper()) for v in values if date_form(v) == "impossible_day"}
        self.assertTrue({"29 FEB ", "30 FEB "} <= impossible, impossible)

    def test_other_calendars_name_days_they_have(self):
        seen = collections.Counter()
        for _, _, value in self.tree.event_dates():
            v = value.strip().upper()
            if v.startswith("@#DJULIAN@ "):
                day, month, year = re.fullmatch(r"@#DJULIAN@ (\d+) (\w+) (\d+)(?:[/-](\d+))?", v).group(1, 2, 3)
                dual = re.search(r"\d[/-]\d+$", v) is not None
                counted = int(year) + 1 if dual else int(year)
                self.assertTrue(julian.legal_date(counted, MONTHS.index(month) + 1, int(day)), v)
                jd = julian.to_jd(counted, MONTHS.index(month) + 1, int(day))
            elif v.startswith("@#DHEBREW@ "):
                day, month, year = re.fullmatch(r"@#DHEBREW@ (\d+) (\w+) (\d+)", v).groups()
                number = HEBREW_MONTHS[month]
                self.assertTrue(number != 13 or hebrew.leap(int(year)), v)
                self.assertLessEqual(int(day), hebrew.month_days(int(year), number), v)
                jd = hebrew.to_jd(int(year), number, int(day))
            elif v.startswith("@#DFRENCH R@ "):
                day, month, year = re.fullmatch(r"@#DFRENCH R@ (\d+) (\w+) (\d+)", v).groups()
                number = FRENCH_MONTHS.index(month) + 1
                last = (6 if french_republican.leap(int(year), method="romme") else 5) if number == 13 else 30
                self.assertTrue(1 <= int(day) <= last, v)
                jd = french_republican.to_jd(int(year), number, int(day), method="romme")
                self.assertTrue(1792 <= gregorian.from_jd(jd)[0] <= 1806, v)
            else:
                continue
            seen[v.split()[0]] += 1
            self.assertTrue(1300 <= gregorian.from_jd(jd)[0] <= 2025, v)
        self.assertEqual(set(seen), {"@#DJULIAN@", "@#DHEBREW@", "@#DFRENCH"})

    @unittest.skipUnless(os.environ.get("GEDCOM_DATE_PROBE"), "the GEDCOM date probe is not built")
    def test_the_date_reader_reads_each_value_as_the_form_it_is_written_in(self):
        values = sorted({v for _, _, v in self.tree.event_dates()})
        run = subprocess.run([os.environ["GEDCOM_DATE_PROBE"]], input="\n".join(values) + "\n",
                             capture_output=True, text=True, check=True)
        readings = run.stdout.split("\n")[:-1]
        self.assertEqual(len(readings), len(values))
        for value, reading in zip(values, readings):
            form, fields = date_form(value), reading.split("\t")
            with self.subTest(value=value, reading=reading):
                if form == "no_date":
                    self.assertTrue(fields[0] == "none" and fields[1])  # no date, with a warning
                elif form in ("phrase", "text"):
                    self.assertEqual(fields, ["none", ""])  # no date, quietly
                else:
                    self.assertEqual(fields[0], "date")
                if form.startswith("exact"):  # the written year, and the next for a dual one
                    day, month, year = re.match(r"(\d+) (\w+) (\d+)", value.strip().upper()).groups()
                    counted = int(year) + (1 if form == "exact_dual" else 0)
                    self.assertEqual(fields[1:5], [str(MONTHS.index(month) + 1), str(int(day)), year,
                                                   str(counted)])

    def test_deaths(self):
        kinds = collections.Counter()
        dead = 0
        for record in self.tree.indi:
            deaths, burials = record.top("DEAT"), record.top("BURI") + record.top("CREM")
            dead += bool(deaths or burials)
            for death in deaths:
                subs = {t for _, t, _ in death[1:]}
                kinds["Y" if death[0][2] == "Y" else "dated" if "DATE" in subs else "place" if subs == {"PLAC"}
                      else "bare" if not subs else "other"] += 1
            if not deaths:
                kinds.update(t + " alone" for t in ("BURI", "CREM") if record.top(t))
        self.assertTrue(0.45 < dead / INDIVIDUALS < 0.85, dead / INDIVIDUALS)
        self.assertTrue(0.08 < kinds["Y"] / dead < 0.25, kinds)
        self.assertGreater(kinds["dated"], 0.5 * dead)
        for kind in ("place", "bare", "BURI alone", "CREM alone"):
            self.assertIn(kind, kinds)
        self.assertTrue(any(len(r.top("BIRT")) > 1 for r in self.tree.indi))

    def test_private_records(self):
        def private(values):
            return any({"confidential", "privacy"} & {w.strip().lower() for w in v.split(",")} for v in values)

        people = sum(private(r.values(1, "RESN")) for r in self.tree.indi)
        families = sum(private(r.values(1, "RESN")) for r in self.tree.fam)
        self.assertTrue(0.01 < people / INDIVIDUALS < 0.05, people)
        self.assertTrue(0.003 < families / len(self.tree.fam) < 0.03, families)
        births = sum(private(v for _, t, v in b if t == "RESN") for r in self.tree.indi for b in r.top("BIRT"))
        marriages = sum(private(v for _, t, v in m if t == "RESN") for r in self.tree.fam for m in r.top("MARR"))
        self.assertGreater(births, 0)
        self.assertGreater(marriages, 0)
        values = {v for r in self.tree.indi + self.tree.fam for v in r.values(1, "RESN")}
        self.assertTrue({"locked", "confidential", "privacy", "CONFIDENTIAL, LOCKED"} <= values, values)

    def test_divorces_and_remarriages(self):
        divorced = [r for r in self.tree.fam if r.top("DIV")]
        self.assertTrue(0.05 < len(divorced) / len(self.tree.fam) < 0.15, len(divorced))
        orders = collections.Counter()
        for record in divorced:
            events = [line[1] for line in record.lines if line[0] == 1 and line[1] in ("MARR", "DIV")]
            orders[" ".join(events)] += 1
        self.assertIn("DIV MARR", orders)
        self.assertIn("MARR DIV", orders)
        self.assertIn("MARR DIV MARR", orders)
        values = collections.Counter("Y" if d[0][2] == "Y" else "dated" for r in divorced for d in r.top("DIV"))
        self.assertEqual(set(values), {"Y", "dated"})
        again = sum(1 for r in self.tree.indi if len(r.values(1, "FAMS")) > 1)
        self.assertTrue(0.02 < again / INDIVIDUALS < 0.15, again)


def without_notes_and_sources(record):
    """A record's lines with every NOTE and SOUR structure taken out."""
    kept, skip_below = [], None
    for level, tag, value in record.lines:
        if skip_below is not None and level > skip_below:
            continue
        skip_below = level if tag in ("NOTE", "SOUR") else None
        if skip_below is None:
            kept.append((level, tag, value))
    return kept


def note_and_source_lines(tree):
    """The lines of every NOTE and SOUR structure and record outside HEAD; a
    NOTE line that only points to a note record is not counted."""
    count = 0
    for record in tree.records:
        if record.tag == "HEAD":
            continue
        if record.tag in ("NOTE", "SOUR"):
            count += 1 + len(record.lines)
            continue
        inside = None
        for level, tag, value in record.lines:
            if inside is not None and level > inside:
                count += 1
                continue
            pointer_note = tag == "NOTE" and POINTER.match(value)
            inside = level if tag in ("NOTE", "SOUR") and not pointer_note else None
            count += inside is not None
    return count


class Padding(unittest.TestCase):
    def test_same_tree_with_k_times_the_note_and_source_lines(self):
        plain, padded = tree("base", self), tree("padded", self)
        self.assertEqual([(r.xref, r.tag) for r in plain.records], [(r.xref, r.tag) for r in padded.records])
        for a, b in zip(plain.indi + plain.fam, padded.indi + padded.fam):
            self.assertEqual(without_notes_and_sources(a), without_notes_and_sources(b), a.xref)
        ratio = note_and_source_lines(padded) / note_and_source_lines(plain)
        self.assertAlmostEqual(ratio, PAD, delta=0.01 * PAD)
        self.assertGreater(len(FILES["padded"]), 2 * len(FILES["base"]))


ANSEL_LETTERS = {0xA1: "Ł", 0xA2: "Ø", 0xA3: "Đ", 0xA4: "Þ", 0xA5: "Æ", 0xA6: "Œ", 0xA7: "ʹ", 0xA8: "·",
                 0xA9: "♭", 0xAA: "®", 0xAB: "±", 0xAC: "Ơ", 0xAD: "Ư", 0xAE: "ʼ", 0xB0: "ʻ", 0xB1: "ł",
                 0xB2: "ø", 0xB3: "đ", 0xB4: "þ", 0xB5: "æ", 0xB6: "œ", 0xB7: "ʺ", 0xB8: "ı", 0xB9: "£",
                 0xBA: "ð", 0xBC: "ơ", 0xBD: "ư", 0xC0: "°", 0xC1: "ℓ", 0xC2: "℗", 0xC3: "©", 0xC4: "♯",
                 0xC5: "¿", 0xC6: "¡", 0xCF: "ß"}
ANSEL_MARKS = {0xE0: "\u0309", 0xE1: "\u0300", 0xE2: "\u0301", 0xE3: "\u0302", 0xE4: "\u0303", 0xE5: "\u0304",
               0xE6: "\u0306", 0xE7: "\u0307", 0xE8: "\u0308", 0xE9: "\u030C", 0xEA: "\u030A", 0xEB: "\uFE20",
               0xEC: "\uFE21", 0xED: "\u0315", 0xEE: "\u030B", 0xEF: "\u0310", 0xF0: "\u0327", 0xF1: "\u0328",
               0xF2: "\u0323", 0xF3: "\u0324", 0xF4: "\u0325", 0xF5: "\u0333", 0xF6: "\u0332", 0xF7: "\u0326",
               0xF8: "\u031C", 0xF9: "\u032E", 0xFA: "\uFE22", 0xFB: "\uFE23", 0xFE: "\u0313"}


def decode_ansel(data, test):
    """ANSEL to text: combining marks stand before their letter; NFC at the end."""
    out, marks = [], []
    for byte in data:
        if byte in ANSEL_MARKS:
            marks.append(ANSEL_MARKS[byte])
            continue
        test.assertTrue(byte < 0x80 or byte in ANSEL_LETTERS, hex(byte))
        out.append(chr(byte) if byte < 0x80 else ANSEL_LETTERS[byte])
        out.extend(marks)
        marks = []
    test.assertEqual(marks, [])
    return unicodedata.normalize("NFC", "".join(out))


class Charsets(unittest.TestCase):
    """The same tree in every character set: only the CHAR line differs."""

    def assertSameTree(self, text, char):
        self.assertNotIn("\n", text.replace("\r\n", ""), "every line ends CR LF")
        lines = text.replace("\r\n", "\n").split("\n")
        base = FILES["base"].decode("utf-8").split("\n")
        self.assertEqual(len(lines), len(base))
        self.assertIn("1 CHAR " + char, lines)
        self.assertEqual([l for l in lines if not l.startswith("1 CHAR ")],
                         [l for l in base if not l.startswith("1 CHAR ")])

    def test_utf16_with_byte_order_mark(self):
        for charset, mark, codec in (("utf-16le", b"\xff\xfe", "utf-16-le"), ("utf-16be", b"\xfe\xff", "utf-16-be")):
            with self.subTest(charset=charset):
                data = FILES[charset]
                self.assertTrue(data.startswith(mark))
                self.assertSameTree(data[2:].decode(codec), "UNICODE")

    def test_ansel(self):
        data = FILES["ansel"]
        self.assertTrue(any(b >= 0xE0 for b in data[:200_000]))
        self.assertSameTree(decode_ansel(data, self), "ANSEL")

    def test_world_names_change_only_names(self):
        latin, world = tree("base", self), tree("world", self)
        name_tags = {"NAME", "GIVN", "SURN", "_AKA"}
        scripts = set()
        for a, b in zip(latin.records, world.records):
            self.assertEqual((a.xref, a.tag), (b.xref, b.tag))
            self.assertEqual([l for l in a.lines if l[1] not in name_tags],
                             [l for l in b.lines if l[1] not in name_tags], a.xref)
            self.assertEqual([l[:2] for l in a.lines], [l[:2] for l in b.lines], a.xref)
            for _, tag, value in b.lines:
                if tag in name_tags:
                    scripts |= {"greek" for c in value if "\u0370" <= c <= "\u03ff"}
                    scripts |= {"cyrillic" for c in value if "\u0400" <= c <= "\u04ff"}
        self.assertEqual(scripts, {"greek", "cyrillic"})


class CommandLine(unittest.TestCase):
    def run_tool(self, *args):
        return subprocess.run([PAFTOOL, "gedcom-synth", *args], capture_output=True)

    def test_bad_command_lines_exit_2_and_write_nothing(self):
        target = os.path.join(TMP.name, "refused.ged")
        cases = [
            [],
            ["--seed", "1", target],
            ["--individuals", "10", target],
            ["--individuals", "10", "--seed", "1"],
            ["--individuals", "-1", "--seed", "1", target],
            ["--individuals", "20000001", "--seed", "1", target],
            ["--individuals", "ten", "--seed", "1", target],
            ["--individuals", "10", "--seed", "-3", target],
            ["--individuals", "10", "--seed", "1", "--pad", "0", target],
            ["--individuals", "10", "--seed", "1", "--pad", "1001", target],
            ["--individuals", "10", "--seed", "1", "--charset", "latin1", target],
            ["--individuals", "10", "--seed", "1", "--names", "greek", target],
            ["--individuals", "10", "--seed", "1", "--names", "world", "--charset", "ansel", target],
            ["--individuals", "10", "--seed", "1", "--colour", "red", target],
            ["--individuals", "10", "--seed", "1", target, "second.ged"],
            ["--individuals", "10", "--seed", "1", target, "--pad"],
        ]
        for args in cases:
            with self.subTest(args=args):
                run = self.run_tool(*args)
                self.assertEqual(run.returncode, 2)
                self.assertEqual(run.stdout, b"")
                self.assertRegex(run.stderr.decode(), r"^paftool: .+\nusage: paftool gedcom-synth")
                self.assertFalse(os.path.exists(target))

    def test_write_failures_exit_1_and_leave_no_file(self):
        missing = os.path.join(TMP.name, "no", "such", "folder", "tree.ged")
        run = self.run_tool("--individuals", "10", "--seed", "1", missing)
        self.assertEqual(run.returncode, 1)
        self.assertIn(b"cannot write", run.stderr)
        self.assertFalse(os.path.exists(os.path.dirname(missing)))
        with open("/dev/full", "wb") as full:
            run = subprocess.run([PAFTOOL, "gedcom-synth", "--individuals", "2000", "--seed", "1", "-"],
                                 stdout=full, stderr=subprocess.PIPE)
        self.assertEqual(run.returncode, 1)
        self.assertIn(b"cannot write standard output", run.stderr)

    def test_a_file_is_replaced_whole(self):
        target = os.path.join(TMP.name, "replaced.ged")
        with open(target, "wb") as f:
            f.write(b"x" * 10_000_000)
        run = self.run_tool("--individuals", "5", "--seed", "1", target)
        self.assertEqual((run.returncode, run.stdout, run.stderr), (0, b"", b""))
        with open(target, "rb") as f:
            self.assertTrue(f.read().startswith(b"0 HEAD\n"))
        self.assertEqual(sorted(n for n in os.listdir(TMP.name) if n.startswith("replaced")), ["replaced.ged"])

    def test_small_trees_hold_exactly_the_count(self):
        for individuals in (0, 1, 2, 3, 5, 6, 13, 250):
            with self.subTest(individuals=individuals):
                path = os.path.join(TMP.name, f"small{individuals}.ged")
                small = Tree(generate(path, individuals=individuals).decode("utf-8"), self)
                self.assertEqual(len(small.indi), individuals)
                self.assertEqual((small.records[0].tag, small.records[-1].tag), ("HEAD", "TRLR"))
                for record in small.records:
                    for _, tag, value in record.lines:
                        if POINTER.match(value):
                            self.assertIn(value, small.by_xref)
                if individuals >= 2:
                    self.assertTrue(small.fam)

    def test_gedzip_copy_holds_the_file_as_gedcom_ged(self):
        source = os.path.join(TMP.name, "tree.ged")
        target = os.path.join(TMP.name, "tree.gdz")
        subprocess.run([sys.executable, GEDZIP, source, target], check=True)
        with zipfile.ZipFile(target) as archive:
            self.assertEqual(archive.namelist(), ["gedcom.ged"])
            self.assertEqual(archive.read("gedcom.ged"), FILES["base"])


if __name__ == "__main__":
    unittest.main(verbosity=2)
