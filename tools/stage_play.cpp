// The stage-play check: seeded runs of the scripted player on one stage, their figures, and
// the band every stage must meet.
#include "stage_play.h"

#include <allegro.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/play_constants.h"
#include "base/resources.h"
#include "base/state.h"
#include "game/game_loop.h"
#include "play/balls.h"
#include "play/capsules.h"
#include "shell/startup.h"
#include "stages/effects.h"
#include "stages/scenery.h"
#include "stages/transitions.h"

namespace quelb_tools {

namespace {

constexpr int FRAMES_PER_SECOND = 120;
constexpr double PLAYER_MISS_CHANCE = 0.05;  // a fair player: about one ball in twenty misjudged
// The stage is played in slot 1: leaving it moves on to 2, losing its last ball back to 0.
constexpr int PLAY_SLOT = 1;
constexpr int BARRIER_FIRST_HITS = 10;
constexpr int STAGES_PER_BARRIER_STEP = 4;
constexpr unsigned long SEED_STEP = 7919;

int breakable_standing() {
    int n = 0;
    for (int8_t type : stages[PLAY_SLOT].grid)
        if (type > 0 && type != BRICK_SOLID) n++;
    return n;
}

void serve_again() {
    for (Ball& ball : balls) ball.carried = 0;
    current_stage = PLAY_SLOT;
    reset_balls_for_stage();
    clear_capsules();
    clear_effects();
    build_stage_scenery();
    serve_ball();
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

bool start_headless_play(const std::string& game_dir) {
    choose_text_format();
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        std::fprintf(stderr, "stage play: Allegro does not start\n");
        return false;
    }
    set_color_depth(32);
    set_color_conversion(COLORCONV_8_TO_24);
    resources = load_datafile((game_dir + "/quelbstuff.dat").c_str());
    set_color_conversion(COLORCONV_NONE);
    if (!resources) {
        std::fprintf(stderr, "stage play: cannot read %s/quelbstuff.dat\n", game_dir.c_str());
        return false;
    }
    font = static_cast<FONT*>(resources[OBJ_FONT].dat);
    create_play_bitmaps();
    build_barrier_strip();
    fill_points_table();
    screen = create_bitmap(SCREEN_W_PX, SCREEN_H_PX);
    return true;
}

StageRun play_stage(const int8_t* grid, int index, unsigned long seed, const FlickFeed& feed) {
    srand(static_cast<unsigned>(seed));  // the game's own draws: capsules and clones
    Habits habits;
    habits.miss_chance = PLAYER_MISS_CHANCE;
    ScriptedPlayer player(seed, habits);

    std::memcpy(stages[PLAY_SLOT].grid, grid, GRID_CELLS);
    stages[PLAY_SLOT].barrier_hits =
        static_cast<int16_t>(BARRIER_FIRST_HITS + index / STAGES_PER_BARRIER_STEP);
    paddle_height = NORMAL_PADDLE_HEIGHT;
    paddle_mode = PADDLE_NORMAL;
    banner_timer = double_timer = 0;
    laser_x = laser_y = 0;
    push_meter = 0;
    lives = 3;
    serve_again();
    const int breakable = std::max(1, breakable_standing());

    StageRun run;
    run.serves = 1;
    const long limit = static_cast<long>(RUN_SECONDS_LIMIT * FRAMES_PER_SECOND);
    long frame = 0, away = 0, longest_away = 0;
    bool returned = false;
    for (; frame < limit; frame++) {
        const Hand hand = player.act(returned);
        mouse_y = hand.mouse_y;
        mouse_b = hand.button;
        feed(hand.flick_x);
        const BallSpeeds before = ball_speeds();
        update_frame();  // the field itself is never drawn: nobody looks
        returned = paddle_returned_since(before);

        if (current_stage > PLAY_SLOT) {
            run.left = true;
            break;
        }
        if (current_stage < PLAY_SLOT) {
            run.losses++;
            run.serves++;
            serve_again();
            away = 0;
            continue;
        }
        away = returned || ball_held() ? 0 : away + 1;
        longest_away = std::max(longest_away, away);
    }
    run.seconds = static_cast<double>(frame) / FRAMES_PER_SECOND;
    run.broken = 1.0 - static_cast<double>(breakable_standing()) / breakable;
    run.longest_away = static_cast<double>(longest_away) / FRAMES_PER_SECOND;
    return run;
}

StageFigures measure_stage(const int8_t* grid, int index, int runs, const FlickFeed& feed) {
    StageFigures figures;
    std::vector<double> seconds, broken, away;
    int left = 0, serves = 0, losses = 0;
    for (int r = 0; r < runs; r++) {
        const StageRun run = play_stage(grid, index, 1 + SEED_STEP * (index * runs + r), feed);
        left += run.left;
        seconds.push_back(run.seconds);
        broken.push_back(run.broken);
        away.push_back(run.longest_away);
        serves += run.serves;
        losses += run.losses;
        figures.worst_longest_away = std::max(figures.worst_longest_away, run.longest_away);
    }
    figures.runs = runs;
    figures.left_share = runs ? static_cast<double>(left) / runs : 0;
    figures.median_seconds = median(seconds);
    figures.median_broken = median(broken);
    figures.median_longest_away = median(away);
    figures.loss_share = serves ? static_cast<double>(losses) / serves : 0;
    return figures;
}

// Early stages may stay open to teach the game; from the sixth on, most bricks break before
// the way out opens. Balls are lost a little more often from stage to stage, within limits.
StageBand band_for(int index) {
    const double progress = static_cast<double>(index) / (STAGE_COUNT - 1);
    StageBand band;
    band.least_left_share = 0.75;
    band.most_median_seconds = 120;
    band.least_broken = index < 5 ? 0.0 : 0.5;
    band.most_longest_away = 8;
    band.least_loss_share = 0.20 * progress;
    band.most_loss_share = 0.45 + 0.25 * progress;
    return band;
}

// The medians and shares of six runs wander by some 10 to 15 points around those of sixteen.
StageBand widened(StageBand band) {
    band.least_left_share -= 0.25;
    band.most_median_seconds += 60;
    band.least_broken -= 0.15;
    band.most_longest_away += 4;
    band.least_loss_share = 0;
    band.most_loss_share += 0.15;
    return band;
}

std::vector<std::string> outside_band(const StageFigures& f, const StageBand& band) {
    std::vector<std::string> problems;
    char text[160];
    auto complain = [&](bool bad, const char* format, double value, double bound) {
        if (!bad) return;
        std::snprintf(text, sizeof text, format, value, bound);
        problems.push_back(text);
    };
    complain(f.left_share < band.least_left_share, "left in %.0f%% of the runs, needs %.0f%%",
             100 * f.left_share, 100 * band.least_left_share);
    complain(f.median_seconds > band.most_median_seconds, "left after %.0f s (median), needs at most %.0f s",
             f.median_seconds, band.most_median_seconds);
    complain(f.median_broken < band.least_broken, "%.0f%% of the bricks broken before leaving, needs %.0f%%",
             100 * f.median_broken, 100 * band.least_broken);
    complain(f.median_longest_away > band.most_longest_away,
             "a ball kept from the paddle for %.1f s (median), allows %.0f s", f.median_longest_away,
             band.most_longest_away);
    complain(f.loss_share < band.least_loss_share, "%.0f%% of the balls lost, needs at least %.0f%%",
             100 * f.loss_share, 100 * band.least_loss_share);
    complain(f.loss_share > band.most_loss_share, "%.0f%% of the balls lost, allows %.0f%%", 100 * f.loss_share,
             100 * band.most_loss_share);
    return problems;
}

std::string figures_heading() {
    return "| stage | title | runs left | median time to leave | bricks broken | longest away from paddle "
           "(median / worst) | balls lost |\n|---|---|---|---|---|---|---|";
}

std::string figures_row(int index, const std::string& title, const StageFigures& f) {
    char text[256];
    std::snprintf(text, sizeof text, "| %d | %s | %.0f%% | %.0f s | %.0f%% | %.1f s / %.1f s | %.0f%% |", index + 1,
                  title.c_str(), 100 * f.left_share, f.median_seconds, 100 * f.median_broken,
                  f.median_longest_away, f.worst_longest_away, 100 * f.loss_share);
    return text;
}

bool check_stage_play(const StageSet& set, const std::string& origin, int runs, int first,
                      int last, const FlickFeed& feed, std::FILE* table, bool wide_bands) {
    if (table) std::fprintf(table, "%s\n", figures_heading().c_str());
    bool inside = true;
    for (int s = first - 1; s < last && s < STAGE_COUNT; s++) {
        int8_t grid[GRID_CELLS];
        for (int i = 0; i < GRID_CELLS; i++) grid[i] = set.stages[s].grid[i];
        const StageFigures figures = measure_stage(grid, s, runs, feed);
        if (table) {
            std::fprintf(table, "%s\n", figures_row(s, set.stages[s].name, figures).c_str());
            std::fflush(table);
        }
        const StageBand band = wide_bands ? widened(band_for(s)) : band_for(s);
        for (const std::string& problem : outside_band(figures, band)) {
            std::fprintf(stderr, "%s:%d: stage %d %s\n", origin.c_str(), set.stages[s].line, s + 1, problem.c_str());
            inside = false;
        }
    }
    return inside;
}

}  // namespace quelb_tools
