"""The HTML wall calendar printed by headless chromium on A4 and on Letter:
a month to a landscape page, each entry on its month's page, nothing cut or
run off the page, on the sample family and on the full-size synthetic
database (the busiest days of its round numbers, and every birthday and
wedding, far more than a page can hold)."""

import collections
import os
import re
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pafcal_support as support  # noqa: E402
from cli_test import HOSTILE_NAMES, hostile_database  # noqa: E402
from html_calendar import (CHROMIUM, PAPERS, PDFINFO, PDFTOTEXT, CalendarPage,  # noqa: E402
                           page_size, page_texts, pdf_info, print_to_pdf, squeezed)

if not (CHROMIUM and PDFINFO and PDFTOTEXT):
    print("chromium, pdfinfo or pdftotext is not installed: skipped")
    sys.exit(77)

ALL_LISTS = "all-birthdays,all-marriages"
MARGIN_PT = 7 / 25.4 * 72
SYMBOLS = {"b": "\u2731", "m": "\u26ad", "d": "\u271d"}
LEGEND = "\u2731birthday\u26adweddinganniversary\u2605roundnumber"
LEGEND_WITH_DEATHS = ("\u2731birthday\u26adweddinganniversary\u271ddayofremembrance"
                      "\u2605roundnumber")
# The full-size synthetic database of bench/run.
FULL_SIZE = (16383, 8191, 1)


