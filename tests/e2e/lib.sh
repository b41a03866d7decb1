# Sourced by the script-driven tests: runs the real program in a private tmux
# server at 80x25 and waits for screen conditions under a deadline.
#   e2e_setup                 makes $E2E_TMP and a tmux server of its own
#   e2e_start DIR [VAR=VALUE...] -- PROGRAM [ARG...]
#                             starts PROGRAM in DIR, in a UTF-8 locale unless a
#                             LANG/LC_ALL is given
#   e2e_keys KEY...           tmux send-keys (key names: Enter Escape NPage ...)
#   e2e_wait TEXT [SECONDS]   waits until TEXT shows on the screen
#   e2e_wait_gone TEXT [SECONDS]
#   e2e_wait_exit [SECONDS]   waits for the program to end; prints its status
#   e2e_screen [-e]           the screen as text (-e: with colour escapes)
# Everything ends with the test: the EXIT trap kills the tmux server and removes
# $E2E_TMP.
E2E_TMP=
E2E_SOCK=
E2E_PANE=

e2e_tmux() { tmux -S "$E2E_SOCK" "$@"; }

e2e_cleanup() {
  if [ -n "$E2E_SOCK" ] && [ -S "$E2E_SOCK" ]; then e2e_tmux kill-server 2>/dev/null || true; fi
  [ -n "$E2E_TMP" ] && rm -rf "$E2E_TMP"
  return 0
}

e2e_fail() {
  echo "FAIL: $*" >&2
  if [ -n "$E2E_PANE" ]; then
    echo "--- screen ---" >&2
    e2e_tmux capture-pane -p -t "$E2E_PANE" >&2 2>/dev/null || true
  fi
  exit 1
}

e2e_setup() {
  type -P tmux >/dev/null || { echo "tmux is not installed"; exit 77; }
  E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/corvandel-e2e.XXXXXX")
  chmod 755 "$E2E_TMP"
  E2E_SOCK="$E2E_TMP/tmux.sock"
  trap e2e_cleanup EXIT
  trap 'exit 143' TERM INT
  printf '%s\n' 'set -g status off' 'set -g remain-on-exit on' 'set -g escape-time 0' \
    'set -g default-terminal tmux-256color' 'set -g history-limit 0' >"$E2E_TMP/tmux.conf"
}

e2e_start() {
  local dir=$1; shift
  local vars=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do vars+=("$1"); shift; done
  shift
  local locale=(LANG=C.UTF-8 LC_ALL=C.UTF-8)
  for v in "${vars[@]}"; do case $v in LANG=*|LC_ALL=*) locale=() ;; esac; done
  e2e_tmux -f "$E2E_TMP/tmux.conf" new-session -d -x 80 -y 25 -c "$dir" \
    env "${locale[@]}" "${vars[@]}" "$@"
  E2E_PANE=$(e2e_tmux list-panes -F '#{pane_id}' | head -n1)
}

e2e_keys() { e2e_tmux send-keys -t "$E2E_PANE" "$@"; }

e2e_screen() { e2e_tmux capture-pane -p "$@" -t "$E2E_PANE"; }

# Polls the screen (tmux keeps it; polling only reads it) until the condition holds.
e2e_until() {
  local deadline=$(( $(date +%s) + $1 )); shift
  while ! "$@"; do
    [ "$(date +%s)" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}
e2e_shows() { e2e_screen | grep -qF -- "$1"; }
e2e_lacks() { ! e2e_shows "$1"; }
e2e_dead() { [ "$(e2e_tmux display -p -t "$E2E_PANE" '#{pane_dead}')" = 1 ]; }

e2e_wait() { e2e_until "${2:-10}" e2e_shows "$1" || e2e_fail "no \"$1\" on the screen"; }
e2e_wait_gone() { e2e_until "${2:-10}" e2e_lacks "$1" || e2e_fail "\"$1\" stays on the screen"; }
e2e_wait_exit() {
  e2e_until "${1:-10}" e2e_dead || e2e_fail "the program did not end"
  e2e_tmux display -p -t "$E2E_PANE" '#{pane_dead_status}'
}
