#!/usr/bin/env python3
"""Writes the icon a window carries in its WM_HINTS (pixmap and mask), or with --net in its
_NET_WM_ICON property, as a PAM picture with alpha, as a taskbar would show it.
Usage: window_icon.py [--net] WINDOW_ID OUT.pam. Uses libX11 through ctypes, so it needs no
Python package."""
import ctypes
import ctypes.util
import sys


class WMHints(ctypes.Structure):
    _fields_ = [
        ("flags", ctypes.c_long),
        ("input", ctypes.c_int),
        ("initial_state", ctypes.c_int),
        ("icon_pixmap", ctypes.c_ulong),
        ("icon_window", ctypes.c_ulong),
        ("icon_x", ctypes.c_int),
        ("icon_y", ctypes.c_int),
        ("icon_mask", ctypes.c_ulong),
        ("window_group", ctypes.c_ulong),
    ]


ICON_PIXMAP_HINT = 1 << 2
ICON_MASK_HINT = 1 << 5
ALL_PLANES = ~0
Z_PIXMAP = 2


def write_pam(path, w, h, rgba):
    header = "P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n" % (w, h)
    with open(path, "wb") as f:
        f.write(header.encode() + bytes(rgba))


def net_wm_icon(x11, display, window, path):
    """The first icon of _NET_WM_ICON: width, height, then 0xAARRGGBB pixels in longs."""
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XGetWindowProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long,
                                       ctypes.c_long, ctypes.c_int, ctypes.c_ulong] + [ctypes.c_void_p] * 5
    atom = x11.XInternAtom(display, b"_NET_WM_ICON", 0)
    kind, fmt = ctypes.c_ulong(), ctypes.c_int()
    count, after = ctypes.c_ulong(), ctypes.c_ulong()
    data = ctypes.POINTER(ctypes.c_ulong)()
    x11.XGetWindowProperty(display, window, atom, 0, 1 << 24, 0, 0, ctypes.byref(kind), ctypes.byref(fmt),
                           ctypes.byref(count), ctypes.byref(after), ctypes.byref(data))
    if fmt.value != 32 or count.value < 2:
        sys.exit("window_icon.py: the window has no _NET_WM_ICON")
    w, h = data[0], data[1]
    if count.value < 2 + w * h:
        sys.exit("window_icon.py: _NET_WM_ICON is cut short")
    out = bytearray()
    for i in range(w * h):
        p = data[2 + i]
        out += bytes([(p >> 16) & 255, (p >> 8) & 255, p & 255, (p >> 24) & 255])
    write_pam(path, w, h, out)


def main():
    net = sys.argv[1] == "--net"
    args = sys.argv[2:] if net else sys.argv[1:]
    window = int(args[0], 0)
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XGetWMHints.restype = ctypes.POINTER(WMHints)
    x11.XGetWMHints.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_void_p] * 7
    x11.XGetImage.restype = ctypes.c_void_p
    x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                              ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x11.XGetPixel.restype = ctypes.c_ulong
    x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("window_icon.py: cannot open the display")
    if net:
        net_wm_icon(x11, display, window, args[1])
        return
    hints = x11.XGetWMHints(display, window)
    if not hints or not hints.contents.flags & ICON_PIXMAP_HINT:
        sys.exit("window_icon.py: the window has no icon")
    pixmap = hints.contents.icon_pixmap
    mask = hints.contents.icon_mask if hints.contents.flags & ICON_MASK_HINT else 0
    root, x, y = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_int()
    w, h, border, depth = ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint()
    x11.XGetGeometry(display, pixmap, ctypes.byref(root), ctypes.byref(x), ctypes.byref(y),
                     ctypes.byref(w), ctypes.byref(h), ctypes.byref(border), ctypes.byref(depth))
    image = x11.XGetImage(display, pixmap, 0, 0, w.value, h.value, ALL_PLANES, Z_PIXMAP)
    mask_image = x11.XGetImage(display, mask, 0, 0, w.value, h.value, 1, Z_PIXMAP) if mask else None
    out = bytearray()
    for row in range(h.value):
        for col in range(w.value):
            pixel = x11.XGetPixel(image, col, row)
            shown = x11.XGetPixel(mask_image, col, row) if mask_image else 1
            out += bytes([(pixel >> 16) & 255, (pixel >> 8) & 255, pixel & 255, 255 if shown else 0])
    write_pam(args[1], w.value, h.value, out)


if __name__ == "__main__":
    main()
