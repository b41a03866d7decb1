"""What the tmux pane runs: the program as its child, the way a login shell
runs a command. A hangup of the terminal reaches this process (the session's
leader) and is passed on to the program, as a shell passes it on to its jobs;
the program's exit status (128 + n after signal n) goes to a file, and the pane
then stays, so the terminal the program left can be read.

  pane.py STATUS_FILE PROGRAM [ARG...]
"""

import signal
import subprocess
import sys

child = subprocess.Popen(sys.argv[2:])


def pass_on(number, _frame):
    child.send_signal(number)


signal.signal(signal.SIGHUP, pass_on)
# The terminal's own Ctrl+C and Ctrl+\ reach the program directly.
signal.signal(signal.SIGINT, lambda *_: None)
signal.signal(signal.SIGQUIT, lambda *_: None)
code = child.wait()
with open(sys.argv[1], "w") as status:
    status.write(str(code if code >= 0 else 128 - code))
signal.signal(signal.SIGHUP, signal.SIG_DFL)
while True:
    signal.pause()
