"""What the loopback server scripts share: lines to the test, and the end with the input."""

import os
import sys
import threading


def say(line):
    """One line to the test, at once."""
    sys.stdout.write(line + "\n")
    sys.stdout.flush()


def end_with_input():
    """Ends the process as soon as its input closes (the test is done with it)."""

    def wait():
        sys.stdin.read()
        os._exit(0)

    threading.Thread(target=wait, daemon=True).start()
