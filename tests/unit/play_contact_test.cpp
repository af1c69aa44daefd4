// Ball-brick contact: which probe finds which cell, how the ball turns, and what lies outside the grid.
#include <algorithm>
#include <iterator>

#include "play/contact.h"
#include "play_support.h"

namespace {

using play_test::f;

class BrickContact : public play_test::PlayTest {
protected:
    static void brick(int col, int row, int type = 1) { stages[0].grid[grid_index(col, row)] = static_cast<int8_t>(type); }
};

enum Turn { NONE, HORIZONTAL, VERTICAL };

struct ContactCase {
    const char* name;
    float x, y, vx, vy;
    int col, row, type;  // the one brick on the stage
    Turn expected;
};

TEST_F(BrickContact, ProbesFindTheCellOneMoveAhead) {
    const ContactCase cases[] = {
        // probe 1 moved by vx: (105, 201) is column 6, row 4
        {"horizontal, ball going right", 100.0f, 200.0f, 4.0f, -2.0f, 6, 4, 1, HORIZONTAL},
        // probe 1 at (101, 193); moved by vy to (101, 191): row 3 above
        {"vertical, ball going up", 100.0f, 192.5f, 4.0f, -2.0f, 6, 3, 1, VERTICAL},
        // y 94.7, vy 0.5: the horizontal test looks at y 95 (row 0), the vertical at 96 (row 1)
        {"y 94.7 finds row 0 across", 100.0f, 94.7f, 0.0f, 0.5f, 6, 0, 1, HORIZONTAL},
        {"y 94.7 finds row 1 downward", 100.0f, 94.7f, 0.0f, 0.5f, 6, 1, 1, VERTICAL},
        // probe 2 (dx 13): 100 + 13 + 4 = 117, column 7
        {"top-right probe", 100.0f, 200.0f, 4.0f, 0.0f, 7, 4, 1, HORIZONTAL},
        // probe 3 (dy 13): y 213 is still row 4, y 200 + 20 + 13 = 233 is row 5
        {"bottom-left probe moving down", 100.0f, 200.0f, 0.0f, 20.0f, 6, 5, 1, VERTICAL},
        {"solid brick bounces", 100.0f, 200.0f, 4.0f, -2.0f, 6, 4, BRICK_SOLID, HORIZONTAL},
        {"armoured brick bounces", 100.0f, 200.0f, 4.0f, -2.0f, 6, 4, BRICK_ARMOURED, HORIZONTAL},
        {"negative cell value is no brick", 100.0f, 200.0f, 4.0f, -2.0f, 6, 4, -3, NONE},
        {"brick beside, not ahead", 100.0f, 200.0f, 4.0f, -2.0f, 8, 4, 1, NONE},
        // above the grid: (41 - 64) >> 5 is row -1, not row 0
        {"above the grid", 100.0f, 40.0f, 0.0f, 0.0f, 6, 0, 1, NONE},
        // left of the grid: x -14 and -2 are column -1 (-14 >> 4), not column 0
        {"left of the grid", -15.0f, 200.0f, 0.0f, 0.0f, 0, 4, 1, NONE},
        // below the grid: y 417 is row 11, which in memory would be row 0 of the next column
        {"below the grid", 100.0f, 416.0f, 0.0f, 0.0f, 7, 0, 1, NONE},
        // right of the grid: x 641 is column 40, which in memory is past the last column
        {"right of the grid", 640.0f, 64.0f, 0.0f, 0.0f, 39, 10, 1, NONE},
    };
    for (const ContactCase& c : cases) {
        std::fill(std::begin(stages[0].grid), std::end(stages[0].grid), 0);
        play_test::fresh_balls();
        brick(c.col, c.row, c.type);
        Ball& ball = put_ball(0, c.x, c.y, c.vx, c.vy);
        ball_brick_contact(0);
        switch (c.expected) {
            case NONE:
                EXPECT_EQ(ball.vx, c.vx) << c.name;
                EXPECT_EQ(ball.vy, c.vy) << c.name;
                EXPECT_TRUE(fake::brick_hits.empty()) << c.name;
                break;
            case HORIZONTAL:
                EXPECT_EQ(ball.vx, -c.vx) << c.name;
                EXPECT_EQ(ball.vy, f(c.vy * 1.08)) << c.name;
                break;
            case VERTICAL:
                EXPECT_EQ(ball.vx, c.vx) << c.name;
                EXPECT_EQ(ball.vy, f(-c.vy * 1.08)) << c.name;
                break;
        }
        if (c.expected != NONE) {
            ASSERT_EQ(fake::brick_hits.size(), 1u) << c.name;
            EXPECT_EQ(fake::brick_hits[0].col, c.col) << c.name;
            EXPECT_EQ(fake::brick_hits[0].row, c.row) << c.name;
        }
        EXPECT_EQ(ball.x, c.x) << c.name << ": contact never moves the ball";
        EXPECT_EQ(ball.y, c.y) << c.name;
    }
}

TEST_F(BrickContact, BounceExamples) {
    brick(6, 4);
    Ball& across = put_ball(0, 100.0f, 200.0f, 4.0f, -2.0f);
    ball_brick_contact(0);
    EXPECT_EQ(across.vx, -4.0f);
    EXPECT_NEAR(across.vy, -2.16, 1e-6);

    brick(6, 4, 0);
    brick(6, 3);
    Ball& upward = put_ball(1, 100.0f, 192.5f, 4.0f, -2.0f);
    ball_brick_contact(1);
    EXPECT_EQ(upward.vx, 4.0f);
    EXPECT_NEAR(upward.vy, 2.16, 1e-6);
}

TEST_F(BrickContact, OnlyTheFirstProbeInOrderHitsOneBrick) {
    // Ball at (100, 220) moving right and down: probe 1 across looks at (105, 221), probe 1
    // downward at (101, 233), probe 2 across at (117, 221).
    brick(6, 4);  // probe 1 across
    brick(6, 5);  // probe 1 downward
    brick(7, 4);  // probe 2 across
    Ball& ball = put_ball(0, 100.0f, 220.0f, 4.0f, 12.0f);
    ball_brick_contact(0);
    ASSERT_TRUE(play_test::only_hit_at(6, 4));
    EXPECT_EQ(ball.vx, -4.0f);

    // Without the first, the downward test of probe 1 comes before probe 2.
    play_test::fresh_balls();
    brick(6, 4, 0);
    Ball& again = put_ball(0, 100.0f, 220.0f, 4.0f, 12.0f);
    ball_brick_contact(0);
    ASSERT_TRUE(play_test::only_hit_at(6, 5));
    EXPECT_EQ(again.vx, 4.0f);
    EXPECT_EQ(again.vy, f(-12.0 * 1.08));
}

TEST_F(BrickContact, TheTopRightProbeComesBeforeTheBottomLeft) {
    // Ball at (100, 180) moving right: probe 1 looks at (105, 181), column 6 row 3, both ways;
    // probe 2 across at (117, 181), column 7 row 3; probe 3 across at (105, 193), column 6 row 4.
    brick(7, 3);  // probe 2 across
    brick(6, 4);  // probe 3 across
    Ball& ball = put_ball(0, 100.0f, 180.0f, 4.0f, 0.0f);
    ball_brick_contact(0);
    ASSERT_TRUE(play_test::only_hit_at(7, 3));
    EXPECT_EQ(ball.vx, -4.0f);
}

TEST_F(BrickContact, HitBreaksTheBrick) {
    brick(6, 4);
    put_ball(0, 100.0f, 200.0f, 4.0f, -2.0f);
    ball_brick_contact(0);
    ASSERT_EQ(fake::brick_hits.size(), 1u);
    EXPECT_EQ(stages[0].grid[grid_index(6, 4)], 0);
}

}  // namespace
