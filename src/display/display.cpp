// Setting the graphics mode for the player's choice with its fallbacks, and showing the
// picture on it, enlarged when the mode is larger than the picture.
#include "display/display.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "base/state.h"
#include "display/changed_tiles.h"
#include "display/direct_screen.h"
#include "display/window_identity.h"
#include "display/window_size.h"

DisplayChoice display_shown{false, 1, false};
PictureFrame picture_frame{0, 0, SCREEN_W_PX, SCREEN_H_PX};
BITMAP* real_screen;

namespace {

// Room above a window's picture for its title bar; its side frames may touch the screen's
// edges. So a 1280 x 960 window fits a 1280 x 1024 desktop.
constexpr int TITLE_BAR_ROOM = 40;
constexpr int BORDER_COLOUR = 0x000000;

BITMAP* picture_bitmap;  // the 640 x 480 picture while it is enlarged; kept across modes
BITMAP* enlarged;        // the enlarged picture, when the real screen cannot be written row by row
PixelRect changed_areas[MAX_CHANGED_AREAS];
std::atomic<bool> screen_lost{false};

bool plain(const PictureFrame& frame) {
    return frame.left == 0 && frame.top == 0 && frame.width == SCREEN_W_PX &&
           frame.height == SCREEN_H_PX && screen->w == SCREEN_W_PX && screen->h == SCREEN_H_PX;
}

PictureFrame centred(int screen_w, int screen_h, int width, int height) {
    return PictureFrame{(screen_w - width) / 2, (screen_h - height) / 2, width, height};
}

// The largest picture of the game's shape that fits: whole multiples, or any size when fitted.
PictureFrame frame_for(int screen_w, int screen_h, bool fitted) {
    if (fitted) {
        int height = screen_h;
        int width = height * SCREEN_W_PX / SCREEN_H_PX;
        if (width > screen_w) {
            width = screen_w;
            height = width * SCREEN_H_PX / SCREEN_W_PX;
        }
        return centred(screen_w, screen_h, width, height);
    }
    int n = std::min(screen_w / SCREEN_W_PX, screen_h / SCREEN_H_PX);
    if (n < 1) n = 1;
    return centred(screen_w, screen_h, SCREEN_W_PX * n, SCREEN_H_PX * n);
}

bool set_mode(bool full_screen, int width, int height) {
    const int mode = full_screen ? GFX_AUTODETECT_FULLSCREEN : GFX_AUTODETECT_WINDOWED;
    return set_gfx_mode(mode, width, height, 0, 0) == 0;
}

bool try_display(bool full_screen, int width, int height, const PictureFrame& frame) {
    close_display();
    if (!set_mode(full_screen, width, height)) return false;
    give_window_its_icon();
    if (adopt_screen(frame)) return true;
    close_display();
    return false;
}

bool try_window(int scale) {
    const int width = SCREEN_W_PX * scale, height = SCREEN_H_PX * scale;
    if (!try_display(false, width, height, PictureFrame{0, 0, width, height})) return false;
    let_window_grow();
    return true;
}

bool try_full_screen(int width, int height, const PictureFrame& frame) {
    return try_display(true, width, height, frame);
}

// The asked scale, held to what fits the desktop, with one line when it is held.
int whole_scale(const DisplayChoice& choice) {
    if (choice.scale == SCALE_AUTO) return largest_window_scale();
    const int asked = std::max(1, std::min(choice.scale, MAX_SCALE));
    int desktop_w = 0, desktop_h = 0;
    if (get_desktop_resolution(&desktop_w, &desktop_h) != 0) return asked;
    const int fitting = window_scale_fitting(desktop_w, desktop_h);
    if (asked <= fitting) return asked;
    static int told_for = 0;  // a run says it once for each scale asked
    if (told_for != asked) {
        std::fprintf(stderr, "quelb: a window at scale %d (%dx%d) does not fit the %dx%d desktop; scale %d\n",
                     asked, SCREEN_W_PX * asked, SCREEN_H_PX * asked, desktop_w, desktop_h, fitting);
        told_for = asked;
    }
    return fitting;
}

bool open_full_screen(const DisplayChoice& choice) {
    int desktop_w = 0, desktop_h = 0;
    if (get_desktop_resolution(&desktop_w, &desktop_h) == 0 && desktop_w >= SCREEN_W_PX &&
        desktop_h >= SCREEN_H_PX) {
        const PictureFrame best = frame_for(desktop_w, desktop_h, choice.fitted);
        if (try_full_screen(desktop_w, desktop_h, best)) return true;
        // The desktop's own mode refused: smaller modes of whole multiples, which the library
        // may show centred in a larger one.
        for (int n = best.height / SCREEN_H_PX; n >= 2; n--) {
            const int width = SCREEN_W_PX * n, height = SCREEN_H_PX * n;
            if (try_full_screen(width, height, PictureFrame{0, 0, width, height})) return true;
        }
    }
    return try_full_screen(SCREEN_W_PX, SCREEN_H_PX, PictureFrame{0, 0, SCREEN_W_PX, SCREEN_H_PX});
}

void restore_real_screen_at_exit() { close_display(); }

// Area of the picture enlarged onto the real screen: straight into it when it can be written
// row by row, otherwise into `enlarged` and from there by the library's blit.
void show_area(const PixelRect& area) {
    if (!enlarged) {
        enlarge_area(screen, real_screen, picture_frame, area);
        written_directly(real_screen, real_area(picture_frame, SCREEN_W_PX, SCREEN_H_PX, area));
        return;
    }
    const PictureFrame whole{0, 0, enlarged->w, enlarged->h};
    enlarge_area(screen, enlarged, whole, area);
    const PixelRect part = real_area(whole, SCREEN_W_PX, SCREEN_H_PX, area);
    blit(enlarged, real_screen, part.x, part.y, picture_frame.left + part.x, picture_frame.top + part.y,
         part.w, part.h);
}

bool shows_changed_tiles() { return real_screen && screen != real_screen; }

// A bitmap whose rows can be copied whole into the picture.
bool whole_picture_rows(BITMAP* bmp) {
    return is_memory_bitmap(bmp) && !is_sub_bitmap(bmp) && bitmap_color_depth(bmp) == 32 &&
           bmp->w == SCREEN_W_PX && bmp->h == SCREEN_H_PX;
}

// The real screen around the picture, black. The picture's own place is left as it is, so a
// screen shown again never shows black there before the picture comes.
void clear_borders() {
    const PictureFrame& f = picture_frame;
    const int right = f.left + f.width, bottom = f.top + f.height, w = real_screen->w, h = real_screen->h;
    if (f.top > 0) rectfill(real_screen, 0, 0, w - 1, f.top - 1, BORDER_COLOUR);
    if (bottom < h) rectfill(real_screen, 0, bottom, w - 1, h - 1, BORDER_COLOUR);
    if (f.left > 0) rectfill(real_screen, 0, f.top, f.left - 1, bottom - 1, BORDER_COLOUR);
    if (right < w) rectfill(real_screen, right, f.top, w - 1, bottom - 1, BORDER_COLOUR);
}

// Shows what changed in the picture, with `frame` (when given) copied into it first.
void show_changes(BITMAP* frame) {
    if (screen_lost.exchange(false)) {
        clear_borders();
        forget_shown_picture();
    }
    const int count = frame ? take_changed_frame(frame, screen, changed_areas) : take_changed_areas(screen, changed_areas);
    for (int i = 0; i < count; i++) show_area(changed_areas[i]);
}

}  // namespace

