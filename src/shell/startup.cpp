// Bringing the library, the devices, the resources and the play bitmaps up, and down again.
#include "shell/startup.h"

#include <signal.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "base/file_places.h"
#include "base/resources.h"
#include "base/save_failure.h"
#include "base/state.h"
#include "base/ticks.h"
#include "display/display.h"
#include "display/input.h"
#include "display/input_gamepad.h"
#include "display/window_events.h"
#include "display/window_identity.h"
#include "scores/score_table.h"
#include "settings/settings.h"
#include "shell/leave_signals.h"
#include "shell/resource_check.h"
#include "stages/bricks.h"
#include "stages/levels.h"

namespace {

constexpr int BARRIER_SEGMENT_H = RESOURCE_CATALOGUE[OBJ_BARRIER_SEGMENT].h;

void fail_resources(const char* message) {
    allegro_message("%s\n", message);
    std::exit(1);
}

// The library's handlers shut it down on these signals and then raise the signal again under
// the handler found at start. One inherited as ignored (some launchers and shells do that)
// would then leave the program running without its library, so those get the default.
constexpr int EXITING_SIGNALS[] = {SIGINT, SIGTERM, SIGQUIT};

void end_on_inherited_ignored_signals() {
    for (int signal_number : EXITING_SIGNALS) {
        struct sigaction inherited;
        if (sigaction(signal_number, nullptr, &inherited) == 0 && inherited.sa_handler == SIG_IGN)
            std::signal(signal_number, SIG_DFL);
    }
}

// The game sleeps in 1 ms steps until the next tick, and the library's timer thread wakes for
// each tick. Letting the kernel fire these wake-ups up to half a millisecond late lets it serve
// them together, which costs less CPU; a pass still starts well inside its tick (8.3 ms), and
// the library's timer counts elapsed time, so the tick rate stays 120 a second.
constexpr unsigned long WAKE_UP_SLACK_NS = 500000;

// The library's background thread sleeps 1 ms at a time but does its work (the X input, the
// sound) only once 10 ms have gone by, counting the time that has passed. Allowed to sleep up
// to 9 ms longer, it wakes about once per 10 ms instead of seven times and still does its
// work a hundred times a second; the sound device holds 100 ms, so nothing runs dry.
constexpr unsigned long BACKGROUND_SLACK_NS = 9000000;

void allow_late_wake_ups(unsigned long slack_ns) {
#ifdef __linux__
    prctl(PR_SET_TIMERSLACK, slack_ns);
#else
    (void)slack_ns;
#endif
}

bool play_bitmaps_ready() {
    return back_buffer && brick_layer && backdrop_layer && shadow_layer && barrier_strip &&
           top_wall && bottom_wall;
}

// This program's installed data folder, or "" when it has none.
void installed_or_none(char* out, size_t size) {
    if (!installed_data_folder(out, size)) out[0] = 0;
}

}  // namespace

void create_play_bitmaps() {
    back_buffer = create_bitmap(SCREEN_W_PX, SCREEN_H_PX);
    brick_layer = create_bitmap(FIELD_W, FIELD_H);
    backdrop_layer = create_bitmap(FIELD_W, FIELD_H);
    shadow_layer = create_bitmap(FIELD_W, FIELD_H);
    if (shadow_layer) clear_to_color(shadow_layer, 0x000000);
    barrier_strip = create_bitmap(CELL_W, FIELD_H);
    top_wall = create_bitmap(FIELD_W, CELL_H);
    bottom_wall = create_bitmap(FIELD_W, CELL_H);
}

void build_barrier_strip() {
    for (int y = 0; y < FIELD_H; y += BARRIER_SEGMENT_H)
        blit(res_bitmap(OBJ_BARRIER_SEGMENT), barrier_strip, 0, 0, 0, y, CELL_W, BARRIER_SEGMENT_H);
}


void destroy_play_bitmaps() {
    destroy_bitmap(top_wall);
    destroy_bitmap(bottom_wall);
    destroy_bitmap(backdrop_layer);
    destroy_bitmap(shadow_layer);
    destroy_bitmap(barrier_strip);
    destroy_bitmap(back_buffer);
    destroy_bitmap(brick_layer);
    top_wall = bottom_wall = backdrop_layer = shadow_layer = barrier_strip = back_buffer =
        brick_layer = nullptr;
}

