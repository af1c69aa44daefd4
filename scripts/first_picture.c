// Start-up to the first picture: starts a program on the X display and watches the screen
// until a pixel that is not black shows; prints the milliseconds that took.
// Usage: first_picture TIMEOUT_S PROGRAM ARGS...   (DISPLAY names the screen, black at first)
// Built and run by scripts/cpu_usage.sh; the program is ended once the picture shows.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static int something_shows(Display* d, Window root, int w, int h) {
    XImage* im = XGetImage(d, root, 0, 0, w, h, AllPlanes, ZPixmap);
    if (!im) return 0;
    int found = 0;
    for (int y = 0; y < h && !found; y += 2)
        for (int x = 0; x < w; x += 2)
            if (XGetPixel(im, x, y) & 0xFFFFFF) { found = 1; break; }
    XDestroyImage(im);
    return found;
}

int main(int argc, char** argv) {
    if (argc < 3) { fprintf(stderr, "usage: first_picture TIMEOUT_S PROGRAM ARGS...\n"); return 2; }
    Display* d = XOpenDisplay(NULL);
    if (!d) { fprintf(stderr, "first_picture: no display\n"); return 2; }
    Window root = DefaultRootWindow(d);
    const int w = DisplayWidth(d, DefaultScreen(d)), h = DisplayHeight(d, DefaultScreen(d));
    if (something_shows(d, root, w, h)) { fprintf(stderr, "first_picture: the screen is not black\n"); return 2; }
    const double timeout = atof(argv[1]) * 1e3;
    const double start = now_ms();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    while (now_ms() - start < timeout) {
        if (something_shows(d, root, w, h)) {
            printf("%.1f\n", now_ms() - start);
            fflush(stdout);
            kill(child, SIGKILL);
            return 0;
        }
    }
    kill(child, SIGKILL);
    fprintf(stderr, "first_picture: nothing showed within %s s\n", argv[1]);
    return 1;
}
