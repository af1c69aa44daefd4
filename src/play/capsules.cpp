// Power-up capsules: they wait, blinking, on a broken brick's cell until a ball passes over them.
#include "play/capsules.h"

#include <cstdlib>

#include "base/play_constants.h"
#include "base/resources.h"
#include "base/state.h"
#include "play/sound.h"
#include "stages/bricks.h"
#include "stages/effects.h"

namespace {

// Takes a capsule from the brick cell it is spawned on to the ball that collects it. Each update
// tests the active slots against the balls, applies the power and draws. Powers act through shared
// state: paddle mode and height, the banner and double-score timers, the ball slots and the
// bricks. A bomb breaks bricks while the slots are being walked, so the order of steps on a slot
// matters.
constexpr int FIELD_TOP_ROWS = 2;  // capsule y counts 32-pixel bands from the top of the screen

// The counter runs from 0 to b and the second image shows above a: {5, 10} gives 6 frames of the
// first image, then 5 of the second.
struct Blink {
    uint8_t a, b;
};
constexpr Blink SLOW_BLINK = {100, 104};    // a brief flicker every 105 frames
constexpr Blink BOMB_BLINK = {5, 10};
constexpr Blink DOUBLE_BLINK = {15, 30};

constexpr int32_t POWERUP_FRAMES = 1024;
constexpr int32_t DOUBLE_SCORE_FRAMES = 1000;
constexpr int TRIPLE_BALL_CLONES = 3;

constexpr int BOMB_REACH = 2;      // cells hit on each side of the bomb
constexpr int BLAST_COUNTER = 21;

constexpr int CLONE_FRACTION_STEPS = 10;  // random fraction 0.0 to 0.9
constexpr double CLONE_FRACTION_DIVISOR = 10.0;

void play(int object) { play_sound(object, FULL_VOLUME, PAN_CENTRE, NORMAL_FREQUENCY); }

// The banner timer is also the power's lifetime: the paddle code returns to normal when it runs
// out. A new power replaces the old one and restarts the count, so times do not add up.
void set_paddle_power(int mode, int height, const char* text) {
    paddle_mode = static_cast<int8_t>(mode);
    paddle_height = static_cast<uint16_t>(height);
    banner_text = text;
    banner_timer = POWERUP_FRAMES;
}

void explode_bomb(const Capsule& capsule) {
    // Read the place first: a brick broken here may spawn a capsule into this very slot.
    const int c = capsule.x / CELL_W;
    // This row counts from the screen top, as add_effect is given it; hit_brick gets the grid row,
    // two less. A capsule at y 160 is in band 5, grid row 3.
    const int r = capsule.y / CELL_H;
    add_effect(c, r, BLAST_COUNTER, EFFECT_BLAST);
    for (int i = -BOMB_REACH; i <= BOMB_REACH; i++)
        for (int j = -BOMB_REACH; j <= BOMB_REACH; j++)
            hit_brick(c + j, r - FIELD_TOP_ROWS + i);
    play(OBJ_SND_BOMB);
}

// Drops the source's sign and fraction, then adds 0.0 to 0.9: -3.7 with a draw of 4 gives 3.4. A
// clone therefore never starts out leftward or upward.
float clone_speed(float source) {
    return static_cast<float>((std::rand() % CLONE_FRACTION_STEPS) / CLONE_FRACTION_DIVISOR +
                              std::abs(static_cast<int>(source)));
}

bool centre_in(const Ball& ball, const Capsule& capsule) {
    return static_cast<int>(static_cast<double>(ball.x) + BALL_HALF) / CELL_W == capsule.x / CELL_W &&
           static_cast<int>(static_cast<double>(ball.y) + BALL_HALF) / CELL_H == capsule.y / CELL_H;
}

void add_ball_clone(int ball) {
    for (Ball& clone : balls) {
        if (clone.active) continue;
        const Ball& source = balls[ball];
        clone.active = 1;
        // An escaped ball is inactive but still carried; without this, update_balls would skip a
        // clone that took over its slot.
        clone.carried = 0;
        clone.x = source.x;
        clone.y = source.y;
        // Replays reseed the generator and repeat its draws, so changing their order or number
        // would alter recorded games.
        clone.vx = clone_speed(source.vx);  // two draws, horizontal first
        clone.vy = clone_speed(source.vy);
        balls_in_play++;
        return;
    }
}

void apply_powerup(int kind, int ball, int capsule) {
    switch (kind) {
        case CAPSULE_BROAD:
            set_paddle_power(PADDLE_BROAD, BROAD_PADDLE_HEIGHT, "BROAD");
            play(OBJ_SND_BROAD);
            break;
        case CAPSULE_GLUE:
            set_paddle_power(PADDLE_GLUE, NORMAL_PADDLE_HEIGHT, "GLUE");
            break;
        case CAPSULE_LASER:
            set_paddle_power(PADDLE_LASER, NORMAL_PADDLE_HEIGHT, "LASER");
            play(OBJ_SND_LASER);
            break;
        case CAPSULE_EXTRA_BALL:
            add_ball_clone(ball);
            break;
        case CAPSULE_TRIPLE_BALL:
            for (int n = 0; n < TRIPLE_BALL_CLONES; n++) add_ball_clone(ball);
            break;
        case CAPSULE_BOMB:
            explode_bomb(capsules[capsule]);
            break;
        case CAPSULE_DOUBLE_SCORE:
            double_timer = DOUBLE_SCORE_FRAMES;
            break;
        default:
            break;
    }
}

}  // namespace

// With every slot taken, no capsule appears.
void spawn_capsule(int col, int row, int kind) {
    for (Capsule& capsule : capsules) {
        if (capsule.active) continue;
        const Blink blink = kind == CAPSULE_BOMB           ? BOMB_BLINK
                            : kind == CAPSULE_DOUBLE_SCORE ? DOUBLE_BLINK
                                                           : SLOW_BLINK;
        capsule.x = col * CELL_W;
        capsule.y = (row + FIELD_TOP_ROWS) * CELL_H;
        capsule.kind = static_cast<uint8_t>(kind);
        capsule.active = 1;
        capsule.blink_counter = 0;
        capsule.blink_a = blink.a;
        capsule.blink_b = blink.b;
        return;
    }
}

void clear_capsules() {
    for (Capsule& capsule : capsules) capsule.active = 0;
}

void reset_capsule_slots() {
    for (Capsule& capsule : capsules) {
        capsule.active = 0;
        capsule.blink_a = SLOW_BLINK.a;
        capsule.blink_b = SLOW_BLINK.b;
    }
}

void update_capsules() {
    for (int c = 0; c < CAPSULE_SLOTS; c++) {
        if (!capsules[c].active) continue;
        for (int b = 0; b < BALL_SLOTS; b++) {
            if (!balls[b].active || !centre_in(balls[b], capsules[c])) continue;
            // Freed before the power acts: a bomb may put a new capsule into this slot, and
            // clearing it afterwards would wipe that one out.
            capsules[c].active = 0;
            apply_powerup(capsules[c].kind, b, c);
            break;
        }
        // Drawn once more in the frame it is collected, from whatever the slot now holds.
        Capsule& capsule = capsules[c];
        const int phase = capsule.blink_counter > capsule.blink_a ? 1 : 0;
        // Each kind has two neighbouring images: kind 3 uses the first object plus 6 or 7.
        draw_sprite(back_buffer, res_bitmap(OBJ_CAPSULE_FIRST + 2 * capsule.kind + phase), capsule.x,
                    capsule.y);
        capsule.blink_counter++;
        if (capsule.blink_counter > capsule.blink_b) capsule.blink_counter = 0;
    }
}
