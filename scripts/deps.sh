# Sourced by the scripts: makes sure the Debian packages they use are there.
# As root, missing ones are installed; otherwise they are named and the script stops.
need_packages() {
  local missing=()
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    if ! apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends "${missing[@]}" >/dev/null 2>&1; then
      apt-get update >/dev/null
      apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends "${missing[@]}" >/dev/null
    fi
  else
    echo "Please install these Debian packages first: ${missing[*]}" >&2
    return 1
  fi
}

# gettext: msgfmt compiles pafcal's catalogs (and xgettext, msgmerge keep them).
BUILD_PACKAGES=(cmake g++ make pkg-config libncurses-dev libgtest-dev libgmock-dev tmux python3 locales
  nlohmann-json3-dev libical-dev libicu-dev libzip-dev gettext)
# The real calendar clients that read pafcal's iCalendar files in the tests;
# for the HTML calendar, chromium prints it (in DejaVu Sans, which its print
# sizes are measured with), poppler reads the PDF and tidy checks the page.
# GEDCOM dates in other calendars are checked against python3-convertdate.
# The install and package tests: man pages read by man and groff, the Debian
# package built by cpack (dpkg-shlibdeps, file) and checked by lintian.
# The GEDZIP suite reads zips made by the zip tool beside Python's own.
# python3-icu: ICU's own month and weekday names, which pafcal's are checked against.
# LibreOffice Calc opens pafcal's CSV of names (read back by python3-openpyxl), and
# GNU time measures pafcal's peak memory on hostile GEDCOM files.
TEST_PACKAGES=(python3-icalendar python3-recurring-ical-events khal zip python3-icu
  libreoffice-calc-nogui python3-openpyxl
  chromium fonts-dejavu-core poppler-utils tidy python3-convertdate time
  man-db groff-base dpkg-dev file lintian)
# The fuzz stage of scripts/test builds with clang's libFuzzer (its runtime is
# libclang-rt-14-dev, only recommended by clang).
FUZZ_PACKAGES=(clang libclang-rt-14-dev)
# bench/run counts system calls with perf (optional: without it, no counts),
# and runs Gramps' GEDCOM import and report beside the programs (the peer).
BENCH_PACKAGES=(linux-perf gramps)
