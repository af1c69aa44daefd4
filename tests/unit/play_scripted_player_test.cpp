// The scripted player, run through the real frame loop: a player that never misjudges, keeps
// pressing and flicks for push plays the first stage until it moves on.
#include <vector>

#include "base/file_places.h"
#include "base/ticks.h"
#include "game/game_loop.h"
#include "play/paddle.h"
#include "play_support.h"
#include "scripted_player.h"
#include "stages/bricks.h"
#include "stages/levels.h"
#include "support/temp_dir.h"

namespace {

class ScriptedPlayer : public play_test::PlayTest {
protected:
    TempWorkDir dir;

    // A level file whose first stage holds a small block of breakable bricks.
    void write_levels() {
        std::vector<unsigned char> bytes(LEVEL_FILE_BYTES, 0);
        for (int col = 20; col < 24; col++)
            for (int row = 3; row < 8; row++) {
                int type = 1 + (col + row) % 7;
                unsigned char& b = bytes[grid_index(col / 2, row) * STAGE_COUNT + 0];
                b |= col % 2 == 0 ? type : type << 4;
            }
        dir.write(LEVEL_FILE_NAME, bytes);
    }
};

TEST_F(ScriptedPlayer, ClearsTheFirstStageAndMovesIntoTheSecond) {
    write_levels();
    start_new_game();
    ASSERT_EQ(stages[0].barrier_hits, 10);
    ASSERT_EQ(balls[0].held, 1);
    // A barrier that ball strikes cannot wear down: it falls only when the last brick breaks.
    stages[0].barrier_hits = 30000;

    const int max_frames = 300 * TICKS_PER_SECOND;  // five minutes
    quelb_tools::Habits sure_hand;
    sure_hand.miss_chance = 0;
    sure_hand.press_when_held = sure_hand.press_in_flight = 1;
    sure_hand.flick_chance = 1;
    quelb_tools::ScriptedPlayer player(17, sure_hand);
    int frame = 0;
    bool launched = false;
    bool returned = false;
    for (; frame < max_frames && current_stage == 0; frame++) {
        const quelb_tools::Hand hand = player.act(returned);
        mouse_y = hand.mouse_y;
        mouse_b = hand.button;
        fake::mickey_x = hand.flick_x;
        const quelb_tools::BallSpeeds before = quelb_tools::ball_speeds();
        ASSERT_TRUE(run_frame()) << "the player lost every life by frame " << frame;
        returned = quelb_tools::paddle_returned_since(before);
        launched = launched || !balls[0].held;
    }
    EXPECT_TRUE(launched);
    ASSERT_EQ(current_stage, 1) << "still on the first stage after " << frame << " frames";
    EXPECT_EQ(stages[0].barrier_hits, 0) << "the barrier fell";
    EXPECT_EQ(stages[0].bricks_left, 0);
    for (int i = 0; i < GRID_CELLS; i++) EXPECT_LE(stages[0].grid[i], 0) << "cell " << i << " still stands";
    EXPECT_GT(score, 0u);
    EXPECT_GE(balls_in_play, 1) << "the escaped balls came along";
    for (const Ball& ball : balls) {
        if (ball.active) {
            EXPECT_EQ(ball.x, 17.0f);
        }
    }
}

}  // namespace
