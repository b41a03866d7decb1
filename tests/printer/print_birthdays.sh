#!/usr/bin/env bash
# The real printer: a birthday list of 60 entries goes through the program's lp
# to a private CUPS PDF queue, and the PDF read back with pdftotext holds the
# title and heading on every page, 54 entries a page, every entry line in the
# order of the same list written to a plain file, accented names intact.
#   print_birthdays.sh PROGRAM PAFTOOL REPLAY
# Exit 77 (skipped) where CUPS cannot run: not root, or no packages.
set -euo pipefail
PROGRAM=$(realpath "$1") PAFTOOL=$(realpath "$2") REPLAY=$(realpath "$3")
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/cups.sh"
cups_need_packages

T=$(mktemp -d /tmp/corvandel-printer.XXXXXX); chmod 755 "$T"
TMUX_SOCK="$T/tmux.sock"
cleanup() {
  tmux -S "$TMUX_SOCK" kill-server 2>/dev/null || true
  cups_stop
  rm -rf "$T"
}
trap cleanup EXIT; trap 'exit 143' TERM INT

# 60 individuals born on 60 different days, names with accented letters.
python3 - "$T/family.txt" <<'PY'
import sys
given = ["José", "Zoë", "Françoise", "Ångström", "Müller", "Añó", "Élodie", "Sébastien", "Jürgen", "Ñuño"]
with open(sys.argv[1], "w", encoding="utf-8") as out:
    for rin in range(1, 61):
        month, day = (rin - 1) % 12 + 1, (rin - 1) // 12 + 1
        out.write(f"indi | {rin} | {given[rin % 10]} Ann | Café{rin} | {day} "
                  f"{['Jan','Feb','Mar','Apr','May','Jun','Jul','Aug','Sep','Oct','Nov','Dec'][month-1]} {1900 + rin}\n")
PY
for side in real headless; do
  mkdir -p "$T/$side/PAF/DATA"
  "$PAFTOOL" make "$T/family.txt" "$T/$side/PAF/DATA" >/dev/null
done

# The same list to a plain file, on the headless console: what every printed page must hold.
printf '%s\n' "key 3" "key 3" "text OUT.TXT" "key Enter" "key N" "key 1" "key 0" >"$T/file.keys"
HOME="$T" "$REPLAY" "$T/headless" "$T/file.keys" "$(date +%m-%d-%Y)" >/dev/null

cups_start "$T/cups"

tm() { tmux -S "$TMUX_SOCK" "$@"; }
screen_has() { tm capture-pane -p | grep -qF -- "$1"; }
wait_screen() {  # TEXT [present|gone]
  for _ in $(seq 400); do
    if [ "${2:-present}" = present ]; then screen_has "$1" && return 0; else screen_has "$1" || return 0; fi
    sleep 0.05
  done
  echo "FAIL: waiting for \"$1\" ${2:-present}"; tm capture-pane -p; exit 1
}
printf '%s\n' 'set -g status off' 'set -g remain-on-exit on' 'set -g escape-time 0' \
  'set -g default-terminal tmux-256color' >"$T/tmux.conf"
# The exit status goes to a file (tmux does not always keep it); env sets the
# variables, since tmux gives a new session the client's PATH and others.
tm -f "$T/tmux.conf" new-session -d -x 80 -y 25 -c "$T/real" \
  env LC_ALL=C.UTF-8 HOME="$T/cups/home" CUPS_SERVER="$CUPS_SERVER" CUPS_SERVERROOT="$CUPS_SERVERROOT" \
  sh -c '"$0"; echo $? >"$1"' "$PROGRAM" "$T/status"
wait_screen "Where is the PAF database located?"
tm send-keys 3
wait_screen "What is the location of the output?"
tm send-keys 2
wait_screen "Generate list for"
tm send-keys 1
wait_screen "Generate list for" gone
wait_screen "What is the location of the output?"
tm send-keys 0
for _ in $(seq 400); do [ -s "$T/status" ] && break; sleep 0.05; done
status=$(cat "$T/status" 2>/dev/null || true)
[ "$status" = 0 ] || { echo "FAIL: the program ended with status '$status'"; tm capture-pane -p; exit 1; }

cups_wait_jobs 60
mapfile -t pdfs < <(cups_pdfs)
[ ${#pdfs[@]} -eq 1 ] || { echo "FAIL: ${#pdfs[@]} PDFs, expected 1"; HOME=$T lpstat -o || true; exit 1; }
pages=$(pdfinfo "${pdfs[0]}" | awk '/^Pages:/{print $2}')
pdftotext -layout "${pdfs[0]}" "$T/printed.txt"
python3 - "$T/printed.txt" "$T/headless/OUT.TXT" "$pages" <<'PY'
import sys
printed, plain, pages = sys.argv[1], sys.argv[2], int(sys.argv[3])
# pdftotext -layout keeps the words of a line but not always its runs of blanks.
def words(line):
    return " ".join(line.split())
lines = open(plain, "rb").read().decode("cp437").split("\r\n")
assert lines[-1] == "", "the plain file ends inside a line"
heading, entries = words(lines[0]), [words(l) for l in lines[1:-1]]
assert len(entries) == 60, len(entries)
assert any("Françoise" in e for e in entries) and any("CAFÉ" in e or "CAFé" in e for e in entries), entries[:3]
chunks = open(printed, encoding="utf-8").read().split("\f")
chunks = chunks[:-1] if chunks and chunks[-1].strip() == "" else chunks
body = [[words(l) for l in c.split("\n") if l.strip()] for c in chunks]
while body and not body[-1]:
    body.pop()
assert len(body) == 2, f"{len(body)} printed pages with text, expected 2 (PDF pages {pages})"
seen = []
for number, page in enumerate(body, 1):
    assert page[0] == "Birthday List", f"page {number} begins {page[0]!r}"
    assert page[1] == heading, f"page {number} heading {page[1]!r}, expected {heading!r}"
    seen += page[2:]
assert len(body[0]) - 2 == 54, f"page 1 holds {len(body[0]) - 2} entries"
assert seen == entries, "\n".join(f"{a!r} | {b!r}" for a, b in zip(seen, entries) if a != b)[:2000]
assert pages == 2, f"the PDF has {pages} pages, expected 2 (a blank page after the list?)"
print(f"printer test passed: {len(seen)} entries on {len(body)} pages (PDF pages {pages})")
PY
