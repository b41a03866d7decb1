"""A family's own circle (--relatives-of, --degree) and --find on GEDCOM files:
a family of several generations with half-siblings, a remarriage, an
adoption, cousins married to each other, a spouse's other marriage and a
pointer cycle, whose circle for each degree from 0 to 6 is written out by hand
below; the people found by a part of their name; and the errors."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pafcal_support as support  # noqa: E402

# Everyone is born on 1 January 1950; the lists are read as sets.
PEOPLE = {
    1: "Albert /Grand/",      # grandfather, married twice (F1, F2)
    2: "Berta /Grand/",       # grandmother
    3: "Carl /Father/",
    4: "Dora /Aunt/",
    5: "Erna /Stepgrand/",    # the grandfather's second wife
    6: "Fritz /Halfuncle/",   # a half-sibling of the father
    7: "Greta /Mother/",
    8: "Hans /Ego/",
    9: "Ida /Sister/",
    10: "Jan /Adopted/",      # adopted by the parents (FAMC with PEDI adopted only)
    11: "Kurt /Auntsman/",
    12: "Lena /Cousin/",
    13: "Max /Cousin/",       # married to Ida, his first cousin
    15: "Olga /Wife/",
    16: "Paul /Son/",
    17: "Quinn /Sonswife/",
    18: "Rosa /Grandchild/",
    19: "Sven /Wifesother/",  # the wife's other husband: no relative
    20: "Tom /Maternal/",     # the mother's father, in a pointer cycle with I23
    21: "Ulla /Maternal/",
    23: "Viktor /Greatgrand/",
    24: "Walt /Cousinsman/",
    25: "Xena /Cousinschild/",
    28: "Yvonne /Greataunt/",
    29: "Zeno /Greatauntsman/",
    30: "Anton /Mothercousin/",
    31: "Bruno /Secondcousin/",
    32: "Clara /Mothercousinswife/",
}
FAMILIES = {  # partners and children
    1: ([1, 2], [3, 4]),
    2: ([1, 5], [6]),
    3: ([3, 7], [8, 9]),
    4: ([4, 11], [12, 13]),
    5: ([13, 9], []),
    6: ([8, 15], [16]),
    7: ([16, 17], [18]),
    8: ([15, 19], []),
    9: ([20, 21], [7]),
    11: ([23], [20, 28]),
    12: ([20], [23]),
    13: ([12, 24], [25]),
    15: ([28, 29], [30]),
    16: ([30, 32], [31]),
}

RELATIVES = [
    {8},
    {3, 7, 16},
    {1, 2, 20, 21, 9, 10, 18},
    {23, 4, 6},
    {12, 13, 28},
    {25, 30},
    {31},
]
SPOUSES = [{15}, {17}, {5, 13}, {11}, {24, 29}, {32}, set()]
MARRIAGES = [{6}, {3, 7}, {1, 2, 9, 12, 5}, {11, 4}, {13, 15}, {16}, set()]


def family_file():
    lines = ["0 HEAD", "1 GEDC", "2 VERS 5.5.1", "1 CHAR UTF-8"]
    child_of = {c: f for f, (_, children) in FAMILIES.items() for c in children}
    for n, name in PEOPLE.items():
        lines += [f"0 @I{n}@ INDI", f"1 NAME {name}", "1 BIRT", "2 DATE 1 JAN 1950"]
        if n == 1:
            lines += ["1 DEAT", "2 DATE 2 FEB 2000"]
        if n in child_of:
            lines.append(f"1 FAMC @F{child_of[n]}@")
        if n == 10:
            lines += ["1 FAMC @F3@", "2 PEDI adopted"]
        if n == 17:
            lines.append("1 RESN confidential")
    for f, (partners, children) in FAMILIES.items():
        lines.append(f"0 @F{f}@ FAM")
        lines += [f"1 {'HUSB' if i == 0 else 'WIFE'} @I{p}@" for i, p in enumerate(partners)]
        lines += [f"1 CHIL @I{c}@" for c in children]
        lines += ["1 MARR", "2 DATE 1 JUN 1975"]
    lines.append("0 TRLR")
    return "\n".join(lines) + "\n"


def lists_of(path, *args):
    result = support.run("-f", "csv", "-l", "all-birthdays,all-marriages,all-deaths",
                         "--year", "2026", *args, path)
    assert result.returncode == 0, result.stderr
    found = {"all-birthdays": set(), "all-marriages": set(), "all-deaths": set()}
    for row in support.csv_rows(result.stdout):
        found[row["list"]].add(int((row["rin"] or row["mrin"])[1:]))
    return found


class Circle(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = support.Scratch().__enter__()
        cls.path = cls.scratch.join("family.ged")
        with open(cls.path, "w", encoding="utf-8") as f:
            f.write(family_file())

    @classmethod
    def tearDownClass(cls):
        cls.scratch.__exit__(None, None, None)

    def test_each_degree_holds_exactly_its_circle(self):
        for degree in range(0, 7):
            with self.subTest(degree=degree):
                relatives = set().union(*RELATIVES[:degree + 1])
                members = relatives | set().union(*SPOUSES[:degree + 1])
                marriages = set().union(*MARRIAGES[:degree + 1])
                found = lists_of(self.path, "--relatives-of", "I8", "--degree", str(degree))
                # Quinn (I17) is private: out of the birthdays, and her marriage F7 too.
                self.assertEqual(found["all-birthdays"], members - {17})
                self.assertEqual(found["all-marriages"], marriages - {7})
                self.assertEqual(found["all-deaths"], {1} & members)
        # The wife's other husband and that marriage never come in.
        self.assertNotIn(19, lists_of(self.path, "--relatives-of", "@I8@",
                                      "--degree", "20")["all-birthdays"])

    def test_the_default_degree_is_four_and_the_whole_file_without_a_circle(self):
        self.assertEqual(lists_of(self.path, "--relatives-of", "I8"),
                         lists_of(self.path, "--relatives-of", "I8", "--degree", "4"))
        self.assertEqual(lists_of(self.path)["all-birthdays"], set(PEOPLE) - {17})

    def test_errors(self):
        unknown = support.run("--relatives-of", "I99", self.path)
        self.assertEqual(unknown.returncode, 1)
        self.assertEqual(unknown.stderr, f"pafcal: {self.path}: no individual @I99@\n")
        for args in (["--relatives-of", "I8", "--degree", "21"],
                     ["--relatives-of", "I8", "--degree", "-1"],
                     ["--degree", "2"],
                     ["--relatives-of", "I8", "--find", "x"]):
            with self.subTest(args=args):
                result = support.run(*args, self.path)
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertIn("usage: pafcal", result.stderr)
        for args in (["--relatives-of", "I8"], ["--find", "x"]):
            with self.subTest(args=args, input="PAF folder"):
                result = support.run(*args, support.SAMPLE)
                self.assertEqual(result.returncode, 2)
                self.assertIn("needs a GEDCOM file", result.stderr.splitlines()[0])


FIND = """\
0 HEAD
1 CHAR UTF-8
0 @I1@ INDI
1 NAME Hans /Müller/
1 BIRT
2 DATE 3 MAR 1901
1 DEAT
2 DATE 4 APR 1980
0 @I2@ INDI
1 NAME Greta /Möller/
1 BIRT
2 DATE 1905
0 @I3@ INDI
1 NAME Anna /Muller/
1 DEAT Y
0 @I4@ INDI
1 NAME Hidden /Müller/
1 RESN privacy
0 @I5@ INDI
1 NAME Zoë /Mullerud/
1 BIRT
2 DATE ABT 12 JUN 1940/41
0 @I6@ INDI
1 NAME Emil /Schmidt/
0 TRLR
"""


class Find(unittest.TestCase):
    def test_names_found_in_any_case_and_without_accents(self):
        with support.Scratch() as scratch:
            path = scratch.join("find.ged")
            with open(path, "w", encoding="utf-8") as f:
                f.write(FIND)
            cases = {
                ("muller",): ["I1\tHans MÜLLER\t1901\t1980", "I3\tAnna MULLER\t\t",
                              "I5\tZoë MULLERUD\t1941\t"],
                ("MÖLLER",): ["I2\tGreta MÖLLER\t1905\t"],
                ("zoe mull",): ["I5\tZoë MULLERUD\t1941\t"],
                ("müller", "--include-private"): ["I1\tHans MÜLLER\t1901\t1980",
                                                   "I3\tAnna MULLER\t\t",
                                                   "I4\tHidden MÜLLER\t\t",
                                                   "I5\tZoë MULLERUD\t1941\t"],
                ("nobody",): [],
            }
            for (text, *extra), expected in cases.items():
                with self.subTest(text=text, extra=extra):
                    result = support.run("--find", text, *extra, path)
                    self.assertEqual(result.returncode, 0, result.stderr)
                    self.assertEqual(result.stdout.splitlines(), expected)
                    self.assertEqual(result.stderr, "")


if __name__ == "__main__":
    support.main()
