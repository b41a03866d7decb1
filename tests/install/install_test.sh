#!/usr/bin/env bash
# A plain install (cmake --install) into a temporary prefix: the programs run
# from it, every program has its man page, every page of man/ is installed and
# reads without a single warning from man and groff (man exits 0 even when
# groff warns, so standard error is what tells), and the README, the licence
# and the changelog are in the documentation folder, without the package's own
# copyright and changelog.gz.
#   install_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v man >/dev/null || { echo "SKIPPED: man is not installed (man-db)"; exit 77; }

prefix=$(mktemp -d /tmp/corvandel-install.XXXXXX)
trap 'rm -rf "$prefix"' EXIT
"${CORVANDEL_CMAKE:-cmake}" --install "$build" --prefix "$prefix" >/dev/null

got=$("$prefix/bin/corvandel" --version)
[ "$got" = "corvandel $version" ] || fail "the installed corvandel --version says '$got'"
"$prefix/bin/paftool" --help >/dev/null || fail "the installed paftool --help failed"

docs=$prefix/share/doc/corvandel
for file in README.md LICENSE changelog; do
  [ -s "$docs/$file" ] || fail "share/doc/corvandel/$file is not installed"
done
for file in copyright changelog.gz; do
  [ ! -e "$docs/$file" ] || fail "share/doc/corvandel/$file belongs to the package only"
done

pages=$prefix/share/man/man1
for program in "$prefix"/bin/*; do
  [ -f "$pages/$(basename "$program").1.gz" ] || fail "$(basename "$program") has no man page"
done
for source in "$CORVANDEL_MAN_SOURCES"/*.1; do
  page=$pages/$(basename "$source").gz
  [ -f "$page" ] || fail "$(basename "$source") is not installed"
  gzip -dc "$page" | cmp -s - "$source" || fail "$(basename "$page") is not $(basename "$source")"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man --warnings -l $(basename "$page"):
$warnings"
  echo "$(basename "$page"): no warnings"
done
echo "installed into a prefix: corvandel $version, $(ls "$pages" | wc -l) man pages"
