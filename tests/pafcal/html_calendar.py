"""What the HTML calendar suites share: the page read back by Python's
html.parser into months, days and entries, and the page printed to PDF by
headless chromium and read by poppler's pdfinfo and pdftotext."""

import datetime
import html.parser
import os
import re
import shutil
import subprocess
import tempfile

MONTHS = ["January", "February", "March", "April", "May", "June", "July", "August",
          "September", "October", "November", "December"]
WEEKDAYS = ["Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"]
# Elements and attributes that would run code or fetch something.
ACTIVE_ELEMENTS = {"script", "link", "img", "iframe", "object", "embed", "base", "audio",
                   "video", "source", "frame", "frameset", "form", "svg", "math", "template"}
FETCHING_ATTRIBUTES = {"src", "href", "srcset", "action", "formaction", "poster", "data",
                       "background", "ping"}


class Entry:
    def __init__(self, kind, record, classes, day):
        self.kind = kind            # "b" birthday, "d" day of remembrance or "m" wedding anniversary
        self.record = record        # the RIN or MRIN (a number), or the cross reference
        self.classes = classes
        self.day = day              # datetime.date of the cell
        self.name = ""
        self.age = ""
        self.symbol = ""            # the aria-label of the symbol
        self.star = False

    @property
    def milestone(self):
        return "ms" in self.classes

    @property
    def spilled(self):
        """Left out of the printed cell (counted by its "and N more" line)."""
        return "spill" in self.classes

    def __repr__(self):
        return f"{self.kind}{self.record} {self.day} {self.name!r} {self.age!r}"


class Month:
    def __init__(self, ident, classes):
        self.ident = ident
        self.classes = classes
        self.heading = ""
        self.columns = []           # the weekday headings' titles, in order
        self.weeks = []             # each a list of seven (date or None, td classes)
        self.entries = []
        self.more = {}              # date -> the text of its "and N more" line

    @property
    def days(self):
        return [day for week in self.weeks for day, _ in week if day]


class CalendarPage(html.parser.HTMLParser):
    """The calendar as the browser's parser sees it (text with its character
    references resolved), and every element and attribute that was used."""

    def __init__(self, text):
        super().__init__(convert_charrefs=True)
        self.elements = set()
        self.attributes = set()
        self.styles = []
        self.h1 = ""
        self.title = ""
        self.months = []
        self._stack = []
        self._month = None
        self._cell = None           # (date, classes) of the open td
        self._entry = None
        self._text_into = None
        self.feed(text)
        self.close()

    def handle_starttag(self, tag, attrs):
        self.elements.add(tag)
        attributes = dict(attrs)
        self.attributes.update(attributes)
        classes = (attributes.get("class") or "").split()
        if tag not in ("meta", "br"):
            self._stack.append((tag, classes))
        if tag == "section" and "month" in classes:
            self._month = Month(attributes.get("id"), classes)
            self.months.append(self._month)
        elif tag == "tr" and self._month and self._in("tbody"):
            self._month.weeks.append([])
        elif tag == "abbr" and self._month and self._in("th"):
            self._month.columns.append(attributes.get("title"))
        elif tag == "td" and self._month:
            self._cell = [None, classes]
            self._month.weeks[-1].append(self._cell)
        elif tag == "time" and self._cell is not None:
            self._cell[0] = datetime.date.fromisoformat(attributes["datetime"])
        elif tag == "li" and self._cell is not None:
            if "more" in classes:
                self._text_into = ("more", self._cell[0])
                self._month.more[self._cell[0]] = ""
                return
            kind = next(k for k in ("b", "d", "m") if k in classes)
            record = attributes["data-mrin" if kind == "m" else "data-rin"]
            # A PAF folder's RINs and MRINs are numbers, a GEDCOM file's cross references text.
            record = int(record) if record.isdigit() else record
            self._entry = Entry(kind, record, classes, self._cell[0])
            self._month.entries.append(self._entry)
        elif tag == "span" and self._entry is not None:
            if "sym" in classes:
                self._entry.symbol = attributes.get("aria-label")
            elif "star" in classes:
                self._entry.star = True
            elif "name" in classes:
                self._text_into = "name"
            elif "age" in classes:
                self._text_into = "age"
        elif tag == "h2" and self._month:
            self._text_into = "heading"
        elif tag == "h1":
            self._text_into = "h1"
        elif tag == "title":
            self._text_into = "title"
        elif tag == "style":
            self._text_into = "style"

    def handle_endtag(self, tag):
        while self._stack:
            open_tag, _ = self._stack.pop()
            if open_tag == tag:
                break
        if tag == "section":
            self._month = None
        elif tag == "td":
            self._cell = None
        elif tag == "li":
            self._entry = None
            self._text_into = None
        elif tag in ("span", "h2", "h1", "title", "style"):
            if self._text_into != "h1" or tag == "h1":
                self._text_into = None

    def handle_data(self, data):
        target = self._text_into
        if target == "name":
            self._entry.name += data
        elif target == "age":
            self._entry.age += data
        elif target == "heading":
            self._month.heading += data
        elif target == "h1":
            self.h1 += data
        elif target == "title":
            self.title += data
        elif target == "style":
            self.styles.append(data)
        elif isinstance(target, tuple) and target[0] == "more":
            self._month.more[target[1]] += data

    def _in(self, tag):
        return any(open_tag == tag for open_tag, _ in self._stack)

    @property
    def entries(self):
        return [entry for month in self.months for entry in month.entries]


