#!/usr/bin/env python3
"""Writes the seed zips of the gedzip fuzz target into fuzz/corpus/gedzip/: a few
small GEDZIPs of every shape the source reads or refuses, made by the tests'
own zip helpers, so that the fuzzer starts from well-formed headers.
    fuzz/gedzip_seeds.py"""

import os
import sys
import zipfile

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(root, "tests", "gedcom"))
import gedzip_files as gz  # noqa: E402

corpus = os.path.join(root, "fuzz", "corpus", "gedzip")
os.makedirs(corpus, exist_ok=True)
ged = gz.sample_gedcom(3)
photo = bytes(range(256))


def seed(name):
    return os.path.join(corpus, name)


gz.write_gdz(seed("deflated"), [("gedcom.ged", ged), ("media/photo.jpg", photo)])
gz.write_gdz(seed("stored"), [("gedcom.ged", ged)], method=zipfile.ZIP_STORED)
gz.write_gdz(seed("bzip2"), [("gedcom.ged", ged)], method=zipfile.ZIP_BZIP2)
gz.write_gdz(seed("descriptors"), [("media/photo.jpg", photo), ("gedcom.ged", ged)], streamed=True)
gz.write_gdz(seed("zip64"), [("gedcom.ged", ged)], force_zip64=True)
gz.write_gdz(seed("in_a_folder"), [("tree/gedcom.ged", ged)])
gz.patch_member(gz.write_gdz(seed("lying_size"), [("gedcom.ged", bytes(64 * 1024))]), "gedcom.ged", size=16)
gz.write_member_zip(seed("bzip2_bomb"), "gedcom.ged", gz.bzip2_zeros(1))
