// The watching screen: one tick, one frame (four while fast forward is on), shown as the game
// shows its frames, with the cards and flashes it drew over them, under a line that says it is
// a replay, with its buttons for the mouse.
#include "replay/watch.h"

#include <allegro.h>

#include "base/play_constants.h"
#include "base/state.h"
#include "base/ticks.h"
#include "display/buttons.h"
#include "display/display.h"
#include "display/input.h"
#include "display/release_wait.h"
#include "game/feedback.h"
#include "game/pause.h"
#include "game/screen_loop.h"
#include "replay/playback.h"
#include "replay/replay_store.h"

namespace {

constexpr int FAST_FRAMES_PER_TICK = 4;
constexpr int END_HOLD_TICKS = 240;  // the last frame stays two seconds

// In the HUD's top line, right of the score and the lives, where the game draws nothing.
constexpr int MARK_X = 232, MARK_Y = 4, MARK_COLOUR = 0xFFE500;
enum WatchButton { BUTTON_PAUSE, BUTTON_FAST, BUTTON_STOP, WATCH_BUTTON_COUNT };
constexpr ScreenButton PAUSE_BUTTON = {392, 2, 463, 15, "Pause"};
constexpr ScreenButton GO_ON_BUTTON = {392, 2, 463, 15, "Go on"};
constexpr ScreenButton FAST_BUTTON = {468, 2, 551, 15, "Fast >>"};
constexpr ScreenButton NORMAL_BUTTON = {468, 2, 551, 15, "Normal"};
constexpr ScreenButton STOP_BUTTON = {556, 2, 627, 15, "Stop"};

const Replay* watched;
uint32_t played, frames;
int end_hold;       // ticks the last frame has stayed
bool paused, fast, stopped;

const ScreenButton& button(int which) {
    switch (which) {
    case BUTTON_PAUSE: return paused ? GO_ON_BUTTON : PAUSE_BUTTON;
    case BUTTON_FAST: return fast ? NORMAL_BUTTON : FAST_BUTTON;
    default: return STOP_BUTTON;
    }
}

void toggle_pause() { paused = !paused; }

// Space pauses, the right arrow (or the Fast button) plays four frames a tick, Escape or the
// right button stops; the close button asks first (the loop's answer).
bool watch_respond(const InputEvent& event) {
    if (event.kind == EVENT_KEY) {
        if (event.scancode == KEY_SPACE) toggle_pause();
        if (event.scancode == KEY_RIGHT) fast = !fast;
        if (event.scancode == KEY_ESC) stopped = true;
        return true;
    }
    if (event.kind == EVENT_BUTTON && event.button == MOUSE_BUTTON_2) stopped = true;
    for (int which = 0; which < WATCH_BUTTON_COUNT; which++) {
        if (!button_clicked(button(which), event)) continue;
        if (which == BUTTON_PAUSE) toggle_pause();
        if (which == BUTTON_FAST) fast = !fast;
        if (which == BUTTON_STOP) stopped = true;
    }
    return true;
}

void watch_tick() {
    if (paused) return;
    if (played >= frames) {
        stopped = ++end_hold >= END_HOLD_TICKS;
        return;
    }
    const int steps = fast ? FAST_FRAMES_PER_TICK : 1;
    for (int step = 0; step < steps && played < frames; step++) {
        clear_to_color(back_buffer, BACKGROUND_COLOUR);
        play_back_frame(*watched, played++);
        show_feedback();  // the cards and flashes the game showed over this frame
    }
}

// Over the frame the replay drew: the mark, the buttons and, paused, the pause label.
void watch_draw() {
    textout_ex(back_buffer, font, "REPLAY", MARK_X, MARK_Y, MARK_COLOUR, -1);
    if (paused) draw_pause_label_on(back_buffer, "Space or Go on");
    for (int which = 0; which < WATCH_BUTTON_COUNT; which++)
        draw_button(back_buffer, button(which), over_button(button(which), picture_mouse_x(), picture_mouse_y()));
}

bool watch_done() { return stopped; }

constexpr Screen WATCH_SCREEN = {SCREEN_WATCHING, watch_respond, watch_tick, watch_draw, watch_done, true, true, true, GATHER_KEYS | GATHER_MOUSE};

}  // namespace

ReplayProblem watch_replay(const Replay& replay) {
    ReplayProblem problem = start_playback(replay);
    if (problem != REPLAY_OK) return problem;
    watched = &replay;
    frames = static_cast<uint32_t>(replay.frames.size());
    played = 0;
    end_hold = 0;
    paused = fast = stopped = false;
    clear_to_color(back_buffer, BACKGROUND_COLOUR);
    start_feedback();
    if (frames > 0) {
        play_back_frame(replay, played++);
        show_feedback();
    }
    run_clock_at(assisted_ticks_per_second(replay.assists));  // as slow as it was played
    run_screen(WATCH_SCREEN);
    run_clock_at(TICKS_PER_SECOND);
    stop_playback();
    // Escape and the buttons must be up again before the title looks at them, or its quit
    // prompt would open, or a game start.
    wait_until_key_up(KEY_ESC);
    wait_until_buttons_up();
    input_forget_typed_keys();
    discard_waiting_ticks();
    return REPLAY_OK;
}
