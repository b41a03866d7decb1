"""Writes one GEDCOM tree in the character sets and line ends families' files come in.

    write_encodings.py TREE OUTDIR SET...

TREE is the tree in UTF-8 with LF line ends, its CHAR line's value written
{CHAR}. For each SET named and each line end (lf, crlf, cr, lfcr) it writes
OUTDIR/SET.END.ged, encoded by Python's codecs (and by the ANSEL encoder below,
which Python lacks), with the CHAR value that programs write for that set.
"""

import pathlib
import sys
import unicodedata

# SET: (codec, byte-order mark, CHAR value, decomposed first)
SETS = {
    "utf8": ("utf-8", b"", "UTF-8", False),
    "utf8-mark": ("utf-8", b"\xef\xbb\xbf", "UTF-8", False),
    "utf8-nfd": ("utf-8", b"", "UTF-8", True),
    "utf16le-mark": ("utf-16-le", b"\xff\xfe", "UNICODE", False),
    "utf16le": ("utf-16-le", b"", "UNICODE", False),
    "utf16be-mark": ("utf-16-be", b"\xfe\xff", "UNICODE", False),
    "utf16be": ("utf-16-be", b"", "UNICODE", False),
    "ansel": ("ansel", b"", "ANSEL", False),
    "cp1252": ("cp1252", b"", "ANSI", False),
    "cp437": ("cp437", b"", "IBMPC", False),
    "latin1": ("latin-1", b"", "ISO-8859-1", False),
    "macroman": ("mac_roman", b"", "MACINTOSH", False),
}

ENDS = {"lf": "\n", "crlf": "\r\n", "cr": "\r", "lfcr": "\n\r"}

# ANSEL: letters of their own, and the combining marks written before their letter.
ANSEL_LETTERS = {
    "Ł": 0xA1, "Ø": 0xA2, "Đ": 0xA3, "Þ": 0xA4, "Æ": 0xA5, "Œ": 0xA6,
    "ł": 0xB1, "ø": 0xB2, "đ": 0xB3, "þ": 0xB4, "æ": 0xB5, "œ": 0xB6,
    "ı": 0xB8, "£": 0xB9, "ð": 0xBA, "¿": 0xC5, "¡": 0xC6, "ß": 0xCF,
}
ANSEL_MARKS = {
    "\u0309": 0xE0, "\u0300": 0xE1, "\u0301": 0xE2, "\u0302": 0xE3, "\u0303": 0xE4,
    "\u0304": 0xE5, "\u0306": 0xE6, "\u0307": 0xE7, "\u0308": 0xE8, "\u030c": 0xE9,
    "\u030a": 0xEA, "\u030b": 0xEE, "\u0327": 0xF0, "\u0328": 0xF1, "\u0323": 0xF2,
}


def ansel(text):
    out = bytearray()
    for char in unicodedata.normalize("NFC", text):
        if char in ANSEL_LETTERS:
            out.append(ANSEL_LETTERS[char])
            continue
        base, *marks = unicodedata.normalize("NFD", char)
        out.extend(ANSEL_MARKS[mark] for mark in marks)
        if ord(base) > 0x7F:
            raise ValueError(f"ANSEL has no {char!r}")
        out.append(ord(base))
    return bytes(out)


def main():
    tree = pathlib.Path(sys.argv[1]).read_text(encoding="utf-8")
    outdir = pathlib.Path(sys.argv[2])
    for name in sys.argv[3:]:
        codec, mark, charset, decomposed = SETS[name]
        text = tree.replace("{CHAR}", charset)
        if decomposed:
            text = unicodedata.normalize("NFD", text)
        for end_name, end in ENDS.items():
            lines = text.replace("\n", end)
            data = ansel(lines) if codec == "ansel" else lines.encode(codec)
            (outdir / f"{name}.{end_name}.ged").write_bytes(mark + data)


if __name__ == "__main__":
    main()
