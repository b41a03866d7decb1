#!/usr/bin/env bash
# A plain install (cmake --install) into a temporary prefix: the programs run
# from it, every program has its man page, every page of man/ is installed and
# reads without a single warning from man and groff (man exits 0 even when
# groff warns, so standard error is what tells), and the README, the licence
# and the changelog are in the documentation folder, without the package's own
# copyright and changelog.gz. pafcal finds its catalogs under the prefix, with
# no language variable or installed locale to help it, and speaks as the one
# in the build folder does.
#   install_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v man >/dev/null || { echo "SKIPPED: man is not installed (man-db)"; exit 77; }

prefix=$(mktemp -d /tmp/corvandel-install.XXXXXX)
trap 'rm -rf "$prefix" "$prefix.moved"' EXIT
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
languages=$(grep -c '^[a-z]' "$CORVANDEL_PO_DIR/LINGUAS")
for language in $(grep '^[a-z]' "$CORVANDEL_PO_DIR/LINGUAS"); do
  [ -s "$prefix/share/locale/$language/LC_MESSAGES/pafcal.mo" ] ||
    fail "share/locale/$language/LC_MESSAGES/pafcal.mo is not installed"
done
clean=(env -u LANGUAGE -u LANG -u LC_ALL -u LC_MESSAGES)
for language in de pl; do
  installed=$("${clean[@]}" "$prefix/bin/pafcal" --lang "$language" --help)
  built=$("${clean[@]}" "$build/pafcal" --lang "$language" --help)
  [ "$installed" = "$built" ] || fail "the installed pafcal --lang $language is not the built one"
  [ "$installed" != "$("${clean[@]}" "$prefix/bin/pafcal" --help)" ] ||
    fail "the installed pafcal --lang $language speaks English"
done
# A prefix moved elsewhere still finds its own catalogs.
mv "$prefix" "$prefix.moved"
prefix=$prefix.moved
moved=$("${clean[@]}" LANG=pl_PL.UTF-8 "$prefix/bin/pafcal" --help)
[ "$moved" = "$("${clean[@]}" "$build/pafcal" --lang pl --help)" ] ||
  fail "a moved prefix's pafcal does not find its catalogs"
echo "installed into a prefix: corvandel $version, $(ls "$pages" | wc -l) man pages, $languages catalogs"
