// The loop of every screen, the table of the window's events on each, and the drawn pointer.
#include "game/screen_loop.h"

#include "base/state.h"
#include "base/ticks.h"
#include "display/display.h"
#include "display/input.h"
#include "display/pointer_hold.h"
#include "display/quit_prompt.h"
#include "settings/display_keys.h"

const char* const SCREEN_NAMES[SCREEN_KIND_COUNT] = {
    "title", "help page", "menu and its pages", "game", "pause", "quit prompt", "name entry",
    "completion box", "stage editor", "editor's test play", "replay watching", "game over",
};

const char* const WINDOW_EVENT_NAMES[WINDOW_EVENT_COUNT] = {"Close button", "Focus lost", "F11", "+ / -"};

const char* const WINDOW_ANSWER_TEXTS[ANSWER_COUNT] = {
    "nothing", "quit prompt", "quits the program", "pauses", "stays", "window ⇄ full screen",
    "window scale ±1, within what fits", "its own answer", "\"any other key\"",
};

const WindowAnswer WINDOW_ANSWERS[SCREEN_KIND_COUNT][WINDOW_EVENT_COUNT] = {
    /* title */      {ANSWER_QUIT_PROMPT, ANSWER_NOTHING, ANSWER_SWAP, ANSWER_SCALE},
    /* help */       {ANSWER_QUIT_PROMPT, ANSWER_NOTHING, ANSWER_SWAP, ANSWER_SCALE},
    /* menu */       {ANSWER_QUIT_PROMPT, ANSWER_NOTHING, ANSWER_SWAP, ANSWER_NOTHING},
    /* game */       {ANSWER_QUIT_PROMPT, ANSWER_PAUSE, ANSWER_SWAP, ANSWER_NOTHING},
    /* pause */      {ANSWER_QUIT_PROMPT, ANSWER_STAYS, ANSWER_SWAP, ANSWER_NOTHING},
    /* prompt */     {ANSWER_QUIT, ANSWER_STAYS, ANSWER_ANY_KEY, ANSWER_ANY_KEY},
    /* entry */      {ANSWER_QUIT_PROMPT, ANSWER_NOTHING, ANSWER_NOTHING, ANSWER_OWN},
    /* box */        {ANSWER_QUIT_PROMPT, ANSWER_STAYS, ANSWER_ANY_KEY, ANSWER_ANY_KEY},
    /* editor */     {ANSWER_OWN, ANSWER_NOTHING, ANSWER_SWAP, ANSWER_NOTHING},
    /* test play */  {ANSWER_QUIT_PROMPT, ANSWER_PAUSE, ANSWER_SWAP, ANSWER_NOTHING},
    /* watching */   {ANSWER_QUIT_PROMPT, ANSWER_NOTHING, ANSWER_SWAP, ANSWER_NOTHING},
    /* game over */  {ANSWER_QUIT_PROMPT, ANSWER_NOTHING, ANSWER_SWAP, ANSWER_ANY_KEY},
};

namespace {

// The pointer: an arrow 8 wide and 12 high, '#' its light body, '.' its dark edge.
constexpr const char* POINTER_ROWS[] = {
    ".", "..", ".#.", ".##.", ".###.", ".####.", ".#####.", ".######.", ".####...", ".#..#.",
    "..  .#.", "    ..",
};
constexpr int POINTER_BODY_COLOUR = 0xE8E8F0, POINTER_EDGE_COLOUR = 0x000000;

constexpr int POINTER_W = 8, POINTER_H = sizeof POINTER_ROWS / sizeof *POINTER_ROWS;
// What the drawn pointer covers, put back after the show on a screen that keeps its frame.
int under_pointer[POINTER_H][POINTER_W];
int under_x, under_y;

void keep_under_pointer(BITMAP* bmp, int x, int y) {
    under_x = x;
    under_y = y;
    for (int row = 0; row < POINTER_H; row++)
        for (int col = 0; col < POINTER_W; col++) under_pointer[row][col] = getpixel(bmp, x + col, y + row);
}

void put_back_under_pointer(BITMAP* bmp) {
    for (int row = 0; row < POINTER_H; row++)
        for (int col = 0; col < POINTER_W; col++)
            if (under_pointer[row][col] >= 0) putpixel(bmp, under_x + col, under_y + row, under_pointer[row][col]);
}

// The pointer shows while the player moves the mouse and goes after a while without motion,
// so a player at the keys sees the screens as they are. A hand moves the pointer over many
// passes; a jump or two of it (the pointer entering the window as it opens, a warp) shows
// nothing.
constexpr int POINTER_SHOWN_PASSES = 3 * TICKS_PER_SECOND;
constexpr int MOTION_PASSES = TICKS_PER_SECOND / 4;  // moves this close belong to one motion
constexpr int HAND_MOVES = 3;                         // a motion of this many moves is a hand's
int pointer_passes_left;
int passes_since_move = MOTION_PASSES;
int moves_in_motion;
int pointer_last_x = -1, pointer_last_y = -1;

bool is_scale_key(int scancode) {
    return scancode == KEY_EQUALS || scancode == KEY_PLUS_PAD || scancode == KEY_MINUS || scancode == KEY_MINUS_PAD;
}

}  // namespace

