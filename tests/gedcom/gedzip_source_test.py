"""GedzipSource from the outside: zips written by Python's zipfile and by the
zip tool, damaged, forged and made into bombs by gedzip_files, streamed
through gedzip_cat. The bytes that come out are compared with what Python put
in; an error is one line naming the file; a bomb stops within its limit,
counted in the bytes the source returned, with memory bounded."""

import hashlib
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import warnings
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gedzip_files as gz  # noqa: E402

CAT = os.environ["GEDZIP_CAT"]
# The program holds a few MiB: less than any member these tests stream. Under
# a sanitizer the shadow memory swamps the program's own, and is not held to it.
MEMORY_BOUND_KB = 32 * 1024
SANITIZED = os.environ.get("GEDZIP_SANITIZED") == "1"
GEDCOM = gz.sample_gedcom(1500)
# Media as a GEDZIP carries them beside the file: bytes that do not compress.
PHOTO = bytes((n * 7919 + (n >> 8) * 31) % 256 for n in range(40000))


class Run:
    """One run of gedzip_cat: exit status, standard output, its error lines,
    and its closing counts."""

    def __init__(self, path, block=None):
        argv = [CAT] + (["--block", str(block)] if block else []) + [path]
        done = subprocess.run(argv, capture_output=True, timeout=60)
        self.status = done.returncode
        self.output = done.stdout
        lines = done.stderr.decode("utf-8", "replace").splitlines()
        words = lines[-1].split()
        assert words[0] == "returned", lines
        self.returned, self.compressed, self.peak_kb = int(words[1]), int(words[3]), int(words[5])
        self.errors = lines[:-1]


class Case(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="gedzip-test-")
        self.addCleanup(shutil.rmtree, self.folder, True)

    def path(self, name):
        return os.path.join(self.folder, name)

    def assertRefused(self, path, reason, block=None):
        """The run ends with exit 1 and exactly one line: the file, then reason."""
        run = Run(path, block)
        self.assertEqual(run.status, 1)
        self.assertEqual(run.errors, [f"{path}: {reason}"])
        return run

    def assertMemoryBounded(self, run, bound_kb=MEMORY_BOUND_KB):
        if not SANITIZED and run.peak_kb:
            self.assertLess(run.peak_kb, bound_kb)


