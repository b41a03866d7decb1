"""GEDZIP files for the tests: zips holding a gedcom.ged, written by Python's
zipfile; their headers patched into lies; and bombs, whose deflate stream is
made a mebibyte at a time and written as it is made, so that no test needs
the gigabytes a bomb inflates to.

    write_gdz(path, [("gedcom.ged", data), ("media/photo.jpg", jpeg)])
    patch_member(path, "gedcom.ged", size=1024)        # both headers lie
    write_member_zip(path, "gedcom.ged", deflated_zeros(3 * 1024))
"""

import bz2
import collections
import io
import random
import struct
import zipfile
import zlib

MIB = 1 << 20
# Every member carries the same stamp, so that the same call writes the same bytes.
STAMP = (2024, 1, 1, 0, 0, 0)

LOCAL_HEADER = 0x04034B50
CENTRAL_HEADER = 0x02014B50
END_OF_DIRECTORY = 0x06054B50
ZIP64_END = 0x06064B50
ZIP64_LOCATOR = 0x07064B50


def sample_gedcom(individuals, seed=1):
    """A GEDCOM 5.5.1 file of individuals people in UTF-8 (CR LF line ends, a
    few accented names), as bytes: text that compresses as real exports do."""
    rng = random.Random(seed)
    given = ["John", "Mary", "Anna", "Jos\u00e9", "Ren\u00e9e", "William", "Margaret", "\u00d8ystein"]
    surnames = ["Miller", "Smith", "M\u00fcller", "Garc\u00eda", "Lee", "Nakamura", "O'Brien"]
    months = ["JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"]
    lines = ["0 HEAD", "1 GEDC", "2 VERS 5.5.1", "1 CHAR UTF-8"]
    for n in range(1, individuals + 1):
        lines += [f"0 @I{n}@ INDI",
                  f"1 NAME {rng.choice(given)} /{rng.choice(surnames)}/",
                  "1 BIRT",
                  f"2 DATE {rng.randint(1, 28)} {rng.choice(months)} {rng.randint(1700, 2020)}",
                  f"2 PLAC Parish {rng.randint(1, 5000)}, County {rng.randint(1, 90)}"]
        if rng.random() < 0.4:
            lines += ["1 DEAT Y"]
        if rng.random() < 0.2:
            lines += [f"1 NOTE Note {rng.getrandbits(64):x} on record {n}"]
    lines.append("0 TRLR")
    return ("\r\n".join(lines) + "\r\n").encode("utf-8")


class _Unseekable(io.RawIOBase):
    """A file zipfile cannot seek in, so that it writes each member's sizes in a
    data descriptor after the data (as zips written to a pipe have them)."""

    def __init__(self, f):
        self._f = f

    def writable(self):
        return True

    def write(self, data):
        return self._f.write(data)

    def seekable(self):
        return False

    def tell(self):
        raise OSError("unseekable")


def write_gdz(path, members, method=zipfile.ZIP_DEFLATED, streamed=False, force_zip64=False):
    """Writes a zip of members, (name, bytes) pairs in their order, each stored
    with method; streamed puts their sizes in data descriptors after the data."""
    with open(path, "wb") as f:
        target = _Unseekable(f) if streamed else f
        with zipfile.ZipFile(target, "w") as archive:
            for name, data in members:
                info = zipfile.ZipInfo(name, STAMP)
                info.compress_type = method
                info.external_attr = 0o644 << 16
                with archive.open(info, "w", force_zip64=force_zip64) as member:
                    member.write(data)
    return path


Entry = collections.namedtuple("Entry", "name central local")


def entries(path):
    """The members of a zip (one without a zip64 directory): name, the offset of
    its central directory entry and of its local header."""
    with open(path, "rb") as f:
        data = f.read()
    end = data.rfind(struct.pack("<I", END_OF_DIRECTORY))
    count, _, offset = struct.unpack_from("<HII", data, end + 10)
    found = []
    for _ in range(count):
        name_length, extra_length, comment_length = struct.unpack_from("<HHH", data, offset + 28)
        local = struct.unpack_from("<I", data, offset + 42)[0]
        name = data[offset + 46:offset + 46 + name_length].decode("utf-8", "replace")
        found.append(Entry(name, offset, local))
        offset += 46 + name_length + extra_length + comment_length
    return found


