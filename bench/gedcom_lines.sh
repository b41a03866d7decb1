#!/usr/bin/env bash
# The GEDCOM line reader against its floor: a synthetic file of N individuals
# (and N/2 families) in UTF-8, read by the floor (1 MiB blocks, lines split,
# each level and tag found) and by the line reader: every line with nothing
# asked, then asked for what the birthday lists need, and what all four lists
# need, interleaved run by run; the UTF-16LE and ANSEL copies of the file for
# the birthday lists beside them; then our one-byte and UTF-16 decoding
# against iconv's. Prints a Markdown table; asserts no times. bench/run includes it.
#
#   bench/gedcom_lines.sh [--runs N] [--individuals N]
#
# BUILD_DIR (default build-bench) is the Release build used.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/lib.sh

runs=7
individuals=1000000
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --individuals) individuals=$2; shift 2 ;;
    *) echo "usage: bench/gedcom_lines.sh [--runs N] [--individuals N]" >&2; exit 2 ;;
  esac
done

build=${BUILD_DIR:-build-bench}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j8 --target bench_gedcom_lines bench_measure >/dev/null
bin=$(cd "$build/bench" && pwd)

work=$(mktemp -d /tmp/corvandel-gedcom-lines.XXXXXX)
trap 'rm -rf "$work"' EXIT
"$bin/bench_gedcom_lines" generate "$individuals" "$work/utf8.ged"
"$bin/bench_gedcom_lines" convert "$work/utf8.ged" "$work/utf16.ged" utf16le
"$bin/bench_gedcom_lines" convert "$work/utf8.ged" "$work/ansel.ged" ansel

# Prints "wall maxrss_kb" of one run; its standard output goes to a file.
measure() {
  local out=$1
  shift
  wall_and_peak "$("$bin/bench_measure" --stdout "$out" "$@")" "$*"
}

kinds=(floor lines birthdays lists birthdays16 birthdaysansel)
declare -A command=(
  [floor]="floor $work/utf8.ged"
  [lines]="lines $work/utf8.ged"
  [birthdays]="birthdays $work/utf8.ged"
  [lists]="lists $work/utf8.ged"
  [birthdays16]="birthdays $work/utf16.ged"
  [birthdaysansel]="birthdays $work/ansel.ged"
)
for kind in "${kinds[@]}"; do : >"$work/$kind.wall"; : >"$work/$kind.rss"; done
for ((r = 0; r < runs; r++)); do
  # Interleaved, so that all see the same machine.
  for kind in "${kinds[@]}"; do
    read -r wall rss <<<"$(measure "$work/$kind.out" "$bin/bench_gedcom_lines" ${command[$kind]})"
    echo "$wall" >>"$work/$kind.wall"
    echo "$rss" >>"$work/$kind.rss"
  done
done

floor=$(median <"$work/floor.wall")
best_floor=$(minimum <"$work/floor.wall")
same=yes
cmp -s "$work/birthdays.out" "$work/birthdays16.out" && cmp -s "$work/birthdays.out" "$work/birthdaysansel.out" || same=NO
row() {
  local kind=$1 name=$2 file=$3 wall
  wall=$(median <"$work/$kind.wall")
  echo "| $name | $(megabytes "$file") | $(ms "$wall") | $(ratio "$wall" "$floor") | $(ratio "$(minimum <"$work/$kind.wall")" "$best_floor") | $(maximum <"$work/$kind.rss") |"
}
echo "| Reading ($individuals individuals, $((individuals / 2)) families) | File MB | ms | / floor | Best / best floor | Peak memory KB |"
echo "|---|---:|---:|---:|---:|---:|"
row floor "Floor: 1 MiB blocks, lines split, each level and tag found (UTF-8)" "$work/utf8.ged"
row lines "Line reader, every line, nothing asked (UTF-8)" "$work/utf8.ged"
row birthdays "Line reader, what the birthday lists need (UTF-8)" "$work/utf8.ged"
row lists "Line reader, what all four lists need (UTF-8)" "$work/utf8.ged"
row birthdays16 "Birthday lists, UTF-16LE copy" "$work/utf16.ged"
row birthdaysansel "Birthday lists, ANSEL copy" "$work/ansel.ged"
echo
echo "Median of $runs interleaved runs, whole processes. The three copies give the same values: $same ($(cat "$work/birthdays.out"))."
echo
read -r names table iconv same_names <<<"$("$bin/bench_gedcom_lines" decoders "$work/utf8.ged" |
  awk -F'[ =]' 'NR == 1 {print $2, $4, $6, $8}')"
read -r megs ours theirs same_utf16 <<<"$("$bin/bench_gedcom_lines" decoders "$work/utf8.ged" |
  awk -F'[ =]' 'NR == 2 {print $2, $4, $6, $8}')"
echo "Decoding against iconv: $names CP1252 names one at a time, $table ns a name by our table, $iconv ns by iconv (same bytes: $same_names); $megs MB of UTF-16LE in 256 KiB pieces, $ours ms by our decoder, $theirs ms by iconv (same bytes: $same_utf16)."