def month_of(date):
    return f"{MONTHS[date.month - 1]} {date.year}"


# Printing.

CHROMIUM = shutil.which("chromium") or shutil.which("chromium-browser")
PDFINFO = shutil.which("pdfinfo")
PDFTOTEXT = shutil.which("pdftotext")
# The size of each paper in landscape, in points, as pdfinfo gives it.
PAPERS = {"A4": (842, 595), "letter": (792, 612)}


def chromium_command(user_data_dir, *arguments):
    """Headless chromium with nothing fetched in the background; without its
    sandbox only as root, where it will not start with one."""
    command = [CHROMIUM, "--headless", "--disable-gpu", "--no-first-run",
               "--disable-background-networking", "--disable-component-update",
               "--disable-sync", "--disable-quic", f"--user-data-dir={user_data_dir}"]
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        command.append("--no-sandbox")
    return command + list(arguments)


def on_paper(text, paper):
    """The page with the printer's paper set to paper in landscape, as a print
    dialog would choose it."""
    rule = f"<style>@page {{ size: {paper} landscape; }}</style>\n</head>"
    assert "</head>" in text
    return text.replace("</head>", rule, 1)


def print_to_pdf(html_text, paper, folder):
    """The PDF chromium prints of the page on paper; fails when it wrote none
    (chromium exits 0 then too)."""
    page = os.path.join(folder, f"calendar-{paper}.html")
    pdf = os.path.join(folder, f"calendar-{paper}.pdf")
    with open(page, "w", encoding="utf-8") as f:
        f.write(on_paper(html_text, paper))
    with tempfile.TemporaryDirectory(prefix="pafcal-chromium-") as profile:
        done = subprocess.run(
            chromium_command(profile, "--no-pdf-header-footer", f"--print-to-pdf={pdf}",
                             "file://" + os.path.abspath(page)),
            capture_output=True, text=True, timeout=240)
    if done.returncode != 0 or not os.path.exists(pdf) or os.path.getsize(pdf) == 0:
        raise AssertionError(f"chromium printed no PDF (exit {done.returncode}): {done.stderr}")
    with open(pdf, "rb") as f:
        if f.read(5) != b"%PDF-":
            raise AssertionError("chromium wrote something that is not a PDF")
    return pdf


def pdf_info(pdf):
    """pdfinfo's fields."""
    out = subprocess.run([PDFINFO, pdf], capture_output=True, text=True, check=True).stdout
    return dict(line.split(":", 1) for line in out.splitlines() if ":" in line)


def page_size(info):
    width, height = re.match(r"\s*([\d.]+) x ([\d.]+) pts", info["Page size"]).groups()
    return round(float(width)), round(float(height))


def page_texts(pdf, pages):
    """The text of each page, in the order it was drawn (-raw: a cell's lines
    stay together)."""
    return [subprocess.run([PDFTOTEXT, "-raw", "-f", str(n), "-l", str(n), pdf, "-"],
                           capture_output=True, text=True, check=True).stdout
            for n in range(1, pages + 1)]


def squeezed(text):
    """The text without blanks or line breaks: pdftotext breaks lines where
    the cell wrapped them, even inside a word."""
    return re.sub(r"\s+", "", text)
