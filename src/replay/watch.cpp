// The watching loop: one tick, one frame (four with the right arrow held), shown as the game
// shows its frames.
#include "replay/watch.h"

#include <allegro.h>

#include "base/play_constants.h"
#include "base/state.h"
#include "base/ticks.h"
#include "display/display.h"
#include "display/quit_prompt.h"
#include "game/pause.h"
#include "settings/display_keys.h"
#include "replay/playback.h"
#include "replay/replay_store.h"

namespace {

constexpr int FAST_FRAMES_PER_TICK = 4;
constexpr int END_HOLD_TICKS = 240;  // the last frame stays two seconds

// Escape or the right button stops the watching, for a player at the keys or at the mouse.
bool stop_asked() { return key[KEY_ESC] || (mouse_b & MOUSE_BUTTON_2); }

// Escape and the buttons must be up again before the title looks at them, or its quit prompt
// would open, or a game start.
void wait_for_release() {
    while (key[KEY_ESC] || mouse_b) rest(1);
    clear_keybuf();
}

}  // namespace

ReplayProblem watch_replay(const Replay& replay) {
    ReplayProblem problem = start_playback(replay);
    if (problem != REPLAY_OK) return problem;
    const uint32_t frames = static_cast<uint32_t>(replay.frames.size());
    uint32_t played = 0;
    bool paused = false;
    bool space_was_down = false;
    bool stopped = false;
    while (played < frames && !stopped) {
        wait_for_tick();
        if (stop_asked() || close_prompt()) {
            stopped = true;
            break;
        }
        check_full_screen_key();  // the next frame shows on the new screen
        const bool space_down = key[KEY_SPACE] != 0;
        if (space_down && !space_was_down) {
            paused = !paused;
            if (paused) {
                draw_pause_label();
                show_picture();
            }
        }
        space_was_down = space_down;
        if (paused) continue;
        const int steps = key[KEY_RIGHT] ? FAST_FRAMES_PER_TICK : 1;
        for (int step = 0; step < steps && played < frames; step++) {
            if (step > 0) clear_to_color(back_buffer, BACKGROUND_COLOUR);
            play_back_frame(replay, played++);
        }
        show_frame();
        clear_to_color(back_buffer, BACKGROUND_COLOUR);
    }
    for (int tick = 0; tick < END_HOLD_TICKS && !stopped && !stop_asked(); tick++) {
        wait_for_tick();
        stopped = close_prompt();
    }
    stop_playback();
    wait_for_release();
    return REPLAY_OK;
}
