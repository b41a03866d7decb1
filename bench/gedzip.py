#!/usr/bin/env python3
"""Makes the GEDZIP copy of a GEDCOM file: a zip holding it as gedcom.ged.

    bench/gedzip.py GEDCOM ZIP

ZIP is written beside itself and renamed, so a failure leaves no half zip.
Exit status 0 when written, 1 when a file cannot be read or written, 2 for a
bad command line."""

import os
import sys
import zipfile


def main(argv):
    if len(argv) != 3:
        print("usage: bench/gedzip.py GEDCOM ZIP", file=sys.stderr)
        return 2
    source, target = argv[1], argv[2]
    partial = target + ".partial"
    try:
        with zipfile.ZipFile(partial, "w", compression=zipfile.ZIP_DEFLATED, allowZip64=True) as archive:
            archive.write(source, "gedcom.ged")
        os.replace(partial, target)
    except OSError as error:
        if os.path.exists(partial):
            os.remove(partial)
        print(f"gedzip: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
