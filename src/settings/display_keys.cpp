// F11 and the title's + and -: a new graphics mode in the middle of a run, and the choice kept
// in the settings.
#include "settings/display_keys.h"

#include <algorithm>
#include <cstdlib>

#include "display/display.h"
#include "display/input.h"
#include "display/window_events.h"
#include "display/window_size.h"
#include "settings/settings.h"

namespace {

// A key counts once per press: true when it is down now and was up at the last look.
bool newly_down(bool down, bool& was_down) {
    const bool pressed = down && !was_down;
    was_down = down;
    return pressed;
}

// The new mode gets what the old one had: palette, title, pointer range, callbacks. If it
// cannot be set, the old one is set again. With a size, a window of that size.
void reopen_display(const DisplayChoice& choice, int width = 0, int height = 0) {
    PALETTE palette;
    get_palette(palette);
    const DisplayChoice before = display_shown;
    const bool opened = width ? open_window_of_size(width, height) : open_display(choice);
    if (!opened && !open_display(before)) {
        allegro_message("Cannot create window: %s", allegro_error);
        std::exit(-1);
    }
    set_palette(palette);
    set_window_title(WINDOW_TITLE);
    fit_mouse_to_picture();
    install_window_events();
}


}  // namespace

void step_window_scale(int step) {
    if (display_shown.full_screen) return;
    const int largest = std::max(largest_window_scale(), display_shown.scale);
    const int scale = std::max(1, std::min(display_shown.scale + step, largest));
    if (scale == display_shown.scale) return;
    DisplayChoice choice = display_shown;
    choice.scale = scale;
    reopen_display(choice);
    // Only what the key changed is kept: the other settings may be this run's overrides.
    saved_settings.scale = run_settings.scale = display_shown.scale;
    save_settings();
}

void swap_full_screen() {
    DisplayChoice choice = display_shown;
    choice.full_screen = !choice.full_screen;
    choice.scale = run_settings.scale;
    choice.fitted = run_settings.fitted;
    reopen_display(choice);
    saved_settings.full_screen = run_settings.full_screen = display_shown.full_screen;
    save_settings();
}

bool follow_window_size() {
    int width = 0, height = 0;
    if (!window_given_size(width, height)) return false;
    reopen_display(display_shown, width, height);
    return true;
}

bool check_full_screen_key() {
    static bool f11_was_down = false;
    if (follow_window_size()) return true;
    if (!newly_down(input_key_down(KEY_F11), f11_was_down)) return false;
    swap_full_screen();
    return true;
}

void check_title_display_keys() {
    static bool plus_was_down = false, minus_was_down = false;
    check_full_screen_key();
    if (newly_down(input_key_down(KEY_EQUALS) || input_key_down(KEY_PLUS_PAD), plus_was_down)) step_window_scale(1);
    if (newly_down(input_key_down(KEY_MINUS) || input_key_down(KEY_MINUS_PAD), minus_was_down)) step_window_scale(-1);
}

bool is_display_key(int scancode) {
    return scancode == KEY_F11 || scancode == KEY_EQUALS || scancode == KEY_PLUS_PAD ||
           scancode == KEY_MINUS || scancode == KEY_MINUS_PAD;
}

void choose_window_scale(int scale) {
    saved_settings.scale = run_settings.scale = scale;
    if (!display_shown.full_screen && scale != display_shown.scale) {
        DisplayChoice choice = display_shown;
        choice.scale = scale;
        reopen_display(choice);
        saved_settings.scale = run_settings.scale = display_shown.scale;
    }
    save_settings();
}

void choose_full_screen(bool full_screen) {
    saved_settings.full_screen = run_settings.full_screen = full_screen;
    if (full_screen != display_shown.full_screen)
        reopen_display(DisplayChoice{full_screen, run_settings.scale, run_settings.fitted});
    save_settings();
}

void choose_fitted(bool fitted) {
    saved_settings.fitted = run_settings.fitted = fitted;
    if (display_shown.full_screen)
        reopen_display(DisplayChoice{true, run_settings.scale, fitted});
    save_settings();
}
