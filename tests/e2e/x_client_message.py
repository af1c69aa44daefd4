"""A client message to a window, sent through libX11 by ctypes (no Python package needed):
what the e2e scripts use to act as a window manager's buttons do."""
import ctypes
import ctypes.util
import sys


class ClientMessage(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int),
        ("serial", ctypes.c_ulong),
        ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p),
        ("window", ctypes.c_ulong),
        ("message_type", ctypes.c_ulong),
        ("format", ctypes.c_int),
        ("data", ctypes.c_long * 5),
    ]


class Event(ctypes.Union):
    _fields_ = [("client", ClientMessage), ("pad", ctypes.c_long * 24)]


CLIENT_MESSAGE = 33


def open_x(caller):
    """libX11 with the calls used here typed, and an open display; exits naming `caller` when
    there is none."""
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.POINTER(Event)]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit(f"{caller}: cannot open the display")
    return x11, display


def send(x11, display, to, window, message_type, data, mask=0):
    """Sends `message_type` (an atom's name) about `window` to the window `to`, with up to five
    longs of data; False when it could not be sent."""
    event = Event()
    event.client.type = CLIENT_MESSAGE
    event.client.send_event = 1
    event.client.window = window
    event.client.message_type = x11.XInternAtom(display, message_type, 0)
    event.client.format = 32
    for n, value in enumerate(data):
        event.client.data[n] = value
    sent = x11.XSendEvent(display, to, 0, mask, ctypes.byref(event))
    x11.XFlush(display)
    return bool(sent)
