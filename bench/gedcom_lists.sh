#!/usr/bin/env bash
# pafcal's lists from GEDCOM files: all birthdays to CSV from a synthetic tree
# of N individuals (paftool gedcom-synth, seed 1), beside two floors of the
# same file and output (bench_gedcom_floor: read in large blocks and write the
# list's bytes; that and the lines split with each level and tag found); the
# tree of N/10 for the scale; the same tree padded with ten times its NOTE and
# SOUR lines, and its UTF-16LE, ANSEL and GEDZIP copies; the circle of a
# person in the middle of the tree (--relatives-of, --degree 4) against the
# same list without it. The runs of a round are interleaved, each round
# starting one further along, so that all see the same machine and none
# always follows the same other; medians and best runs of each. The lists are
# written to a memory file system where there is one (/dev/shm), so that no
# run waits on the disk for the bytes another wrote. Prints Markdown tables
# with the goals; asserts no times. bench/run includes it.
#
#   bench/gedcom_lists.sh [--runs N] [--individuals N] [--tries N]
#
# --tries is how many people in the middle of the tree are looked at for the
# largest circle. BUILD_DIR (default build-bench) is the Release build used.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/lib.sh

runs=7
individuals=1000000
tries=100
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --individuals) individuals=$2; shift 2 ;;
    --tries) tries=$2; shift 2 ;;
    *) echo "usage: bench/gedcom_lists.sh [--runs N] [--individuals N] [--tries N]" >&2; exit 2 ;;
  esac
done
small=$((individuals / 10))
degree=4
year=2026

build=${BUILD_DIR:-build-bench}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j8 --target pafcal paftool bench_measure bench_gedcom_floor bench_gedcom_circle >/dev/null
build=$(cd "$build" && pwd)
bin=$build/bench
paftool=$build/tools/paftool