int window_event_of(const InputEvent& event) {
    if (event.kind == EVENT_CLOSE) return WINDOW_CLOSE;
    if (event.kind == EVENT_FOCUS_LOST) return WINDOW_FOCUS_LOST;
    if (event.kind != EVENT_KEY) return -1;
    if (event.scancode == KEY_F11) return WINDOW_F11;
    if (is_scale_key(event.scancode)) return WINDOW_SCALE_KEYS;
    return -1;
}

bool answer_window_event(ScreenKind kind, const InputEvent& event) {
    const int window_event = window_event_of(event);
    if (window_event < 0) return false;
    switch (WINDOW_ANSWERS[kind][window_event]) {
    case ANSWER_QUIT_PROMPT:
        // Over the screen as it was last shown; what closes the prompt acts on nothing else.
        ask_to_quit(true, true);
        start_events();
        return true;
    case ANSWER_QUIT: program_ending = true; return true;
    case ANSWER_SWAP: swap_full_screen(); return true;
    case ANSWER_SCALE:
        step_window_scale(event.scancode == KEY_MINUS || event.scancode == KEY_MINUS_PAD ? -1 : 1);
        return true;
    case ANSWER_OWN: case ANSWER_ANY_KEY: return false;
    default: return true;  // nothing, or the screen stays as it is
    }
}

bool pointer_to_draw(int x, int y) {
    if (!mouse_driver) return false;  // headless: the design's frames exactly
    if (x != pointer_last_x || y != pointer_last_y) {
        moves_in_motion = passes_since_move < MOTION_PASSES ? moves_in_motion + 1 : 1;
        if (moves_in_motion >= HAND_MOVES) pointer_passes_left = POINTER_SHOWN_PASSES;
        pointer_last_x = x;
        pointer_last_y = y;
        passes_since_move = 0;
    } else {
        if (passes_since_move < MOTION_PASSES) passes_since_move++;
        if (pointer_passes_left > 0) pointer_passes_left--;
    }
    return pointer_passes_left > 0;
}

void hide_pointer() {
    pointer_passes_left = 0;
    passes_since_move = MOTION_PASSES;
    moves_in_motion = 0;
}

void draw_game_pointer(BITMAP* bmp, int x, int y) {
    for (int row = 0; row < static_cast<int>(sizeof POINTER_ROWS / sizeof *POINTER_ROWS); row++)
        for (int col = 0; POINTER_ROWS[row][col]; col++) {
            const char c = POINTER_ROWS[row][col];
            if (c != ' ') putpixel(bmp, x + col, y + row, c == '#' ? POINTER_BODY_COLOUR : POINTER_EDGE_COLOUR);
        }
}

namespace {

void show_screen(const Screen& screen) {
    screen.draw();
    const bool pointer = screen.pointer && pointer_to_draw(picture_mouse_x(), picture_mouse_y());
    if (pointer) {
        keep_under_pointer(back_buffer, picture_mouse_x(), picture_mouse_y());
        draw_game_pointer(back_buffer, under_x, under_y);
    }
    show_frame();
    if (!screen.keeps_frame) clear_to_color(back_buffer, BACKGROUND_COLOUR);
    else if (pointer) put_back_under_pointer(back_buffer);
}

bool over(const Screen& screen) { return program_ending || screen.done(); }

}  // namespace

void run_screen(const Screen& screen) {
    hold_pointer(false);  // only play holds it
    hide_pointer();
    start_events(screen.forgets);
    if (screen.shown_first && !over(screen)) {
        show_screen(screen);
        wait_for_tick();
    }
    while (!over(screen)) {
        follow_window_size();
        gather_events();
        InputEvent event;
        while (!over(screen) && take_event(&event))
            if (!answer_window_event(screen.kind, event) && screen.respond) screen.respond(event);
        if (!over(screen) && screen.tick) screen.tick();
        if (over(screen)) break;
        show_screen(screen);
        wait_for_tick();
    }
}