class MemberBytes(Case):
    def test_each_zip_gives_exactly_its_gedcom_ged(self):
        media = [("media/photo.jpg", PHOTO), ("media/scan 1.tif", PHOTO[::-1])]
        rows = [
            ("deflated, media before and after", media[:1] + [("gedcom.ged", GEDCOM)] + media[1:], {}),
            ("stored", [("gedcom.ged", GEDCOM)] + media, {"method": zipfile.ZIP_STORED}),
            ("bzip2", [("gedcom.ged", GEDCOM)], {"method": zipfile.ZIP_BZIP2}),
            ("sizes in data descriptors", media + [("gedcom.ged", GEDCOM)], {"streamed": True}),
            ("zip64 headers", [("gedcom.ged", GEDCOM)], {"force_zip64": True}),
            ("another gedcom.ged in a folder", [("old/gedcom.ged", b"0 HEAD\r\n"), ("gedcom.ged", GEDCOM)], {}),
            ("every byte value", [("gedcom.ged", bytes(range(256)) * 300)], {}),
            ("empty", [("gedcom.ged", b"")] + media, {}),
        ]
        for label, members, options in rows:
            with self.subTest(label):
                path = gz.write_gdz(self.path("tree.gdz"), members, **options)
                run = Run(path)
                self.assertEqual((run.status, run.errors), (0, []))
                self.assertEqual(run.output, dict(members)["gedcom.ged"])

    def test_any_block_size_gives_the_same_bytes(self):
        path = gz.write_gdz(self.path("tree.gdz"), [("gedcom.ged", GEDCOM)])
        for block in (1, 7, 65537, 4 << 20):
            with self.subTest(block=block):
                run = Run(path, block)
                self.assertEqual(run.status, 0)
                self.assertEqual(run.output, GEDCOM)

    def test_zip_tool_archives(self):
        if not shutil.which("zip"):
            self.skipTest("the zip tool is not installed")
        tree = self.path("tree")
        os.makedirs(os.path.join(tree, "media"))
        with open(os.path.join(tree, "gedcom.ged"), "wb") as f:
            f.write(GEDCOM)
        with open(os.path.join(tree, "media", "photo.jpg"), "wb") as f:
            f.write(PHOTO)
        # As a user makes one: from inside the folder, gedcom.ged at the top.
        subprocess.run(["zip", "-q", "-r", "-X", self.path("made.gdz"), "."], cwd=tree, check=True)
        # Written to a pipe, the zip tool puts the sizes after the data.
        piped = subprocess.run(["zip", "-q", "-", "gedcom.ged", "media/photo.jpg"], cwd=tree,
                               check=True, stdout=subprocess.PIPE).stdout
        with open(self.path("piped.gdz"), "wb") as f:
            f.write(piped)
        for name in ("made.gdz", "piped.gdz"):
            with self.subTest(name):
                run = Run(self.path(name))
                self.assertEqual((run.status, run.errors), (0, []))
                self.assertEqual(run.output, GEDCOM)
        # Zipped from outside the folder, gedcom.ged is in it: the line names it.
        subprocess.run(["zip", "-q", "-r", "-X", self.path("folder.gdz"), "tree"], cwd=self.folder, check=True)
        self.assertRefused(self.path("folder.gdz"),
                           'no gedcom.ged at the top of the zip, so it is no GEDZIP (it holds "tree/gedcom.ged")')
        subprocess.run(["zip", "-q", "-P", "secret", self.path("locked.gdz"), "gedcom.ged"], cwd=tree, check=True)
        self.assertRefused(self.path("locked.gdz"), "gedcom.ged is encrypted, which cannot be read")

    def test_a_local_header_that_disagrees_is_not_believed(self):
        # libzip reads the sizes from the central directory; a local header
        # claiming less (or zero, as before a data descriptor) changes nothing.
        for size in (1024, 0):
            with self.subTest(size=size):
                path = gz.write_gdz(self.path("tree.gdz"), [("gedcom.ged", GEDCOM)])
                gz.patch_member(path, "gedcom.ged", headers=("local",), size=size, compressed=size)
                run = Run(path)
                self.assertEqual(run.status, 0)
                self.assertEqual(run.output, GEDCOM)

    def test_a_large_member_streams_in_bounded_memory(self):
        data = GEDCOM * 250  # some 40 MB, more than the memory bound
        path = gz.write_gdz(self.path("large.gdz"), [("gedcom.ged", data)])
        run = Run(path)
        self.assertEqual(run.status, 0)
        self.assertEqual(hashlib.sha256(run.output).digest(), hashlib.sha256(data).digest())
        self.assertMemoryBounded(run)


def _overwrite(path, at, data):
    with open(path, "r+b") as f:
        f.seek(at)
        f.write(data)
    return path


def _truncate(path, keep):
    with open(path, "r+b") as f:
        f.truncate(keep(os.path.getsize(path)))
    return path