# Where each field lies in a local header and in a central directory entry.
_FIELDS = {
    "flags": ("<H", 6, 8),
    "method": ("<H", 8, 10),
    "crc": ("<I", 14, 16),
    "compressed": ("<I", 18, 20),
    "size": ("<I", 22, 24),
}


def patch_member(path, name, headers=("local", "central"), **fields):
    """Rewrites fields (flags, method, crc, compressed, size) of the member name
    in the headers given: both by default, or only "local" or "central"."""
    entry = next(e for e in entries(path) if e.name == name)
    with open(path, "r+b") as f:
        for field, value in fields.items():
            form, local_at, central_at = _FIELDS[field]
            for header, base, at in (("local", entry.local, local_at), ("central", entry.central, central_at)):
                if header in headers:
                    f.seek(base + at)
                    f.write(struct.pack(form, value))
    return path


def _gf2_times(matrix, vector):
    total = 0
    row = 0
    while vector:
        if vector & 1:
            total ^= matrix[row]
        vector >>= 1
        row += 1
    return total


def _gf2_square(matrix):
    return [_gf2_times(matrix, matrix[n]) for n in range(32)]


def crc32_combine(crc1, crc2, length2):
    """The CRC-32 of A followed by B, from the CRC of A, the CRC of B and B's length."""
    if length2 == 0:
        return crc1
    odd = [0xEDB88320] + [1 << n for n in range(31)]  # one zero bit
    even = _gf2_square(odd)  # two
    odd = _gf2_square(even)  # four
    while True:
        even = _gf2_square(odd)
        if length2 & 1:
            crc1 = _gf2_times(even, crc1)
        length2 >>= 1
        if not length2:
            break
        odd = _gf2_square(even)
        if length2 & 1:
            crc1 = _gf2_times(odd, crc1)
        length2 >>= 1
        if not length2:
            break
    return crc1 ^ crc2


def crc32_of_repeats(block, times):
    """The CRC-32 of block repeated times times, without making it."""
    total, total_length = 0, 0
    piece, piece_length = zlib.crc32(block), len(block)
    while times:
        if times & 1:
            total = crc32_combine(total, piece, piece_length)
            total_length += piece_length
        times >>= 1
        if times:
            piece = crc32_combine(piece, piece, piece_length)
            piece_length *= 2
    return total


class Payload(collections.namedtuple("Payload", "method parts size compressed_size crc")):
    """A member's data as it lies in the zip: the method, a function giving the
    compressed bytes in pieces, and the sizes and CRC that belong to them."""


def deflated_zeros(mib):
    """mib MiB of zero bytes as one deflate stream, about 1,000 to 1. Each MiB is
    compressed after a full flush, so every MiB after the first gives the same
    bytes, and the stream is written without being made whole."""
    compressor = zlib.compressobj(9, zlib.DEFLATED, -15)
    block = bytes(MIB)
    first = compressor.compress(block) + compressor.flush(zlib.Z_FULL_FLUSH)
    repeat = compressor.compress(block) + compressor.flush(zlib.Z_FULL_FLUSH)
    end = compressor.flush()

    def parts():
        yield first
        for _ in range(mib - 1):
            yield repeat
        yield end

    compressed = len(first) + (mib - 1) * len(repeat) + len(end)
    return Payload(zipfile.ZIP_DEFLATED, parts, mib * MIB, compressed, crc32_of_repeats(block, mib))


def bzip2_zeros(mib):
    """mib MiB of zero bytes as bzip2, which packs a long run far tighter than
    deflate can (100 MiB into some 100 bytes)."""
    compressor = bz2.BZ2Compressor(9)
    block = bytes(MIB)
    data = b"".join(compressor.compress(block) for _ in range(mib)) + compressor.flush()
    return Payload(zipfile.ZIP_BZIP2, lambda: iter([data]), mib * MIB, len(data),
                   crc32_of_repeats(block, mib))


