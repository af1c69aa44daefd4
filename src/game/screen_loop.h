// The one loop every screen runs in. A screen is a record of what it does (respond to an
// event, tick, draw); the loop owns what all of them share: the wait for the next tick, the
// input queue, the window's close button and focus, F11 and + / -, the drawn pointer, and the
// pointer held in the window during play.
#pragma once

#include <allegro.h>

#include "display/input_events.h"

// Every screen of the game, for the table of what the window's events do on each.
enum ScreenKind {
    SCREEN_TITLE = 0,
    SCREEN_HELP,
    SCREEN_MENU,       // the menu and each of its pages
    SCREEN_GAME,
    SCREEN_PAUSE,
    SCREEN_PROMPT,     // the quit question
    SCREEN_ENTRY,      // the name entry for the top ten
    SCREEN_BOX,        // the box after the 32nd stage
    SCREEN_EDITOR,
    SCREEN_TEST_PLAY,  // a game started from the editor
    SCREEN_WATCHING,   // a recorded game played back
    SCREEN_GAME_OVER,  // after the last life, before the name entry
    SCREEN_KIND_COUNT,
};

enum WindowEvent { WINDOW_CLOSE = 0, WINDOW_FOCUS_LOST, WINDOW_F11, WINDOW_SCALE_KEYS, WINDOW_EVENT_COUNT };

enum WindowAnswer {
    ANSWER_NOTHING = 0,  // the event is dropped
    ANSWER_QUIT_PROMPT,  // the close button's quit question over the screen
    ANSWER_QUIT,         // the program ends
    ANSWER_PAUSE,        // a running game pauses
    ANSWER_STAYS,        // what is shown stays as it is (a pause stays paused)
    ANSWER_SWAP,         // window and full screen change places; the screen goes on
    ANSWER_SCALE,        // the window one scale larger or smaller, within what fits
    ANSWER_OWN,          // the screen answers it itself (its respond is given the event)
    ANSWER_ANY_KEY,      // it is "any other key": the screen closes, then the display changes
    ANSWER_COUNT,
};

extern const char* const SCREEN_NAMES[SCREEN_KIND_COUNT];
extern const char* const WINDOW_EVENT_NAMES[WINDOW_EVENT_COUNT];
extern const char* const WINDOW_ANSWER_TEXTS[ANSWER_COUNT];
// What each window event does on each screen. docs/window_events.md shows this table and the
// end-to-end tables run it.
extern const WindowAnswer WINDOW_ANSWERS[SCREEN_KIND_COUNT][WINDOW_EVENT_COUNT];
// The window event an input event is, or -1 when it is none.
int window_event_of(const InputEvent& event);

struct Screen {
    ScreenKind kind;
    bool (*respond)(const InputEvent& event);  // true when it took the event
    void (*tick)();                            // one pass of its own work; may be null
    void (*draw)();                            // composes the frame in back_buffer
    bool (*done)();                            // true: the loop returns
    bool pointer;                              // the loop draws the pointer over the frame
    bool keeps_frame;  // back_buffer is not cleared after the show: the screen composes it itself
    // Drawn and shown once before anything is answered, as a screen that appears; false: each
    // pass answers what came first, then draws (the editor shows the stroke where the mouse is).
    bool shown_first;
    // What counts for nothing when the screen opens (GATHER_KEYS: keys typed before,
    // GATHER_MOUSE: buttons held before). The editor forgets neither: a stroke may go on.
    int forgets;
};

// Runs `screen` pass by pass until it is done or the program is ending: gather the input, hand
// each event first to the window's answers, then to the screen; its tick; draw, show, and wait
// for the next tick.
void run_screen(const Screen& screen);
// The window's answers of one event on a screen of `kind`: true when taken.
bool answer_window_event(ScreenKind kind, const InputEvent& event);

// Whether the pointer, now at (x, y), is drawn this pass: while the player moves the mouse
// and for a while after, never without a mouse. Called once a pass.
bool pointer_to_draw(int x, int y);
// A screen opens: the pointer shows again once the mouse moves there.
void hide_pointer();
// The pointer in the game's look, its tip at (x, y), onto `bmp`.
void draw_game_pointer(BITMAP* bmp, int x, int y);
