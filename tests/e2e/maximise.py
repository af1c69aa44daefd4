#!/usr/bin/env python3
"""Asks the window manager to maximise a window, or with --restore to give it back its size,
as a title bar's button does: a _NET_WM_STATE message to the root window.
Usage: maximise.py [--restore] WINDOW_ID."""
import sys

from x_client_message import open_x, send

SUBSTRUCTURE_REDIRECT_AND_NOTIFY = (1 << 20) | (1 << 19)
REMOVE, ADD = 0, 1
FROM_AN_APPLICATION = 1


def main():
    restore = sys.argv[1] == "--restore"
    window = int(sys.argv[-1], 0)
    x11, display = open_x("maximise.py")
    vertical = x11.XInternAtom(display, b"_NET_WM_STATE_MAXIMIZED_VERT", 0)
    horizontal = x11.XInternAtom(display, b"_NET_WM_STATE_MAXIMIZED_HORZ", 0)
    send(x11, display, x11.XDefaultRootWindow(display), window, b"_NET_WM_STATE",
         [REMOVE if restore else ADD, vertical, horizontal, FROM_AN_APPLICATION],
         SUBSTRUCTURE_REDIRECT_AND_NOTIFY)
    x11.XCloseDisplay(display)


if __name__ == "__main__":
    main()