class Refusals(Case):
    def test_each_unreadable_zip_gives_its_line(self):
        def tree(members=(("gedcom.ged", GEDCOM),), **options):
            return gz.write_gdz(self.path("tree.gdz"), list(members), **options)

        def directory_patched(at, data):
            path = tree()
            return _overwrite(path, gz.entries(path)[0].central + at, data)

        def plain(data):
            with open(self.path("plain"), "wb") as f:
                f.write(data)
            return self.path("plain")

        data_at = 30 + len("gedcom.ged")  # the member's data, after its local header
        rows = [
            ("no gedcom.ged", lambda: tree([("media/photo.jpg", PHOTO)]),
             "no gedcom.ged at the top of the zip, so it is no GEDZIP"),
            ("in another case", lambda: tree([("GEDCOM.GED", GEDCOM)]),
             'no gedcom.ged at the top of the zip, so it is no GEDZIP (it holds "GEDCOM.GED")'),
            # Not marked as UTF-8, the name is still taken as UTF-8, as it is valid;
            # its C1 control (CSI) must not reach the terminal.
            ("a name that would steer the terminal",
             lambda: gz.patch_member(tree([("\x9b2J/Gedcom.ged", GEDCOM)]), "\x9b2J/Gedcom.ged", flags=0),
             'no gedcom.ged at the top of the zip, so it is no GEDZIP (it holds "?2J/Gedcom.ged")'),
            ("two of them", lambda: tree([("gedcom.ged", GEDCOM), ("gedcom.ged", b"0 HEAD\n")]),
             "the zip holds 2 members named gedcom.ged, so it is no GEDZIP"),
            ("not a zip", lambda: plain(b"0 HEAD\n1 CHAR UTF-8\n0 TRLR\n"), "not a zip file"),
            ("an empty file", lambda: plain(b""), "not a zip file"),
            ("cut in half", lambda: _truncate(tree(), lambda size: size // 2),
             "zip file cut short (no central directory at its end)"),
            ("cut by its last bytes", lambda: _truncate(tree(), lambda size: size - 10),
             "zip file cut short (no central directory at its end)"),
            ("a broken directory entry", lambda: directory_patched(0, b"XXXX"),
             "damaged zip file (its central directory cannot be read)"),
            ("a directory pointing past the end", lambda: directory_patched(42, (10**9).to_bytes(4, "little")),
             "damaged zip file (it points past its own end)"),
            ("the encrypted flag", lambda: gz.patch_member(tree(), "gedcom.ged", flags=1),
             "gedcom.ged is encrypted, which cannot be read"),
            ("LZMA", lambda: tree(method=zipfile.ZIP_LZMA),
             "gedcom.ged is compressed by a method that cannot be inflated here (zip method 14)"),
            ("deflate64", lambda: gz.patch_member(tree(), "gedcom.ged", method=9),
             "gedcom.ged is compressed by a method that cannot be inflated here (zip method 9)"),
            ("deflate data that is no deflate", lambda: _overwrite(tree(), data_at, b"\xff"),
             "damaged zip file (gedcom.ged's compressed data is invalid)"),
            ("a wrong CRC", lambda: gz.patch_member(tree(), "gedcom.ged", crc=0x12345678),
             "damaged zip file (gedcom.ged fails its CRC check)"),
            ("a size longer than the data", lambda: gz.patch_member(tree(), "gedcom.ged", size=len(GEDCOM) + 1000),
             f"zip file damaged or cut short (gedcom.ged ends after {len(GEDCOM)} of its {len(GEDCOM) + 1000} bytes)"),
        ]
        warnings.filterwarnings("ignore", "Duplicate name", UserWarning)
        for label, make, reason in rows:
            with self.subTest(label):
                self.assertRefused(make(), reason)

    def test_anything_but_a_regular_file_is_refused_without_blocking(self):
        os.mkfifo(self.path("fifo.gdz"))  # no writer: opening it blocking would hang
        os.mkdir(self.path("folder.gdz"))
        for name in ("fifo.gdz", "folder.gdz"):
            with self.subTest(name):
                self.assertRefused(self.path(name), "not a GEDCOM file (not a regular file)")
        self.assertRefused(self.path("missing.gdz"), "No such file or directory")


class Bombs(Case):
    def test_declared_sizes_past_the_limits_are_refused_before_inflating(self):
        huge, large = gz.deflated_zeros(5 * 1024), gz.deflated_zeros(3 * 1024)
        rows = [
            # zip64: 5 GiB from some 5 MB.
            (huge, "declares 5368709120 bytes, more than the 4 GiB a GEDZIP may inflate to"),
            # 3 GiB from some 3 MB: about 1,011 to 1, just past the ratio.
            (large, f"declares 3221225472 bytes from {large.compressed_size} compressed, "
                    "more than 1,000 to 1 (a zip bomb)"),
        ]
        for payload, reason in rows:
            with self.subTest(size=payload.size):
                path = gz.write_member_zip(self.path("bomb.gdz"), "gedcom.ged", payload)
                run = self.assertRefused(path, "gedcom.ged " + reason)
                self.assertEqual((run.returned, run.compressed), (0, 0))
                self.assertMemoryBounded(run)

    def test_a_lying_header_stops_at_its_declared_size(self):
        # The central directory and the local header both say 1 KiB.
        def patched(data, method):
            path = gz.write_gdz(self.path("lie.gdz"), [("gedcom.ged", data)], method=method)
            return gz.patch_member(path, "gedcom.ged", size=1024)

        rows = [
            ("100 MB of zeros, deflated", lambda: patched(bytes(100 * gz.MIB), zipfile.ZIP_DEFLATED)),
            ("10 MB of text, stored", lambda: patched(GEDCOM * 60, zipfile.ZIP_STORED)),
            ("a 3 GiB bomb", lambda: gz.write_member_zip(self.path("lie.gdz"), "gedcom.ged",
                                                         gz.deflated_zeros(3 * 1024), size=1024)),
        ]
        block = 100
        for label, make in rows:
            with self.subTest(label):
                run = self.assertRefused(
                    make(), "gedcom.ged inflates past its declared size of 1024 bytes (a damaged or forged zip)",
                    block=block)
                # Every whole block within the size is given, and nothing past it.
                self.assertGreater(run.returned, 1024 - block)
                self.assertLessEqual(run.returned, 1024)
                self.assertMemoryBounded(run)

    def test_a_bomb_under_a_plausible_header_stops_at_the_ratio(self):
        # 64 MiB of zeros in some 80 bytes of bzip2, its header claiming 128 KiB
        # compressed (zeros pad the file to that): 512 to 1, which passes, until
        # the output passes 1,000 times the compressed bytes really read.
        payload = gz.bzip2_zeros(64)
        path = gz.write_member_zip(self.path("bomb.gdz"), "gedcom.ged", payload, compressed_size=128 * 1024,
                                   padding=128 * 1024 - payload.compressed_size)
        run = Run(path, block=4096)
        self.assertEqual(run.status, 1)
        self.assertEqual(run.errors, [f"{path}: gedcom.ged inflates to more than 1,000 times the "
                                      f"{run.compressed} compressed bytes read (a zip bomb)"])
        self.assertLessEqual(run.returned, 1000 * run.compressed)
        self.assertGreater(run.returned, 1000 * run.compressed - 4096)
        self.assertLess(run.returned, payload.size // 4)
        self.assertMemoryBounded(run)

    def test_a_directory_of_any_size_is_refused_in_bounded_memory(self):
        # 30,000 media files are a family's archive; 300,000 (some 18 MiB of
        # directory, which libzip would hold in some 90 MB) are more than it is
        # let read: it stops at 8 MiB of directory, holding some 36 MB.
        many = gz.write_many_members(self.path("media.gdz"), 30000, GEDCOM)
        run = Run(many)
        self.assertEqual((run.status, run.errors), (0, []))
        self.assertEqual(run.output, GEDCOM)
        forged = gz.write_many_members(self.path("forged.gdz"), 300000, GEDCOM)
        run = self.assertRefused(forged, "the zip's central directory is larger than 8 MiB, more than a GEDZIP holds")
        self.assertMemoryBounded(run, 2 * MEMORY_BOUND_KB)


if __name__ == "__main__":
    unittest.main()