work=$(mktemp -d /tmp/corvandel-gedcom-lists.XXXXXX)
out=$work
if [ -d /dev/shm ] && [ -w /dev/shm ]; then out=$(mktemp -d /dev/shm/corvandel-gedcom-lists.XXXXXX); fi
trap 'rm -rf "$work" "$out"' EXIT
synth() { "$paftool" gedcom-synth --individuals "$1" --seed 1 "${@:3}" "$work/$2" >/dev/null; }
synth "$individuals" utf8.ged
synth "$small" small.ged
synth "$individuals" padded.ged --pad 10
synth "$individuals" utf16.ged --charset utf-16le
synth "$individuals" ansel.ged --charset ansel
python3 bench/gedzip.py "$work/utf8.ged" "$work/gedzip.gdz"
read -r person members relatives <<<"$("$bin/bench_gedcom_circle" "$work/utf8.ged" "$degree" "$tries")"
members=${members#members=}
relatives=${relatives#relatives=}

# Prints "wall maxrss_kb" of one run; its standard output goes to a file.
measure() { wall_and_peak "$("$bin/bench_measure" --stdout "$work/measure.out" "$@")" "$*"; }
kb_mb() { awk -v k="$1" 'BEGIN {printf "%.1f", k * 1024 / 1e6}'; }

# The lists themselves once, unmeasured: the floors write these bytes, every
# copy of the tree must give them, and the summary line gives the counts.
"$build/pafcal" -l all-birthdays -f csv -y "$year" -o "$out/utf8.csv" "$work/utf8.ged" 2>"$work/utf8.err"
"$build/pafcal" -l all-birthdays -f csv -y "$year" -o "$out/small.csv" "$work/small.ged" 2>"$work/small.err"
counts() { sed -nE 's/^pafcal: ([0-9,]+) individuals and ([0-9,]+) families read.*/\1 \2/p' "$1" | tr -d ,; }
read -r people families <<<"$(counts "$work/utf8.err")"
read -r small_people small_families <<<"$(counts "$work/small.err")"

# What each round runs, in its order; "list" stands for pafcal making all
# birthdays as CSV.
kinds=(floor_io floor_lines utf8 small_floor_lines small padded_floor_lines padded utf16 ansel gedzip circle)
declare -A command=(
  [floor_io]="$bin/bench_gedcom_floor io $work/utf8.ged $out/utf8.csv $out/floor_io.csv"
  [floor_lines]="$bin/bench_gedcom_floor lines $work/utf8.ged $out/utf8.csv $out/floor_lines.csv"
  [utf8]="list -o $out/utf8.out $work/utf8.ged"
  [small_floor_lines]="$bin/bench_gedcom_floor lines $work/small.ged $out/small.csv $out/small_floor.csv"
  [small]="list -o $out/small.out $work/small.ged"
  [padded_floor_lines]="$bin/bench_gedcom_floor lines $work/padded.ged $out/utf8.csv $out/padded_floor.csv"
  [padded]="list -o $out/padded.out $work/padded.ged"
  [utf16]="list -o $out/utf16.out $work/utf16.ged"
  [ansel]="list -o $out/ansel.out $work/ansel.ged"
  [gedzip]="list -o $out/gedzip.out $work/gedzip.gdz"
  [circle]="list --relatives-of $person --degree $degree -o $out/circle.out $work/utf8.ged"
)
for kind in "${kinds[@]}"; do : >"$work/$kind.wall"; : >"$work/$kind.rss"; done
for ((r = 0; r < runs; r++)); do
  for ((k = 0; k < ${#kinds[@]}; k++)); do
    kind=${kinds[$(((k + r) % ${#kinds[@]}))]}
    read -r -a words <<<"${command[$kind]}"
    if [ "${words[0]}" = list ]; then
      words=("$build/pafcal" -q -l all-birthdays -f csv -y "$year" "${words[@]:1}")
    fi
    read -r wall rss <<<"$(measure "${words[@]}")"
    echo "$wall" >>"$work/$kind.wall"
    echo "$rss" >>"$work/$kind.rss"
  done
done

same() {
  local file
  for file in "$@"; do cmp -s "$file" "$out/utf8.csv" || { echo NO; return; }; done
  echo yes
}
wall() { median <"$work/$1.wall"; }
best() { minimum <"$work/$1.wall"; }
peak() { maximum <"$work/$1.rss"; }
yes_no() { awk -v a="$1" -v b="$2" 'BEGIN {print (a <= b) ? "yes" : "NO"}'; }

floor_b=$(wall floor_lines)
utf8=$(wall utf8)
entries=$(($(wc -l <"$out/utf8.csv") - 1))
echo "All birthdays to CSV, $entries entries from the $individuals-individual tree. Median of $runs interleaved runs, whole processes; the best run of each beside it."
echo
echo "| File | Individuals | Families | File MB | pafcal ms | Floor (a) ms | Floor (b) ms | pafcal / (b) | Best / best (b) | / UTF-8 | Peak memory MB | Same bytes |"
echo "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---|"
row() {
  local name=$1 kind=$2 file=$3 count=$4 fams=$5 floor_a=$6 floor=$7 out=$8
  local a_ms="-" b_ms="-" over="-" best_over="-"
  [ "$floor_a" != - ] && a_ms=$(ms "$(wall "$floor_a")")
  if [ "$floor" != - ]; then
    b_ms=$(ms "$(wall "$floor")")
    over=$(ratio "$(wall "$kind")" "$(wall "$floor")")
    best_over=$(ratio "$(best "$kind")" "$(best "$floor")")
  fi
  echo "| $name | $count | $fams | $(megabytes "$file") | $(ms "$(wall "$kind")") | $a_ms | $b_ms | $over | $best_over | $(ratio "$(wall "$kind")" "$utf8") | $(kb_mb "$(peak "$kind")") | $out |"
}
row "UTF-8" utf8 "$work/utf8.ged" "$people" "$families" floor_io floor_lines "$(same "$out/utf8.out" "$out/floor_io.csv" "$out/floor_lines.csv")"
small_same=yes
cmp -s "$out/small.out" "$out/small.csv" || small_same=NO
row "UTF-8, a tenth" small "$work/small.ged" "$small_people" "$small_families" - small_floor_lines "$small_same"
row "UTF-8, NOTE and SOUR ten times as long" padded "$work/padded.ged" "$people" "$families" - padded_floor_lines "$(same "$out/padded.out")"
row "UTF-16LE copy" utf16 "$work/utf16.ged" "$people" "$families" - - "$(same "$out/utf16.out")"
row "ANSEL copy" ansel "$work/ansel.ged" "$people" "$families" - - "$(same "$out/ansel.out")"
row "GEDZIP copy" gedzip "$work/gedzip.gdz" "$people" "$families" - - "$(same "$out/gedzip.out")"
echo
echo "Floor (a) reads the file in 1 MiB blocks and writes the list's bytes; floor (b) also splits the lines and finds each level and tag. The copies are the same tree: their floors are the UTF-8 file's."
echo

circle_entries=$(($(wc -l <"$out/circle.out") - 1))
echo "The circle of $person (the largest at --degree $degree of $tries people in the middle tenth of the tree: $relatives relatives, $members with their spouses; $circle_entries birthdays), all birthdays to CSV: $(ms "$(wall circle)") ms, against $(ms "$utf8") ms for the whole list."
echo

goal_memory=$(awk -v i="$people" -v f="$families" 'BEGIN {printf "%.1f", (20e6 + 160 * (i + f)) / 1e6}')
memory=$(kb_mb "$(peak utf8)")
speed=$(ratio "$utf8" "$floor_b")
scale=$(ratio "$utf8" "$(wall small)")
padding=$(awk -v p="$(peak padded)" -v u="$(peak utf8)" 'BEGIN {printf "%.3f", p / u}')
circle=$(ratio "$(wall circle)" "$utf8")
echo "| Goal | Measured | Bound | Met |"
echo "|---|---:|---:|---|"
echo "| All birthdays, $individuals individuals: pafcal / floor (b) | $speed | 2.5 | $(yes_no "$speed" 2.5) |"
echo "| $individuals individuals / $small (scale) | $scale | 11 | $(yes_no "$scale" 11) |"
echo "| Peak memory, MB (20 MB + 160 bytes for each of $people individuals and $families families) | $memory | $goal_memory | $(yes_no "$memory" "$goal_memory") |"
echo "| Peak memory of the padded tree / the tree | $padding | 1.05 | $(yes_no "$padding" 1.05) |"
echo "| The circle's list / the whole list | $circle | 1.20 | $(awk -v a="$circle" 'BEGIN {print (a < 1.2) ? "yes" : "NO"}') |"