bool load_resources_from(const char* installed, char* message, size_t message_size) {
    if (!choose_data_folder(installed)) {
        describe_missing_data(installed, message, message_size);
        return false;
    }
    char path[FILE_PATH_BYTES];
    data_file_path(RESOURCE_FILE_NAME, path, sizeof path);  // fits: choose_data_folder built it
    // load_datafile itself can crash on a damaged file, so its structure is walked first.
    // Messages name the file as it was found: by its bare name in the working folder.
    resources = load_resource_file(path, message, message_size, path);
    if (!resources) return false;
    if (check_resources(resources, message, message_size, path)) return true;
    unload_datafile(resources);
    resources = nullptr;
    return false;
}

void choose_text_format() {
    set_uformat(U_ASCII);
}

void start_up(const CommandLine& line) {
    srand(time(nullptr));
    end_on_inherited_ignored_signals();
    choose_text_format();
    // Threads take the slack of the thread that starts them: the library starts its
    // background thread in allegro_init, and its timer thread (and any of the sound system's)
    // later, from this thread once it has its own slack again.
    allow_late_wake_ups(BACKGROUND_SLACK_NS);
    name_window_for_desktop();
    hold_leave_signals();
    // Without a display or console the library cannot start and has no way to show a
    // message; the player still gets a word on the terminal.
    if (allegro_init() != 0) {
        std::fprintf(stderr, "Cannot start Allegro: %s\n",
                     allegro_error[0] ? allegro_error : "no usable display or console");
        std::exit(1);
    }
    allow_late_wake_ups(WAKE_UP_SLACK_NS);
    catch_leave_signals();

    if (install_sound(DIGI_AUTODETECT, MIDI_NONE, nullptr) == -1)
        allegro_message("install_sound failed: %s", allegro_error);

    load_settings();
    override_settings(line);

    set_color_depth(32);
    set_color_conversion(COLORCONV_8_TO_24);
    if (!open_display(chosen_display())) {
        allegro_message("Cannot create window: %s", allegro_error);
        std::exit(-1);
    }
    set_window_title(WINDOW_TITLE);

    install_timer();
    install_int_ex(tick_handler, BPS_TO_TIMER(TICKS_PER_SECOND));
    install_keyboard();
    install_mouse();
    start_gamepad();
    fit_mouse_to_picture();
    install_window_events();

    char message[3 * FILE_PATH_BYTES];
    if (!load_resources(message, sizeof message)) fail_resources(message);
    if (!set_up_play_bitmaps()) {
        allegro_message("Not enough memory for the play bitmaps.\n");
        std::exit(1);
    }
    if (!check_level_file(message, sizeof message)) report_refusal(message, message);
    load_score_table();
    // The first picture is due now: the library's timer gives its first tick some 30 ms after
    // it starts, and the title would wait for it.
    tick_counter = 1;
}

bool load_resources(char* message, size_t size) {
    char installed[FILE_PATH_BYTES];
    installed_or_none(installed, sizeof installed);
    return load_resources_from(installed, message, size);
}

bool set_up_play_bitmaps() {
    set_palette(static_cast<RGB*>(resources[OBJ_PALETTE].dat));
    create_play_bitmaps();
    if (!play_bitmaps_ready()) return false;
    build_barrier_strip();
    font = static_cast<FONT*>(resources[OBJ_FONT].dat);
    fill_points_table();
    return true;
}

bool start_up_headless(char* message, size_t size) {
    char installed[FILE_PATH_BYTES];
    installed_or_none(installed, sizeof installed);
    return start_up_headless_from(installed, message, size);
}

bool start_up_headless_from(const char* installed, char* message, size_t size) {
    choose_text_format();
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        std::snprintf(message, size, "Cannot start Allegro: %s", allegro_error);
        return false;
    }
    set_color_depth(32);
    set_color_conversion(COLORCONV_8_TO_24);
    if (!load_resources_from(installed, message, size)) return false;
    screen = create_bitmap(SCREEN_W_PX, SCREEN_H_PX);
    if (!screen || !set_up_play_bitmaps()) {
        std::snprintf(message, size, "Not enough memory for the play bitmaps.");
        return false;
    }
    return true;
}

void shut_down() {
    save_score_table();
    input_forget_typed_keys();
    destroy_play_bitmaps();
    unload_datafile(resources);
    resources = nullptr;
}
