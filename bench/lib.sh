# What the benchmark scripts share: a run's result read, and the statistics
# and units of their tables. Sourced by bench/run, bench/gedcom_lines.sh and
# bench/gedcom_lists.sh.

# Prints "wall maxrss_kb" of a bench_measure result line; a run that failed
# stops the script, with `what` named.
wall_and_peak() {
  local line=$1 what=$2
  case "$line" in *" status=0") ;; *) echo "failed: $what ($line)" >&2; exit 1 ;; esac
  sed -E 's/wall=([^ ]+) maxrss_kb=([^ ]+).*/\1 \2/' <<<"$line"
}

# Of numbers on standard input, one a line.
median() { sort -g | awk '{v[NR]=$1} END {print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
minimum() { sort -g | head -1; }
maximum() { sort -g | tail -1; }

# a / b to two places; 0 when b is 0.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", (b > 0) ? a / b : 0}'; }
# Seconds as milliseconds, to one place.
ms() { awk -v s="$1" 'BEGIN {printf "%.1f", s * 1000}'; }
# A file's size in megabytes (10^6 bytes), whole.
megabytes() { awk -v b="$(stat -c %s "$1")" 'BEGIN {printf "%.0f", b / 1e6}'; }
