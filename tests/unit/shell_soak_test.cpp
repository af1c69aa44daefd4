// Long play: a scripted player drives the real frame updates through a long seeded session,
// and every frame is checked against what the rules guarantee.
//
// QUELB_SOAK_FRAMES sets the length (default 200000), QUELB_SOAK_SEED the player's seed and
// QUELB_SOAK_FIELD_EVERY how often the whole field is drawn (default every 8th frame).
// docs/soak.md tells how to run a longer session.
#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <sstream>
#include <string>

#include "base/file_places.h"
#include "base/resources.h"
#include "base/state.h"
#include "base/ticks.h"
#include "game/game_loop.h"
#include "game/hud.h"
#include "game/pause.h"
#include "play/balls.h"
#include "play/capsules.h"
#include "play/paddle.h"
#include "scripted_player.h"
#include "shell/startup.h"
#include "stages/effects.h"
#include "stages/levels.h"
#include "stages/scenery.h"
#include "support/fakes.h"
#include "support/game_fixture.h"

namespace {

constexpr long DEFAULT_FRAMES = 200000;
constexpr unsigned long DEFAULT_SEED = 1215;
constexpr long DEFAULT_FIELD_EVERY = 8;
constexpr long HOSTILE_FRAMES = 60000;
// A hostile session in which a broad-paddle return beside a brick passes a vertical speed of 16.
constexpr unsigned long HOSTILE_SEED = 1;
constexpr long SHARP_FRAMES_MIN = 20000;
constexpr long SHARP_FRAMES_MAX = 60000;
constexpr double SHARP_MISS = 0.04;  // chance of misjudging a ball
constexpr double TIRED_MISS = 0.95;
// A ball can come to rest rolling along the bottom wall between two solid bricks; nothing
// then happens until the player gives up. After this many frames without a return from the
// paddle, a point scored or a change of stage, the player starts a new game.
constexpr long STUCK_FRAMES = 20000;

long env_number(const char* name, long fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    return (end && *end == 0 && value > 0) ? value : fallback;
}

const char* const KIND_NAMES[CAPSULE_KINDS] = {"broad", "glue", "laser", "extra ball",
                                               "triple ball", "bomb", "double score"};

// What the session went through.
struct Coverage {
    long frames = 0;
    long games = 0;
    long stuck_games = 0;
    long advances = 0;
    long retreats = 0;
    long lives_lost = 0;
    long completions = 0;
    long brick_hits = 0;
    long laser_shots = 0;
    int most_balls = 0;
    std::bitset<STAGE_COUNT> stages_reached;
    std::bitset<STAGE_COUNT> stages_stuck;  // where a trapped ball made the player give up
    long collected[CAPSULE_KINDS] = {};

