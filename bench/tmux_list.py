#!/usr/bin/env python3
"""One list to a file by the real program in a tmux pane at 80x25.

The pane's command waits on a tmux channel before it starts, so that every key
of the run is already in the terminal's input queue when the program begins:
the program's time is its own, with no wait for keys in it. The keys are those
of the headless bench (database 3, output 3, the file name, Enter, the file
style, the list, then 0 to return to the system). The command is run as given,
typically bench_measure with --result, or perf stat, in front of the program.

The run fails when the program has not ended within the deadline.

Usage: tmux_list.py START_DIR OUTFILE KIND(1-4) plain|csv COMMAND [ARG...]
"""

import os
import subprocess
import sys
import tempfile

DEADLINE = 120.0


def main():
    start_dir, out_file, kind, style = sys.argv[1:5]
    command = sys.argv[5:]
    socket = "corvandel-bench-list-%d" % os.getpid()
    env = dict(os.environ, LC_ALL="C.UTF-8")
    env.pop("TMUX", None)

    def tmux(*args, check=True):
        return subprocess.run(["tmux", "-L", socket, "-f", conf.name] + list(args), check=check,
                              env=env, capture_output=True, text=True).stdout

    if os.path.exists(out_file):
        os.unlink(out_file)
    with tempfile.NamedTemporaryFile("w", suffix=".conf", delete=False) as conf:
        conf.write("set -g status off\nset -g default-terminal tmux-256color\n"
                   "set -sg escape-time 0\nset -g history-limit 0\n")
    try:
        # The pane starts held ("$0" is the socket; the program's command follows)
        # and says when the command has ended, so that nothing polls tmux while
        # the program runs.
        gate = 'tmux -L "$0" wait-for go && "$@"; tmux -L "$0" wait-for -S done'
        tmux("new-session", "-d", "-s", "list", "-x", "80", "-y", "25", "-c", start_dir,
             "--", "sh", "-c", gate, socket, *command)
        keys = ["3", "3"]
        tmux("send-keys", "-t", "list", *keys)
        tmux("send-keys", "-t", "list", "-l", out_file)
        tmux("send-keys", "-t", "list", "Enter", "Y" if style == "csv" else "N", kind, "0")
        tmux("wait-for", "-S", "go")
        try:
            subprocess.run(["tmux", "-L", socket, "wait-for", "done"], env=env, check=True,
                           timeout=DEADLINE)
        except subprocess.TimeoutExpired:
            print("tmux_list: the program did not end", file=sys.stderr)
            print(tmux("capture-pane", "-p", "-t", "list", check=False), file=sys.stderr)
            return 1
    finally:
        subprocess.run(["tmux", "-L", socket, "kill-server"], env=env, capture_output=True)
        os.unlink(conf.name)
    if not os.path.exists(out_file):
        print("tmux_list: the list file was not written", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