def word_boxes(pdf):
    """Each page's size and the boxes of its words, in points."""
    out = subprocess.run([PDFTOTEXT, "-bbox", pdf, "-"], capture_output=True, text=True,
                         check=True).stdout
    pages = []
    for page in re.finditer(r'<page width="([\d.]+)" height="([\d.]+)">(.*?)</page>', out, re.S):
        words = [tuple(map(float, w)) for w in re.findall(
            r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)"', page[3])]
        pages.append((float(page[1]), float(page[2]), words))
    return pages


class Printed(unittest.TestCase):
    """Checks shared by every printout."""

    def print_on_both_papers(self, text, pages, scratch):
        """The page printed on A4 and on Letter: pages pages of the paper's
        landscape size; each paper's page texts."""
        texts = {}
        for paper, size in PAPERS.items():
            pdf = print_to_pdf(text, paper, scratch.path)
            info = pdf_info(pdf)
            self.assertEqual(int(info["Pages"]), pages, paper)
            self.assertEqual(page_size(info), size, paper)
            for width, height, words in word_boxes(pdf):
                for x0, y0, x1, y1 in words:
                    # Within the margins (half a point for the glyphs' own bounds).
                    self.assertGreater(x0, MARGIN_PT - 0.5, paper)
                    self.assertGreater(y0, MARGIN_PT - 0.5, paper)
                    self.assertLess(x1, width - MARGIN_PT + 0.5, paper)
                    self.assertLess(y1, height - MARGIN_PT + 0.5, paper)
            texts[paper] = page_texts(pdf, pages)
        return texts

    def expect_each_month_on_its_page(self, page, texts, legend=LEGEND):
        """Each month's name and the legend on its page, and there each entry
        the printed cell holds (its symbol, star, name and age) and each line
        counting the rest."""
        for paper, pages in texts.items():
            for month, text in zip(page.months, pages):
                on_page = squeezed(text)
                self.assertIn(squeezed(month.heading), on_page, paper)
                self.assertIn(legend, on_page, paper)
                for entry in month.entries:
                    if not entry.spilled:
                        printed = (SYMBOLS[entry.kind] + ("\u2605" if entry.star else "") +
                                   entry.name + entry.age)
                        self.assertIn(squeezed(printed), on_page, f"{paper}: {entry}")
                for line in month.more.values():
                    self.assertIn(squeezed(line), on_page, paper)


class Sample(Printed):
    def test_the_sample_year_prints_a_month_a_page(self):
        result = support.run("-f", "html", "-l", ALL_LISTS, "--year", "2026", support.SAMPLE)
        page = CalendarPage(result.stdout)
        self.assertEqual(len(page.months), 12)
        self.assertFalse([e for e in page.entries if e.spilled])
        with support.Scratch() as scratch:
            texts = self.print_on_both_papers(result.stdout, 12, scratch)
        self.expect_each_month_on_its_page(page, texts)

    def test_days_of_remembrance_print_with_their_cross_and_legend(self):
        result = support.run("-f", "html", "-l", ALL_LISTS + ",all-deaths", "--year", "2026",
                             support.SAMPLE)
        page = CalendarPage(result.stdout)
        self.assertTrue([e for e in page.entries if e.kind == "d"])
        self.assertFalse([e for e in page.entries if e.spilled])
        with support.Scratch() as scratch:
            texts = self.print_on_both_papers(result.stdout, 12, scratch)
        self.expect_each_month_on_its_page(page, texts, LEGEND_WITH_DEATHS)

    def test_the_sample_as_gedcom_prints_a_month_a_page(self):
        with support.Scratch() as scratch:
            gedcom = support.gedcom_export(support.SAMPLE, scratch.join("sample.ged"))
            result = support.run("-f", "html", "-l", ALL_LISTS, "--year", "2026", gedcom)
            page = CalendarPage(result.stdout)
            self.assertEqual(len(page.months), 12)
            texts = self.print_on_both_papers(result.stdout, 12, scratch)
        self.expect_each_month_on_its_page(page, texts)

    def test_names_of_200_characters_print_inside_their_cells(self):
        given = "Bartholomew-Maximilian " * 9
        records = ["0 HEAD", "1 CHAR UTF-8"]
        for n in range(1, 7):
            records += [f"0 @I{n}@ INDI", f"1 NAME {given}{n} /Vandenberghe-Oosterhuis/",
                        "1 BIRT", f"2 DATE {n % 3 + 1} MAR 19{50 + n}"]
        records += ["0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 MARR", "2 DATE 2 MAR 1975",
                    "0 TRLR"]
        with support.Scratch() as scratch:
            path = scratch.join("long.ged")
            with open(path, "w", encoding="utf-8") as f:
                f.write("\n".join(records) + "\n")
            result = support.run("-f", "html", "-l", ALL_LISTS, "--year", "2026", path)
            page = CalendarPage(result.stdout)
            self.assertTrue(all(len(e.name) > 200 for e in page.entries))
            texts = self.print_on_both_papers(result.stdout, 12, scratch)
        self.expect_each_month_on_its_page(page, texts)

    def test_upcoming_across_a_year_end_prints_its_two_months(self):
        result = support.run("-f", "html", "-l", ALL_LISTS, "--upcoming", "30", "--from",
                             "2026-12-20", "--week-start", "sunday", support.SAMPLE)
        page = CalendarPage(result.stdout)
        with support.Scratch() as scratch:
            texts = self.print_on_both_papers(result.stdout, 2, scratch)
        self.expect_each_month_on_its_page(page, texts)
        for paper in PAPERS:
            self.assertIn("SunMonTueWedThuFriSat", squeezed(texts[paper][0]))

    def test_hostile_names_print_whole(self):
        with support.Scratch() as scratch:
            folder = hostile_database(scratch)
            result = support.run("-f", "html", "-l", ALL_LISTS, "--year", "2026", folder)
            page = CalendarPage(result.stdout)
            texts = self.print_on_both_papers(result.stdout, 12, scratch)
            self.expect_each_month_on_its_page(page, texts)
            for paper in PAPERS:
                printed = squeezed("".join(texts[paper]))
                for n in (1, 2, 3, 4):
                    self.assertIn(squeezed(HOSTILE_NAMES[n]), printed)


class FullSize(Printed):
    @classmethod
    def setUpClass(cls):
        cls.scratch = support.Scratch().__enter__()
        individuals, marriages, seed = FULL_SIZE
        cls.folder = support.synthetic_database(cls.scratch.join("db"), individuals, marriages,
                                                seed)

    @classmethod
    def tearDownClass(cls):
        cls.scratch.__exit__(None, None, None)

    def test_busy_days_of_round_numbers_print_whole(self):
        # Its busiest days hold ten round numbers (in six-week months too):
        # the cells shrink and busy weeks take room, and every one prints.
        result = support.run("-f", "html", "--milestones", "--year", "2026", self.folder)
        page = CalendarPage(result.stdout)
        per_day = collections.Counter(e.day for e in page.entries)
        self.assertGreaterEqual(max(per_day.values()), 10)
        self.assertFalse([e for e in page.entries if e.spilled])
        with support.Scratch() as scratch:
            texts = self.print_on_both_papers(result.stdout, 12, scratch)
        self.expect_each_month_on_its_page(page, texts)

    def test_far_more_than_a_page_holds_stays_on_the_page_and_is_counted(self):
        result = support.run("-f", "html", "-l", ALL_LISTS, "--year", "2026", self.folder)
        page = CalendarPage(result.stdout)
        spilled = [e for e in page.entries if e.spilled]
        self.assertGreater(len(spilled), 10000, "the page holds only some of each day")
        counted = collections.Counter(e.day for e in spilled)
        for month in page.months:
            for day, line in month.more.items():
                self.assertEqual(line, f"and {counted.pop(day)} more")
        self.assertEqual(counted, {})
        with support.Scratch() as scratch:
            texts = self.print_on_both_papers(result.stdout, 12, scratch)
        self.expect_each_month_on_its_page(page, texts)


if __name__ == "__main__":
    support.main()
