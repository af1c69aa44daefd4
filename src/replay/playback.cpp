// A recorded game played again through the game's own set-up and frame, with the input layer
// returning what each frame read when it was recorded.
#include "replay/playback.h"

#include <cstdlib>

#include "base/state.h"
#include "display/input.h"
#include "game/game_loop.h"
#include "replay/frame_dump.h"
#include "replay/state_hash.h"
#include "stages/scenery.h"

void start_game_as(const Replay& replay) {
    std::srand(replay.seed);
    push_meter = replay.push_meter;
    paddle_y = replay.paddle_y;
    game_assists = replay.assists;
    start_new_game();
}

ReplayProblem start_playback(const Replay& replay) {
    start_game_as(replay);
    if (level_set_hash() != replay.level_hash) return REPLAY_OTHER_LEVELS;
    input_source = INPUT_PLAYBACK;
    frame_input = FrameInput{};
    clear_to_color(back_buffer, BACKGROUND_COLOUR);  // as the title leaves it for a game
    return REPLAY_OK;
}

void play_back_frame(const Replay& replay, uint32_t index, bool with_field) {
    frame_input = replay.frames[index];
    if (with_field) draw_field();
    update_frame();
    dump_frame_if_asked(index + 1);
}

ReplayResult reached_result(uint32_t frames) {
    return {score, current_stage, lives, frames, play_state_hash()};
}

void stop_playback() {
    input_source = INPUT_LIVE;
    frame_input = FrameInput{};
}
