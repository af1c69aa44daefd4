// The time base, the new-game set-up and the frame loop.
#include "shell/game_loop.h"

#include <cstdint>
#include <cstring>

#include "display/display.h"
#include "display/display_keys.h"
#include "play/balls.h"
#include "play/capsules.h"
#include "play/paddle.h"
#include "replay/recorder.h"
#include "scores/hud.h"
#include "shell/leave_signals.h"
#include "shell/pause.h"
#include "shell/state.h"
#include "stages/effects.h"
#include "stages/run_setup.h"
#include "stages/scenery.h"

namespace {

constexpr int8_t STARTING_LIVES = 3;
// What a new top-ten entry holds until a name is typed: 14 spaces, the rest zero bytes.
constexpr char NEW_ENTRY_NAME[NAME_BYTES] = "              ";

// After a slow pass (the X server stalled, the machine was busy) at most this many passes run
// back to back: 6 ticks, 1/20 s. That covers the ordinary lateness of a loaded machine, so the
// game keeps real time, and stays far below a player's reaction time, so no ball is decided in
// frames that flash by unseen; a longer stall only makes the game that much later.
constexpr int32_t MOST_TICKS_BEHIND = 6;

}  // namespace

void tick_handler() { tick_counter++; }
END_OF_FUNCTION(tick_handler)

void wait_for_tick() {
    leave_if_signalled();
    while (tick_counter.load() <= 0) rest(1);
    int32_t pending = tick_counter.load();
    while (pending > MOST_TICKS_BEHIND &&
           !tick_counter.compare_exchange_weak(pending, MOST_TICKS_BEHIND)) {
    }
    tick_counter--;
}

void discard_waiting_ticks() { tick_counter = 0; }

void start_new_game() {
    set_up_run(RUN_NEW_GAME);
    score = 0;
    lives = STARTING_LIVES;
    std::memcpy(placeholder_name, NEW_ENTRY_NAME, NAME_BYTES);
    discard_waiting_ticks();  // the title's click and the reload are not play time
}

void update_frame() {
    draw_hud();
    update_paddle();
    update_capsules();
    update_balls();
    update_effects();
    check_pause();
}

bool run_frame() {
    draw_field();
    update_frame();
    record_frame();
    check_full_screen_key();
    show_frame();
    clear_to_color(back_buffer, BACKGROUND_COLOUR);
    wait_for_tick();
    if (quit_prompt()) return false;
    return lives >= 0;
}

void play_game() {
    while (run_frame()) {
    }
}