    std::string report() const {
        std::ostringstream out;
        out << "soak: " << frames << " frames, " << games << " games (" << stuck_games
            << " given up with a ball trapped), "
            << stages_reached.count() << " of 32 stages reached (highest "
            << highest_stage() + 1 << "), " << advances << " advances, " << retreats
            << " retreats, " << lives_lost << " lives lost, " << completions << " completions, "
            << brick_hits << " brick hits, " << laser_shots << " laser shots, up to "
            << most_balls << " balls at once\n      capsules collected:";
        for (int k = 0; k < CAPSULE_KINDS; k++) out << " " << KIND_NAMES[k] << " " << collected[k] << ";";
        if (stages_stuck.any()) {
            out << "\n      a ball was trapped on stage";
            for (int s = 0; s < STAGE_COUNT; s++)
                if (stages_stuck[s]) out << " " << s + 1;
        }
        return out.str();
    }
    int highest_stage() const {
        for (int s = STAGE_COUNT - 1; s >= 0; s--)
            if (stages_reached[s]) return s;
        return -1;
    }
};

// Everything an invariant check needs from earlier in the frame.
struct FrameFacts {
    uint16_t stage_before;
    uint16_t paddle_height_at_update;
    bool stage_changed;
};

std::string describe_ball(int slot) {
    const Ball& b = balls[slot];
    std::ostringstream out;
    out << "ball " << slot << " {active " << int(b.active) << ", carried " << int(b.carried)
        << ", held " << int(b.held) << ", x " << b.x << ", y " << b.y << ", vx " << b.vx
        << ", vy " << b.vy << "}";
    return out.str();
}

int standing_counted_bricks(const StageRecord& stage) {
    int n = 0;
    for (int8_t t : stage.grid)
        if (counts_as_breakable(t)) n++;
    return n;
}

// The rules' promises at the end of a frame. Empty when all hold.
std::string check_frame(const FrameFacts& facts) {
    std::ostringstream out;
    if (current_stage >= STAGE_COUNT) out << "current_stage " << current_stage << "; ";
    if (lives < -1) out << "lives " << int(lives) << "; ";

    // Balls. A ball's top edge stays within 64..400 and its left edge within 4..622: the walls
    // put it back inside in the frame it crosses them, and past 4 or 622 it is out of play.
    // Two exceptions the rules make: the ball whose loss or escape changed the stage keeps
    // the height of its last move (within one move, under 16 pixels, of the walls), and a
    // held ball sits at paddle_y + height / 2 - 8 with the height a broad capsule may have
    // doubled after the paddle was placed (at most 408).
    int active = 0;
    for (int i = 0; i < BALL_SLOTS; i++) {
        const Ball& b = balls[i];
        bool flags_ok = b.active <= 1 && b.carried <= 1 && b.held <= 1 && !(b.active && b.carried) &&
                        (!b.held || b.active);
        bool finite = std::isfinite(b.x) && std::isfinite(b.y) && std::isfinite(b.vx) && std::isfinite(b.vy);
        if (!flags_ok || !finite) out << "bad slot: " << describe_ball(i) << "; ";
        if (!b.active) continue;
        active++;
        double top = FIELD_TOP, bottom = 400.0;
        if (facts.stage_changed) {
            top -= 16;
            bottom += 16;
        }
        if (b.held && paddle_height != facts.paddle_height_at_update) bottom = 408.0;
        if (b.x < 4.0f || b.x > 622.0f || b.y < top || b.y > bottom)
            out << "outside the field: " << describe_ball(i) << "; ";
        if (std::fabs(b.vx) > 16.0f || std::fabs(b.vy) > fastest_ball_vy()) out << "too fast: " << describe_ball(i) << "; ";
    }
    if (balls_in_play != active)
        out << "balls_in_play " << balls_in_play << " but " << active << " active balls; ";
    if (active < 1) out << "no ball in play; ";

    // The paddle: inside the field for the height it had when it was placed.
    if (paddle_y < FIELD_TOP || paddle_y > FIELD_BOTTOM - facts.paddle_height_at_update)
        out << "paddle_y " << paddle_y << "; ";
    if (push_meter < 0) out << "push_meter " << int(push_meter) << "; ";
    if (paddle_mode < PADDLE_NORMAL || paddle_mode > PADDLE_LASER) out << "paddle_mode " << int(paddle_mode) << "; ";
    if (paddle_height != (paddle_mode == PADDLE_BROAD ? 64 : 32))
        out << "paddle_height " << paddle_height << " in mode " << int(paddle_mode) << "; ";
    if (banner_timer < 0 || banner_timer > 1024 || (banner_timer > 0) != (paddle_mode != PADDLE_NORMAL))
        out << "banner_timer " << banner_timer << " in mode " << int(paddle_mode) << "; ";
    if (double_timer < 0 || double_timer > 1000) out << "double_timer " << double_timer << "; ";
    if (laser_x != 0 && (laser_x < 33 || laser_x > 633 || laser_y < FIELD_TOP + 14 || laser_y > 384 + 14))
        out << "laser at " << laser_x << ", " << laser_y << "; ";

    // Capsules: on a cell of the grid, of a known kind, blinking within their cycle.
    for (int c = 0; c < CAPSULE_SLOTS; c++) {
        const Capsule& cap = capsules[c];
        if (cap.active > 1) out << "capsule " << c << " active " << int(cap.active) << "; ";
        if (!cap.active) continue;
        bool bomb = cap.kind == CAPSULE_BOMB, dbl = cap.kind == CAPSULE_DOUBLE_SCORE;
        int a = bomb ? 5 : dbl ? 15 : 100, b = bomb ? 10 : dbl ? 30 : 104;
        if (cap.kind >= CAPSULE_KINDS || cap.x < 0 || cap.x > 624 || cap.x % CELL_W != 0 ||
            cap.y < FIELD_TOP || cap.y > FIELD_TOP + 10 * CELL_H || cap.y % CELL_H != 0 ||
            cap.blink_a != a || cap.blink_b != b || cap.blink_counter > cap.blink_b)
            out << "capsule " << c << " {kind " << int(cap.kind) << ", x " << cap.x << ", y " << cap.y
                << ", blink " << int(cap.blink_a) << "/" << int(cap.blink_b) << "/" << int(cap.blink_counter)
                << "}; ";
    }

    // Effects: free at -1, or live with less than their starting count left and a place
    // on the grid (a blast counts screen rows, two more than the field's).
    for (int e = 0; e < EFFECT_SLOTS; e++) {
        const Effect& fx = effects[e];
        if (fx.counter == -1) continue;
        static const int START[] = {5, 19, 5, 21};
        bool ok = fx.kind >= 0 && fx.kind <= EFFECT_BLAST && fx.counter >= 0 && fx.counter < START[fx.kind];
        if (ok && fx.kind != EFFECT_SPARK) {
            int row = fx.kind == EFFECT_BLAST ? fx.row - 2 : fx.row;
            ok = fx.col >= 0 && fx.col < GRID_COLS && row >= 0 && row < GRID_ROWS;
        }
        if (!ok)
            out << "effect " << e << " {counter " << fx.counter << ", col " << fx.col << ", row " << fx.row
                << ", kind " << fx.kind << "}; ";
    }

    // Stages: brick types 0..15, wall tiles 0..2, barriers never below 0. bricks_left may
    // fall behind the bricks that stand (a second rebuild of an armoured brick raises a
    // broken one again) but never runs ahead of them.
    for (int s = 0; s < STAGE_COUNT; s++) {
        const StageRecord& st = stages[s];
        if (st.barrier_hits < 0) out << "stage " << s << " barrier_hits " << st.barrier_hits << "; ";
        for (int8_t t : st.grid)
            if (t < 0 || t > 15) {
                out << "stage " << s << " brick type " << int(t) << "; ";
                break;
            }
        for (const auto& tiles : st.wall_tiles)
            if (tiles[0] < 0 || tiles[0] > 2 || tiles[1] < 0 || tiles[1] > 2) {
                out << "stage " << s << " wall tile; ";
                break;
            }
    }
    if (current_stage < STAGE_COUNT) {
        const StageRecord& st = stages[current_stage];
        if (st.bricks_left > standing_counted_bricks(st))
            out << "bricks_left " << st.bricks_left << " but " << standing_counted_bricks(st) << " stand; ";
    }
    return out.str();
}

std::string dump_state() {
    std::ostringstream out;
    out << "stage " << current_stage << ", lives " << int(lives) << ", score " << score
        << ", balls_in_play " << balls_in_play << ", paddle_y " << paddle_y << " height " << paddle_height
        << " mode " << int(paddle_mode) << ", push " << int(push_meter) << ", banner " << banner_timer
        << ", double " << double_timer << ", laser " << laser_x << "," << laser_y << "\n";
    for (int i = 0; i < BALL_SLOTS; i++)
        if (balls[i].active || balls[i].carried || balls[i].held) out << "  " << describe_ball(i) << "\n";
    return out.str();
}

class Soak : public RealDataTest {
protected:
    void SetUp() override {
        RealDataTest::SetUp();
        for (int k = 0; k < KEY_MAX; k++) key[k] = 0;
        mouse_b = 0;
    }
    void TearDown() override {
        mouse_b = 0;
        RealDataTest::TearDown();
    }
};

// Where each new game of a session starts: every other one on one of the last two stages, so
// completions come within reach of a session of moderate length; or on any stage.
enum class Openings { ALTERNATE_LAST, ANY_STAGE };

// Plays `frames` frames with the scripted player of `seed`, checking the rules after every
// frame (a failed check ends the session with a fatal failure); what happened goes into `seen`.
void play_session(long frames, unsigned long seed, long field_every, Openings openings, Coverage& seen) {
    srand(static_cast<unsigned>(seed));  // the game's own draws: capsules, walls, clones
    quelb_tools::ScriptedPlayer player(seed);

    // Each game the player is sharp for a while, then tires and loses its balls until the
    // lives run out.
    long game_frames = 0, sharp_frames = 0;
    auto new_game = [&] {
        start_new_game();
        seen.games++;
        game_frames = 0;
        sharp_frames = player.uniform(SHARP_FRAMES_MIN, SHARP_FRAMES_MAX);
        player.set_miss_chance(SHARP_MISS);
        if (openings == Openings::ANY_STAGE) {
            current_stage = static_cast<uint16_t>(player.uniform(0, STAGE_COUNT - 1));
            build_stage_scenery();
        } else if (seen.games % 2 == 0) {
            current_stage = static_cast<uint16_t>(STAGE_COUNT - 1 - player.uniform(0, 1));
            build_stage_scenery();
        }
        seen.stages_reached.set(current_stage);
    };
    new_game();

    long quiet_frames = 0;
    bool returned = false;  // the paddle sent a ball back in the last frame
    const auto started = std::chrono::steady_clock::now();
    for (long frame = 0; frame < frames; frame++) {
        fake::sounds.clear();
        fake::brick_hits.clear();
        fake::effects_added.clear();
        fake::retreat_calls.clear();
        fake::advance_calls = 0;
        fake::readkey_on_empty = 0;
        // A key waits for the completion box: it arrives after the box clears the buffer.
        fake::keys.clear();
        fake::keys_after_clear.assign(1, ' ');
        const quelb_tools::Hand hand = player.act(returned);
        mouse_y = hand.mouse_y;
        mouse_b = hand.button;
        fake::mickey_x = hand.flick_x;
        returned = false;

        // The paddle is placed first in the frame, for the height it has as the frame starts.
        FrameFacts facts{current_stage, paddle_height, false};
        const int8_t lives_before = lives;
        const uint32_t score_before = score;
        const int16_t laser_before = laser_x;
        Capsule before[CAPSULE_SLOTS];
        std::memcpy(before, capsules, sizeof capsules);

        // The game's own frame; the whole field only every few frames, to keep the run short.
        if (frame % field_every == 0) draw_field();
        update_frame();
        clear_to_color(back_buffer, BACKGROUND_COLOUR);
        wait_for_tick();
        const bool quit = quit_prompt();

        seen.frames++;
        for (const SoundCall& sound : fake::sounds)
            returned = returned || sound.sample == res_sample(OBJ_SND_PADDLE);
        seen.brick_hits += static_cast<long>(fake::brick_hits.size());
        seen.advances += fake::advance_calls;
        seen.retreats += static_cast<long>(fake::retreat_calls.size());
        if (lives < lives_before) seen.lives_lost++;
        if (fake::advance_calls && facts.stage_before == STAGE_COUNT - 1) {
            seen.completions++;
            ASSERT_EQ(fake::readkey_on_empty, 0) << "the completion box waited for a key that was not there";
            ASSERT_EQ(current_stage, 0);
        }
        facts.stage_changed = current_stage != facts.stage_before || fake::advance_calls ||
                              !fake::retreat_calls.empty();
        if (laser_before == 0 && laser_x != 0) seen.laser_shots++;
        for (int c = 0; c < CAPSULE_SLOTS; c++) {
            // Gone, or replaced in the same frame by a capsule a bomb left on another cell; a
            // change of stage clears every capsule, so those frames count none.
            const bool taken = before[c].active && (!capsules[c].active || capsules[c].x != before[c].x ||
                                                    capsules[c].y != before[c].y);
            if (taken && !facts.stage_changed) seen.collected[before[c].kind]++;
        }
        seen.stages_reached.set(current_stage < STAGE_COUNT ? current_stage : 0);
        int active = 0;
        for (const Ball& b : balls) active += b.active;
        seen.most_balls = std::max(seen.most_balls, active);

        const std::string problem = check_frame(facts);
        ASSERT_TRUE(problem.empty()) << "frame " << frame << ", seed " << seed << ": " << problem << "\n"
                                     << dump_state();
        ASSERT_FALSE(quit) << "no key asks to quit";
        if (++game_frames == sharp_frames) player.set_miss_chance(TIRED_MISS);
        if (returned || score != score_before || facts.stage_changed) quiet_frames = 0;
        if (lives < 0) {
            new_game();
        } else if (++quiet_frames == STUCK_FRAMES) {
            seen.stuck_games++;
            seen.stages_stuck.set(current_stage);
            new_game();
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%s\n      seed %lu, %.1f s (%.1f us a frame)\n", seen.report().c_str(), seed, seconds,
                1e6 * seconds / std::max(1L, seen.frames));

}

TEST_F(Soak, LongSessionKeepsEveryRule) {
    const long frames = env_number("QUELB_SOAK_FRAMES", DEFAULT_FRAMES);
    const unsigned long seed = static_cast<unsigned long>(env_number("QUELB_SOAK_SEED", DEFAULT_SEED));
    const long field_every = env_number("QUELB_SOAK_FIELD_EVERY", DEFAULT_FIELD_EVERY);
    Coverage seen;
    play_session(frames, seed, field_every, Openings::ALTERNATE_LAST, seen);
    if (HasFatalFailure()) return;

    // Every kind of event happened at least once.
    EXPECT_GT(seen.advances, 0) << seen.report();
    EXPECT_GT(seen.retreats, 0) << seen.report();
    EXPECT_GT(seen.lives_lost, 0) << seen.report();
    EXPECT_GT(seen.completions, 0) << seen.report();
    EXPECT_GT(seen.games, 1) << seen.report();
    EXPECT_GT(seen.laser_shots, 0) << seen.report();
    for (int k = 0; k < CAPSULE_KINDS; k++) EXPECT_GT(seen.collected[k], 0) << KIND_NAMES[k] << "\n" << seen.report();
}

// Stages no designer would make, in a level file written for the test: every cell of one
// type (1 to 15), bricks only on the border, random nibbles. The rules' promises hold there too.
std::vector<unsigned char> hostile_level_file(unsigned long seed) {
    std::mt19937 rng(static_cast<std::mt19937::result_type>(seed));
    std::uniform_int_distribution<int> nibble(0, 15);
    static StageSet set;
    for (int s = 0; s < STAGE_COUNT; s++)
        for (int col = 0; col < GRID_COLS; col++)
            for (int row = 0; row < GRID_ROWS; row++) {
                const bool border = col == 0 || col == GRID_COLS - 1 || row == 0 || row == GRID_ROWS - 1;
                int type = 0;
                if (s < 15)
                    type = s + 1;
                else if (s < 23)
                    type = border ? 1 + (s * 7 + col + row) % 15 : 0;
                else
                    type = nibble(rng);
                set.stages[s].grid[grid_index(col, row)] = static_cast<int8_t>(type);
            }
    std::vector<unsigned char> bytes(LEVEL_FILE_BYTES);
    pack_levels(set, bytes.data());
    return bytes;
}

TEST_F(Soak, HostileStagesKeepEveryRule) {
    const unsigned long seed = static_cast<unsigned long>(env_number("QUELB_SOAK_SEED", HOSTILE_SEED));
    const long field_every = env_number("QUELB_SOAK_FIELD_EVERY", DEFAULT_FIELD_EVERY);
    dir.write(LEVEL_FILE_NAME, hostile_level_file(seed));
    Coverage seen;
    play_session(HOSTILE_FRAMES, seed, field_every, Openings::ANY_STAGE, seen);
    if (HasFatalFailure()) return;
    EXPECT_GT(seen.games, 1) << seen.report();
    EXPECT_GT(seen.brick_hits, 0) << seen.report();
}

}  // namespace
