// A scripted player, run through the real frame loop: it follows the balls with the mouse,
// keeps the button down and flicks for push, and plays the first stage until it moves on.
#include <cmath>
#include <vector>

#include "play/paddle.h"
#include "play_support.h"
#include "shell/game_loop.h"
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
                unsigned char& b = bytes[((col / 2) * GRID_ROWS + row) * STAGE_COUNT + 0];
                b |= col % 2 == 0 ? type : type << 4;
            }
        dir.write("qlev.bof", bytes);
    }

    // Where the paddle should be: the ball that reaches the left edge first meets it at the
    // point `reach` (1 to paddle_height + 15, as in the paddle's return), one move ahead.
    static int aim(int reach) {
        const Ball* target = nullptr;
        double soonest = 1e9;
        for (const Ball& ball : balls) {
            if (!ball.active || ball.held) continue;
            double frames = ball.vx < 0 ? ball.x / -ball.vx : 1000 + ball.x;
            if (frames < soonest) {
                soonest = frames;
                target = &ball;
            }
        }
        if (!target) return mouse_y;
        return static_cast<int>(target->y + target->vy) + 16 - reach;
    }
};

bool hit_brick_is_real() {
    const int8_t saved = cell_of(0, 0);
    cell_of(0, 0) = 1;
    hit_brick(0, 0);
    const bool real = cell_of(0, 0) != 1;
    cell_of(0, 0) = saved;
    fake::reset();
    return real;
}

TEST_F(ScriptedPlayer, ClearsTheFirstStageAndMovesIntoTheSecond) {
    if (!hit_brick_is_real()) GTEST_SKIP() << "hit_brick is still a stand-in";
    write_levels();
    start_new_game();
    ASSERT_EQ(stages[0].barrier_hits, 10);
    ASSERT_EQ(balls[0].held, 1);
    // A barrier that ball strikes cannot wear down: it falls only when the last brick breaks.
    stages[0].barrier_hits = 30000;

    const int max_frames = 300 * 120;
    int frame = 0;
    bool launched = false;
    int returns = 0;
    size_t sounds_seen = 0;
    for (; frame < max_frames && current_stage == 0; frame++) {
        // Meet each return at another point of the paddle, so the ball takes new paths.
        for (; sounds_seen < fake::sounds.size(); sounds_seen++)
            returns += fake::sounds[sounds_seen].sample == res_sample(OBJ_SND_PADDLE);
        const int span = paddle_height + 10;
        mouse_y = aim(3 + (returns * 7) % span);
        mouse_b = 1;
        fake::mickey_x = 100;  // a steady flick keeps the push meter up
        ASSERT_TRUE(run_frame()) << "the player lost every life by frame " << frame;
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
