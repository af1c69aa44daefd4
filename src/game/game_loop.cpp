// The new-game set-up and the frame loop.
#include "game/game_loop.h"

#include <cstdint>
#include <cstring>

#include "base/assists.h"
#include "base/state.h"
#include "base/ticks.h"
#include "display/display.h"
#include "display/input.h"
#include "display/pointer_hold.h"
#include "display/quit_prompt.h"
#include "game/feedback.h"
#include "game/hud.h"
#include "game/pause.h"
#include "play/balls.h"
#include "play/capsules.h"
#include "play/paddle.h"
#include "settings/display_keys.h"
#include "stages/effects.h"
#include "stages/run_setup.h"
#include "stages/scenery.h"

namespace {

constexpr int8_t STARTING_LIVES = 3;
// What a new top-ten entry holds until a name is typed: 14 spaces, the rest zero bytes.
constexpr char NEW_ENTRY_NAME[NAME_BYTES] = "              ";

}  // namespace

FrameListener frame_listener = nullptr;

void start_new_game() {
    set_up_run(RUN_NEW_GAME);
    score = 0;
    lives = static_cast<int8_t>(STARTING_LIVES + game_assists.extra_lives);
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
    hold_pointer(true);  // a sweep of the mouse never takes the pointer off the window
    draw_field();
    update_frame();
    show_feedback();
    if (frame_listener) frame_listener();
    check_full_screen_key();
    show_frame();
    clear_to_color(back_buffer, BACKGROUND_COLOUR);
    wait_for_tick();
    if (program_ending || quit_prompt()) return false;
    return lives >= 0;
}

void play_game() {
    start_feedback();
    start_frame_input();
    run_clock_at(assisted_ticks_per_second(game_assists));
    while (run_frame()) {
    }
    run_clock_at(TICKS_PER_SECOND);
    hold_pointer(false);
}
