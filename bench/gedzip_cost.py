#!/usr/bin/env python3
"""What reading a GEDZIP costs beside the plain file: a GEDCOM of about 100 MB
(the tests' sample_gedcom, which compresses as real exports do) written plain
and as GEDZIPs deflated and stored, each read to its end through its byte
source by bench_gedcom_sources. Prints a table; asserts nothing.

    bench/gedzip_cost.py [--runs N] [--megabytes M]

BUILD_DIR (default build-bench) is the Release build used, as for bench/run."""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import zipfile

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(root, "tests", "gedcom"))
import gedzip_files as gz  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--megabytes", type=int, default=100)
    args = parser.parse_args()
    build = os.path.abspath(os.environ.get("BUILD_DIR", os.path.join(root, "build-bench")))
    subprocess.run(["cmake", "-S", root, "-B", build, "-DCMAKE_BUILD_TYPE=Release", "-DBUILD_TESTING=OFF"],
                   check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build, "-j8", "--target", "bench_gedcom_sources"],
                   check=True, stdout=subprocess.DEVNULL)
    program = os.path.join(build, "bench", "bench_gedcom_sources")

    work = tempfile.mkdtemp(prefix="gedzip-bench-")
    try:
        block = gz.sample_gedcom(10000)
        data = block * max(1, args.megabytes * 1000 * 1000 // len(block))
        plain = os.path.join(work, "tree.ged")
        with open(plain, "wb") as f:
            f.write(data)
        rows = []
        for label, method in (("deflated", zipfile.ZIP_DEFLATED), ("stored", zipfile.ZIP_STORED),
                              ("bzip2", zipfile.ZIP_BZIP2)):
            path = gz.write_gdz(os.path.join(work, label + ".gdz"), [("gedcom.ged", data)], method=method)
            lines = subprocess.run([program, "--runs", str(args.runs), plain, path], check=True,
                                   capture_output=True, text=True).stdout.split("\n")
            fields = [dict(word.split("=") for word in line.split()[1:]) for line in lines[:2]]
            rows.append((label, os.path.getsize(path), fields[0], fields[1]))
        print(f"member: {len(data):,} bytes; {args.runs} runs; medians (best)")
        print("| GEDZIP | zip bytes | plain ms | GEDZIP ms | GEDZIP / plain |")
        print("|---|---|---|---|---|")
        for label, size, plain_times, zip_times in rows:
            ratio = float(zip_times["median_ms"]) / float(plain_times["median_ms"])
            print(f"| {label} | {size:,} | {plain_times['median_ms']} ({plain_times['best_ms']}) | "
                  f"{zip_times['median_ms']} ({zip_times['best_ms']}) | {ratio:.1f} |")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
