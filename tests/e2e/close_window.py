#!/usr/bin/env python3
"""Sends WM_DELETE_WINDOW to a window, as a window manager does when its close button is
pressed. Usage: close_window.py WINDOW_ID (decimal or 0x hex)."""
import sys

from x_client_message import open_x, send

CURRENT_TIME = 0


def main():
    window = int(sys.argv[1], 0)
    x11, display = open_x("close_window.py")
    delete = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    if not send(x11, display, window, window, b"WM_PROTOCOLS", [delete, CURRENT_TIME]):
        sys.exit("close_window.py: the message could not be sent")
    x11.XCloseDisplay(display)


if __name__ == "__main__":
    main()
