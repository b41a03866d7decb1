"""The surname's capitals against Python's Unicode database: every printable
CP437 character, as a surname, comes out raised by the simple upper-case
mapping (the full mapping's single-character results; a letter whose capital
is more than one character, like the sharp s, stays as it is)."""

import json
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pafcal_support as support  # noqa: E402

CODES = [code for code in range(0x21, 0x100) if code != 0x7F]


def simple_upper(character):
    upper = character.upper()
    return upper if len(upper) == 1 else character


class Capitals(unittest.TestCase):
    def test_every_cp437_character_as_python_raises_it(self):
        chunks = [CODES[i:i + 16] for i in range(0, len(CODES), 16)]
        escaped = ["".join("\\x%02X" % code for code in chunk) for chunk in chunks]
        lines = [f"indi | {rin} | | {surname} | 1 Jan 1950"
                 for rin, surname in enumerate(escaped, start=1)]
        with support.Scratch() as scratch:
            folder = support.make_database("\n".join(lines) + "\n", scratch.join("db"))
            result = support.run("-f", "json", "-l", "1", "--year", "2026", folder)
            self.assertEqual(result.returncode, 0, result.stderr)
            names = {e["rin"]: e["name"] for e in json.loads(result.stdout)["entries"]}
        for rin, chunk in enumerate(chunks, start=1):
            expected = "".join(simple_upper(bytes([code]).decode("cp437")) for code in chunk)
            with self.subTest(codes=f"{chunk[0]:02X}-{chunk[-1]:02X}"):
                self.assertEqual(names[rin], expected)


if __name__ == "__main__":
    support.main()