def write_many_members(path, count, gedcom):
    """Writes a zip of gedcom.ged (stored) and count empty media files after it,
    as fast as the bytes can be written: a directory of any size."""
    dos_date = ((STAMP[0] - 1980) << 9) | (STAMP[1] << 5) | STAMP[2]
    members = [("gedcom.ged", gedcom)] + [(f"media/{n:07d}.jpg", b"") for n in range(count)]
    local, central, offset = [], [], 0
    for name, data in members:
        encoded = name.encode("ascii")
        common = struct.pack("<HHHHIII", 0, 0, 0, dos_date, zlib.crc32(data), len(data), len(data))
        central.append(struct.pack("<IHH", CENTRAL_HEADER, 0x0314, 20) + common +
                       struct.pack("<HHHHHII", len(encoded), 0, 0, 0, 0, 0o644 << 16, offset) + encoded)
        header = struct.pack("<IH", LOCAL_HEADER, 20) + common + struct.pack("<HH", len(encoded), 0) + encoded
        local.append(header + data)
        offset += len(header) + len(data)
    directory = b"".join(central)
    total = len(members)
    with open(path, "wb") as f:
        f.write(b"".join(local))
        f.write(directory)
        if total >= 0xFFFF:
            f.write(struct.pack("<IQHHIIQQQQ", ZIP64_END, 44, 0x0314, 45, 0, 0, total, total,
                                len(directory), offset))
            f.write(struct.pack("<IIQI", ZIP64_LOCATOR, 0, offset + len(directory), 1))
        short = min(total, 0xFFFF)
        f.write(struct.pack("<IHHHHIIH", END_OF_DIRECTORY, 0, 0, short, short, len(directory), offset, 0))
    return path


def write_member_zip(path, name, payload, size=None, compressed_size=None, padding=0):
    """Writes a zip of one member from payload, its headers declaring size and
    compressed_size (by default the payload's own) and padding zero bytes after
    its data (room for a declared compressed size beyond the real one). The
    sizes go in zip64 fields where they need them."""
    size = payload.size if size is None else size
    compressed_size = payload.compressed_size if compressed_size is None else compressed_size
    zip64 = size >= 0xFFFFFFFF or compressed_size >= 0xFFFFFFFF
    encoded = name.encode("utf-8")
    dos_time = (STAMP[3] << 11) | (STAMP[4] << 5) | (STAMP[5] // 2)
    dos_date = ((STAMP[0] - 1980) << 9) | (STAMP[1] << 5) | STAMP[2]
    needed = 46 if payload.method == zipfile.ZIP_BZIP2 else (45 if zip64 else 20)
    short_size, short_compressed = (0xFFFFFFFF, 0xFFFFFFFF) if zip64 else (size, compressed_size)
    extra = struct.pack("<HHQQ", 1, 16, size, compressed_size) if zip64 else b""
    common = struct.pack("<HHHHIII", 0, payload.method, dos_time, dos_date, payload.crc,
                         short_compressed, short_size)
    with open(path, "wb") as f:
        f.write(struct.pack("<IH", LOCAL_HEADER, needed) + common +
                struct.pack("<HH", len(encoded), len(extra)) + encoded + extra)
        for part in payload.parts():
            f.write(part)
        f.write(bytes(padding))
        directory_at = f.tell()
        f.write(struct.pack("<IHH", CENTRAL_HEADER, 0x0314, needed) + common +
                struct.pack("<HHHHHII", len(encoded), len(extra), 0, 0, 0, 0o644 << 16, 0) +
                encoded + extra)
        directory_end = f.tell()
        if zip64:
            f.write(struct.pack("<IQHHIIQQQQ", ZIP64_END, 44, 0x0314, 45, 0, 0, 1, 1,
                                directory_end - directory_at, directory_at))
            f.write(struct.pack("<IIQI", ZIP64_LOCATOR, 0, directory_end, 1))
        f.write(struct.pack("<IHHHHIIH", END_OF_DIRECTORY, 0, 0, 1, 1,
                            directory_end - directory_at, directory_at, 0))
    return path