bool open_display(const DisplayChoice& choice) {
    static bool exit_registered = false;
    // The library's exit handler destroys `screen`; it must find its own there. Registered
    // after the library's, so it runs first.
    if (!exit_registered) exit_registered = std::atexit(restore_real_screen_at_exit) == 0;

    DisplayChoice shown = choice;
    if (choice.full_screen && open_full_screen(choice)) {
        shown.fitted = choice.fitted && picture_frame.height % SCREEN_H_PX != 0;
        display_shown = shown;
        return true;
    }
    shown.full_screen = false;
    shown.fitted = false;
    for (int n = choice.full_screen ? 1 : whole_scale(choice); n >= 1; n--) {
        if (try_window(n)) {
            shown.scale = n;
            display_shown = shown;
            return true;
        }
    }
    return false;
}

bool open_window_of_size(int width, int height) {
    if (!try_display(false, width, height, frame_for(width, height, true))) return false;
    display_shown.full_screen = false;
    display_shown.fitted = false;
    let_window_grow();
    return true;
}

bool adopt_screen(const PictureFrame& frame) {
    real_screen = screen;
    picture_frame = frame;
    // A screen that cannot be written row by row takes the plain blit at scale 1.
    if (plain(frame) && !writable_directly(real_screen)) return true;
    if (!picture_bitmap) picture_bitmap = create_bitmap(SCREEN_W_PX, SCREEN_H_PX);
    if (!picture_bitmap) return false;
    if (!writable_directly(real_screen)) {
        enlarged = create_bitmap(frame.width, frame.height);
        if (!enlarged) return false;
    }
    clear_to_color(real_screen, BORDER_COLOUR);
    screen = picture_bitmap;
    forget_shown_picture();
    return true;
}

void close_display() {
    if (!real_screen) return;
    screen = real_screen;
    real_screen = nullptr;
    picture_frame = PictureFrame{0, 0, SCREEN_W_PX, SCREEN_H_PX};
    if (enlarged) destroy_bitmap(enlarged);
    enlarged = nullptr;
}

void show_frame() {
    if (shows_changed_tiles() && whole_picture_rows(back_buffer)) {
        show_changes(back_buffer);
        return;
    }
    blit(back_buffer, screen, 0, 0, 0, 0, SCREEN_W_PX, SCREEN_H_PX);
    show_picture();
}

void show_picture() {
    if (shows_changed_tiles()) show_changes(nullptr);
}

void show_everything_again() { screen_lost = true; }

void fit_mouse_to_picture() {
    if (!real_screen) return;
    set_mouse_range(picture_frame.left, picture_frame.top, picture_frame.left + picture_frame.width - 1,
                    picture_frame.top + picture_frame.height - 1);
}

int window_scale_fitting(int desktop_w, int desktop_h) {
    const int n = std::min(desktop_w / SCREEN_W_PX, (desktop_h - TITLE_BAR_ROOM) / SCREEN_H_PX);
    return std::max(1, std::min(n, MAX_SCALE));
}

int largest_window_scale() {
    int desktop_w = 0, desktop_h = 0;
    if (get_desktop_resolution(&desktop_w, &desktop_h) != 0) return 1;
    return window_scale_fitting(desktop_w, desktop_h);
}
