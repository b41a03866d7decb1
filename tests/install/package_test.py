"""The Debian package: `cpack -G DEB` builds it from the build folder; its
control fields carry the dependencies dpkg-shlibdeps computed and recommend
cups-client; every entry is owned by root with the usual modes; unpacked with
dpkg-deb -x, its paftool writes the sample family and its corvandel makes a
list of it in tmux; and lintian finds neither errors nor warnings in it."""

import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "terminal"))
from tmux_session import TmuxSession, check, fail  # noqa: E402

TOOLS = {"dpkg-deb": "dpkg", "dpkg-shlibdeps": "dpkg-dev", "file": "file", "lintian": "lintian"}


def run(*command, **options):
    result = subprocess.run(command, capture_output=True, text=True, **options)
    if result.returncode != 0:
        fail(f"{' '.join(command)} exited with {result.returncode}:\n{result.stdout}{result.stderr}")
    return result.stdout


def build_package(work):
    run(os.environ["CORVANDEL_CPACK"], "--config",
        os.path.join(os.environ["CORVANDEL_BUILD_DIR"], "CPackConfig.cmake"),
        "-G", "DEB", "-B", work)
    debs = [name for name in os.listdir(work) if name.endswith(".deb")]
    check(len(debs) == 1, f"one package is built, not {debs}")
    return os.path.join(work, debs[0])


def check_control(deb, version):
    field = lambda name: run("dpkg-deb", "-f", deb, name).strip()
    print(run("dpkg-deb", "-I", deb))
    check(field("Package") == "corvandel" and field("Version") == version,
          f"package corvandel {version}, not {field('Package')} {field('Version')}")
    depends = field("Depends")
    # Computed by dpkg-shlibdeps: each library's package with its least version.
    for library in ("libc6", "libncursesw6", "libtinfo6"):
        check(re.search(rf"(^|, ){library} \(>= [^)]+\)", depends),
              f"Depends names {library} with a version: {depends}")
    check("cups-client" in field("Recommends").split(", "), "cups-client is recommended")
    description = field("Description").splitlines()
    check(len(description) > 3, f"a description of more than its synopsis: {description}")


def check_contents(deb):
    """Every entry root's; directories and programs 0755, other files 0644."""
    listing = run("dpkg-deb", "-c", deb).splitlines()
    names = set()
    for line in listing:
        mode, owner, _size, _date, _time, name = line.split(None, 5)
        names.add(name.lstrip("."))
        check(owner == "root/root", f"{name} is owned by root: {line}")
        expected = "drwxr-xr-x" if mode[0] == "d" else (
            "-rwxr-xr-x" if "/bin/" in name else "-rw-r--r--")
        check(mode == expected, f"{name} has mode {expected}: {line}")
    for name in ("/usr/bin/corvandel", "/usr/bin/paftool", "/usr/share/man/man1/corvandel.1.gz",
                 "/usr/share/man/man1/paftool.1.gz", "/usr/share/doc/corvandel/copyright",
                 "/usr/share/doc/corvandel/changelog.gz", "/usr/share/doc/corvandel/README.md"):
        check(name in names, f"the package holds {name}")
    check("/usr/share/doc/corvandel/LICENSE" not in names, "the licence is the copyright file only")
    for language in ("de", "fr", "pl", "sv"):
        catalog = f"/usr/share/locale/{language}/LC_MESSAGES/pafcal.mo"
        check(catalog in names, f"the package holds {catalog}")


def run_unpacked(root, version):
    programs = os.path.join(root, "usr", "bin")
    got = run(os.path.join(programs, "corvandel"), "--version").strip()
    check(got == f"corvandel {version}", f"the unpacked corvandel --version says {got!r}")
    start = os.path.join(root, "start")
    run(os.path.join(programs, "paftool"), "make", os.environ["CORVANDEL_SAMPLE"],
        os.path.join(start, "PAF", "DATA"))
    script = '"$0"; echo "STATUS=$?"; exec sleep 600'
    with TmuxSession("package", ["sh", "-c", script, os.path.join(programs, "corvandel")],
                     cwd=start) as session:
        session.wait_text("Where is the PAF database located?")
        session.send("3")
        session.wait_text("What is the location of the output?")
        session.send("1")
        session.wait_text("Generate list for")
        session.send("1")
        page = session.wait_text("Select:")
        check("RIN" in page and "Name" in page, "the list of birthdays is shown", page)
        session.send("Escape")
        session.wait_text("What is the location of the output?")
        session.send("0")
        session.wait_text("STATUS=0")
    print("the unpacked corvandel showed the sample family's birthdays and ended with 0")
    # The unpacked pafcal finds the package's catalogs beside it, with no locale installed.
    env = {k: v for k, v in os.environ.items()
           if k not in ("LANGUAGE", "LANG") and not k.startswith("LC_")}
    polish = subprocess.run([os.path.join(programs, "pafcal"), "--help"], capture_output=True,
                            text=True, env=dict(env, LANG="pl_PL.UTF-8"), check=True).stdout
    check(polish.startswith("użycie: pafcal"), "the unpacked pafcal speaks Polish", polish[:80])


def run_lintian(deb):
    result = subprocess.run(["lintian", "--display-info", "--pedantic",
                             "--fail-on", "error,warning", deb], capture_output=True, text=True)
    tags = [line for line in result.stdout.splitlines() if re.match(r"^[A-Z]: ", line)]
    print("lintian:", "\n  ".join(["", *tags]) if tags else "no tags")
    check(result.returncode == 0 and not any(t.startswith(("E:", "W:")) for t in tags),
          f"lintian finds no errors or warnings (exit {result.returncode}):\n"
          f"{result.stdout}{result.stderr}")


def main():
    missing = sorted({pkg for tool, pkg in TOOLS.items() if shutil.which(tool) is None})
    if missing:
        print(f"SKIPPED: missing Debian packages: {' '.join(missing)}")
        return 77
    version = os.environ["CORVANDEL_VERSION"]
    work = tempfile.mkdtemp(prefix="corvandel-package-")
    try:
        deb = build_package(work)
        check_control(deb, version)
        check_contents(deb)
        root = os.path.join(work, "root")
        run("dpkg-deb", "-x", deb, root)
        run_unpacked(root, version)
        run_lintian(deb)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
