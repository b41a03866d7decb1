# Sourced by the printer tests: a private CUPS scheduler with one PDF queue,
# made the default destination. Needs root (the cups-pdf backend and its
# per-queue configuration in /etc/cups); anywhere else the test is skipped.
#   cups_need_packages        installs CUPS, cups-pdf and poppler as root; exit 77 if it cannot
#   cups_start DIR            starts cupsd with all its state under DIR; exports CUPS_SERVER
#   cups_wait_jobs [SECONDS]  waits until the PDF queue has no unfinished job
#   cups_pdfs                 the PDF files printed so far, one a line
#   cups_stop                 stops the cupsd started here, by its pid
CUPS_DIR=
CUPS_PID=
CUPS_PDFCONF=

cups_need_packages() {
  if type -P cupsd lp lpadmin lpstat pdftotext pdfinfo >/dev/null && [ -e /usr/lib/cups/backend/cups-pdf ]; then
    return 0
  fi
  if [ "$(id -u)" -ne 0 ]; then
    echo "SKIPPED: CUPS and cups-pdf are not installed and this is not root"; exit 77
  fi
  { apt-get update && apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends \
      cups cups-client printer-driver-cups-pdf poppler-utils; } >/dev/null 2>&1 ||
    { echo "SKIPPED: the CUPS packages could not be installed"; exit 77; }
}

cups_stop() {
  if [ -n "$CUPS_PID" ]; then
    kill "$CUPS_PID" 2>/dev/null || true
    wait "$CUPS_PID" 2>/dev/null || true
    CUPS_PID=
  fi
  [ -n "$CUPS_PDFCONF" ] && rm -f "$CUPS_PDFCONF"
  return 0
}

cups_start() {
  [ "$(id -u)" -eq 0 ] || { echo "SKIPPED: a private cups-pdf queue needs root"; exit 77; }
  CUPS_DIR=$1
  local d=$CUPS_DIR id
  id="pt$(basename "$d" | tr -cd 'A-Za-z0-9')$$"
  CUPS_PDFCONF="/etc/cups/cups-pdf-$id.conf"
  mkdir -p "$d"/etc/ppd "$d"/spool/tmp "$d"/cache "$d"/state "$d"/log "$d"/out "$d"/home
  chmod 755 "$d"                       # filters run as user lp
  printf '%s\n' "ServerRoot $d/etc" "RequestRoot $d/spool" "TempDir $d/spool/tmp" "CacheDir $d/cache" \
    "StateDir $d/state" "ErrorLog $d/log/error_log" "AccessLog $d/log/access_log" "PageLog $d/log/page_log" \
    "Printcap $d/printcap" "SystemGroup root" "User lp" "Group lp" >"$d/etc/cups-files.conf"
  printf '%s\n' "LogLevel info" "Listen $d/cups.sock" "Browsing No" "WebInterface No" "DefaultAuthType None" \
    "DefaultPaperSize A4" "<Policy default>" "JobPrivateAccess all" "JobPrivateValues none" \
    "SubscriptionPrivateAccess all" "SubscriptionPrivateValues none" "<Limit All>" "Order deny,allow" \
    "</Limit>" "</Policy>" >"$d/etc/cupsd.conf"
  cupsd -f -c "$d/etc/cupsd.conf" -s "$d/etc/cups-files.conf" </dev/null >"$d/log/cupsd.out" 2>&1 &
  CUPS_PID=$!
  export CUPS_SERVER="$d/cups.sock" CUPS_SERVERROOT="$d/etc"
  unset LPDEST PRINTER
  local ready=
  # A first start on a fresh, busy machine may take a while: up to a minute.
  for _ in $(seq 600); do
    [ "$(HOME=$d/home lpstat -r 2>/dev/null)" = "scheduler is running" ] && { ready=1; break; }
    kill -0 "$CUPS_PID" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$ready" ] || { cat "$d"/log/* >&2; echo "FAIL: cupsd did not start" >&2; exit 1; }
  printf 'Out %s\nAnonDirName %s\nSpool %s\nLog %s\nLabel 1\n' "$d/out" "$d/out" "$d/spool/cups-pdf" "$d/log" >"$CUPS_PDFCONF"
  HOME=$d/home lpadmin -p PDF -E -v "cups-pdf:/$id" -m lsb/usr/cups-pdf/CUPS-PDF_noopt.ppd -o PageSize=A4 \
    -o pdftops-renderer-default=pdftocairo -o printer-error-policy=abort-job 2>/dev/null
  HOME=$d/home lpadmin -d PDF
  [ "$(HOME=$d/home lpstat -d)" = "system default destination: PDF" ] ||
    { HOME=$d/home lpstat -d >&2; echo "FAIL: the PDF queue is not the default" >&2; exit 1; }
}

cups_wait_jobs() {
  local deadline=$(( $(date +%s) + ${1:-30} ))
  while [ -n "$(HOME=$CUPS_DIR/home lpstat -W not-completed -o PDF 2>/dev/null)" ]; do
    [ "$(date +%s)" -lt "$deadline" ] || { echo "FAIL: the print job did not finish" >&2; tail -n 30 "$CUPS_DIR/log/error_log" >&2; exit 1; }
    sleep 0.1
  done
}

cups_pdfs() { find "$CUPS_DIR/out" -name 'job_*.pdf' | sort; }
