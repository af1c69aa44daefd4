// The window or full screen that shows the game's 640 x 480 picture, enlarged when the
// screen is larger. The game draws as it always has: `screen` is the picture. When the picture
// is shown, `screen` is a 640 x 480 memory bitmap and the library's own screen is kept in
// `real_screen`; showing copies onto it, enlarged when it is larger, the parts of the one that
// changed since the last show.
#pragma once

#include <allegro.h>

#include "display/enlarge.h"

constexpr char WINDOW_TITLE[] = "Quelb";
constexpr int MAX_SCALE = 8;
constexpr int SCALE_AUTO = 0;  // the largest whole scale whose window fits the desktop

// What the player asks for; open_display falls back from it step by step.
struct DisplayChoice {
    bool full_screen;  // false: a window of 640 x 480 times `scale`
    int scale;         // 1 to MAX_SCALE, or SCALE_AUTO; a window's size, ignored in full screen
    bool fitted;       // full screen only: fill the height with a non-whole scale
};

extern DisplayChoice display_shown;  // what open_display last managed to set
extern PictureFrame picture_frame;   // where the picture lies on the real screen
extern BITMAP* real_screen;          // the library's screen bitmap; null before a mode is set

// Sets a graphics mode for `choice`, falling back to smaller scales, then to scale 1, then to
// a 640 x 480 window. False when even that fails (allegro_error says why).
bool open_display(const DisplayChoice& choice);
// A window of the size the desktop gave it (maximised, say), the largest picture that fits in
// it as fitted scaling does, black borders around. The scale asked for stays as it was. False
// when the mode cannot be set.
bool open_window_of_size(int width, int height);
// After a mode is set: the picture becomes a memory bitmap and the library's screen is kept
// aside as `real_screen`, the picture lying in `frame` on it; at scale 1 too, so that a show
// sends only what changed. Only a screen that cannot be written row by row stays `screen` at
// scale 1 without borders. False without memory for the picture.
bool adopt_screen(const PictureFrame& frame);
// Hands the library its own screen back, before the library changes or ends the mode.
void close_display();

// The show step: the whole of back_buffer onto the screen.
void show_frame();
// Shows what the overlays have drawn on `screen` since the last show. Nothing to do when
// `screen` is the real screen; otherwise only the tiles of the picture that differ from the
// picture last shown are copied (enlarged when the screen is larger) onto the real screen and
// sent to the display (everything after a mode was set).
void show_picture();

// The real screen lost what it showed (the library keeps nothing of a full screen switched
// away from): the next show draws its borders and the whole picture again. Any thread may
// call it.
void show_everything_again();

// Keeps the pointer over the picture (full screen borders are out of reach).
void fit_mouse_to_picture();

// The largest whole scale whose window fits a desktop of that size with room for a title bar;
// at least 1, at most MAX_SCALE.
int window_scale_fitting(int desktop_w, int desktop_h);
// The same for this desktop; 1 when its size is unknown. A window of a larger scale asked for
// (by --scale or the settings) is held to it.
int largest_window_scale();
