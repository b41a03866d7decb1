#!/usr/bin/env python3
"""Writes po/pafcal.pot from the sources: every phrase pafcal writes for
people, found by xgettext through the calls of src/i18n/phrases.h (tr, trn,
trc) and the marks of src/i18n/message.h (phrase, pluralPhrase). A phrase
with {name} placeholders is marked python-brace-format, so that msgfmt
--check finds a catalog that drops or invents one.

    po/make_pot.py [OUTPUT]      # default: po/pafcal.pot beside this script
"""

import glob
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.dirname(HERE)
# The rooms whose words reach people through the phrases.
FOLDERS = ["src/i18n", "src/pafcal", "src/gedcom"]
KEYWORDS = ["tr", "trn:1,2", "trc:1c,2", "phrase", "pluralPhrase:1,2"]
PLACEHOLDER = re.compile(r"(?<!\{)\{[A-Za-z_][A-Za-z0-9_]*\}")


def sources():
    files = []
    for folder in FOLDERS:
        for ext in ("h", "cpp"):
            files += glob.glob(os.path.join(TOP, folder, "*." + ext))
    return sorted(os.path.relpath(f, TOP) for f in files)


def run_xgettext():
    command = ["xgettext", "--language=C++", "--from-code=UTF-8", "--keyword=",
               "--add-comments=TRANSLATORS:", "--add-location=file", "--sort-by-file",
               "--package-name=pafcal", "--msgid-bugs-address=corvandel@example.org",
               "--output=-"]
    command += ["--keyword=" + k for k in KEYWORDS]
    result = subprocess.run(command + sources(), cwd=TOP, check=True, capture_output=True)
    return result.stdout.decode("utf-8")


def unquote(lines):
    """The text of a msgid's quoted lines."""
    text = ""
    for line in lines:
        match = re.match(r'^(?:msgid(?:_plural)?\s+)?"(.*)"$', line)
        if match:
            text += match.group(1)
    return text


def mark_formats(pot):
    entries = pot.split("\n\n")
    out = []
    for entry in entries:
        lines = entry.split("\n")
        ids = [l for l in lines if l.startswith(("msgid", '"')) and not l.startswith("msgstr")]
        body = unquote([l for l in lines if not l.startswith(("#", "msgstr"))])
        first_id = next((i for i, l in enumerate(lines) if l.startswith("msgid")), None)
        if ids and first_id is not None and PLACEHOLDER.search(body) and \
                not any(l.startswith("#,") for l in lines):
            lines.insert(first_id, "#, python-brace-format")
        out.append("\n".join(lines))
    return "\n\n".join(out)


def main():
    output = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "pafcal.pot")
    pot = mark_formats(run_xgettext())
    # The template's header stays a template: charset UTF-8 for msgmerge.
    pot = pot.replace("charset=CHARSET", "charset=UTF-8")
    with open(output, "w", encoding="utf-8") as f:
        f.write(pot)


if __name__ == "__main__":
    main()
