// The stage-play check: seeded attempts of the scripted players at each stage with the game's
// own retreat, whole games from the first stage, their figures, and the bands they must meet.
#include "stage_play.h"

#include <allegro.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/file_places.h"
#include "base/state.h"
#include "base/ticks.h"
#include "game/game_loop.h"
#include "shell/startup.h"
#include "stages/levels.h"
#include "stages/scenery.h"

namespace quelb_tools {

namespace {

constexpr unsigned long SEED_STEP = 7919;
// Stage attempts seed from 1 in steps of SEED_STEP and whole games from here in the same steps. As
// 1000002 is not a multiple of 7919, no game ever shares a seed with a stage attempt.
constexpr unsigned long GAME_SEED_BASE = 1000003;

int breakable_in(const int8_t* grid) {
    int n = 0;
    for (int i = 0; i < GRID_CELLS; i++)
        if (counts_as_breakable(grid[i])) n++;
    return n;
}

// Sorts its own copy, so the caller's order is kept. An even count gives the mean of the middle
// two, so 2, 4, 6, 8 yields 5, and an empty list gives 0.
double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The player's hand for one frame, through the game's own input, then the frame itself (the
// field is never drawn: nobody looks). True when the paddle sent a ball back.
bool play_frame(ScriptedPlayer& player, bool returned, const FlickFeed& feed) {
    // The player decides from the balls as the last frame left them, before anything moves.
    const Hand hand = player.act(returned);
    mouse_y = hand.mouse_y;
    mouse_b = hand.button;
    feed(hand.flick_x);
    // The speeds must be taken before the update: a return is recognised by comparing them with
    // the balls afterwards.
    const BallSpeeds before = ball_speeds();
    update_frame();
    return paddle_returned_since(before);
}

// Leaving the last stage completes the game, which starts the next round at the first.
bool left_forward(int stage_before) {
    // Only meaningful across a single frame, with the stage noted just before it. A drop from the
    // last stage to any stage but the first is a retreat, not a completion.
    return current_stage > stage_before || (stage_before == STAGE_COUNT - 1 && current_stage == 0);
}

}  // namespace

bool start_headless_play(const std::string& game_dir) {
    char message[3 * FILE_PATH_BYTES];
    if (start_up_headless_from(game_dir.c_str(), message, sizeof message)) return true;
    std::fprintf(stderr, "stage play: %s\n", message);
    return false;
}

StageRun play_stage(const StageSet& set, int index, unsigned long seed, const Habits& habits,
                    LeftStages& left, const FlickFeed& feed) {
    srand(static_cast<unsigned>(seed));  // the game's own draws: capsules and clones
    ScriptedPlayer player(seed, habits);
    levels_in_memory = &set;  // a completed game reloads its stages from here

    start_new_game();
    push_meter = 0;
    for (int s = 0; s < index; s++) {  // behind the player, as it left them, their barriers down
        std::memcpy(stages[s].grid, left.grid[s], GRID_CELLS);
        stages[s].barrier_hits = 0;
    }
    current_stage = static_cast<uint16_t>(index);
    build_stage_scenery();
    const int breakable = std::max(1, breakable_in(stages[index].grid));
    int8_t last_seen[GRID_CELLS];
    std::memcpy(last_seen, stages[index].grid, GRID_CELLS);

    StageRun run;
    run.serves = 1;
    const long limit = static_cast<long>(RUN_SECONDS_LIMIT * TICKS_PER_SECOND);
    long frame = 0, away = 0, longest_away = 0;
    bool returned = false;
    for (; frame < limit; frame++) {
        const int stage_before = current_stage;
        const int8_t lives_before = lives;
        returned = play_frame(player, returned, feed);
        if (stage_before == index && left_forward(stage_before)) {
            run.left = true;
            frame++;
            break;
        }
        if (lives < 0) {
            run.game_over = true;
            frame++;
            break;
        }
        if (stage_before == index && (current_stage < index || lives < lives_before)) {
            run.losses++;
            if (current_stage == index) run.serves++;  // on the first stage: a life lost, a new serve
        }
        if (current_stage != index) {
            away = 0;
            continue;
        }
        if (stage_before != index) run.serves++;  // back from the stage before
        std::memcpy(last_seen, stages[index].grid, GRID_CELLS);
        away = returned || ball_held() ? 0 : away + 1;
        longest_away = std::max(longest_away, away);
    }
    std::memcpy(left.grid[index], last_seen, GRID_CELLS);
    run.seconds = static_cast<double>(frame) / TICKS_PER_SECOND;
    run.broken = 1.0 - static_cast<double>(breakable_in(last_seen)) / breakable;
    run.longest_away = static_cast<double>(longest_away) / TICKS_PER_SECOND;
    return run;
}

GameRun play_whole_game(const StageSet& set, unsigned long seed, const Habits& habits, double seconds,
                        const FlickFeed& feed, const Assists& assists) {
    srand(static_cast<unsigned>(seed));
    levels_in_memory = &set;
    game_assists = assists;
    start_new_game();
    push_meter = 0;
    const int rate = assisted_ticks_per_second(game_assists);
    ScriptedPlayer player(seed, at_clock(habits, rate));

    GameRun run;
    const long limit = static_cast<long>(seconds * rate);
    long frames = 0;
    bool returned = false;
    while (frames < limit && !run.completed && !run.ended) {
        const int stage_before = current_stage;
        run.seconds_on[stage_before] += 1.0 / rate;
        returned = play_frame(player, returned, feed);
        frames++;
        run.completed = stage_before == STAGE_COUNT - 1 && left_forward(stage_before);
        if (!run.completed) run.furthest = std::max(run.furthest, current_stage + 1);
        run.ended = lives < 0;
    }
    run.seconds = static_cast<double>(frames) / rate;
    game_assists = NO_ASSISTS;
    return run;
}

// The sharp player's band: early stages may stay open to teach the game; from the sixth on,
// most bricks break before the way out opens. How often balls are lost is shown, not bounded:
// with the retreat a lost ball costs time, which the time to leave and whole games measure.
// A person who plays often
// leaves every stage within the time, breaks most of its bricks on every stage but the second
// (the first is the one a newcomer sees first, and should show that bricks matter), and never
// waits long for a ball; a newcomer gets through the first eight.
StageBand band_for(PlayerProfile profile, int index) {
    StageBand band{0, 0, RUN_SECONDS_LIMIT};
    switch (profile) {
    case PLAYER_NOVICE:
        band.least_left_share = index < NOVICE_STAGES ? 0.5 : 0;
        break;
    case PLAYER_REGULAR:
        band.least_left_share = 0.75;
        band.least_broken = index == 1 ? 0.0 : 0.5;
        band.most_longest_away = 8;
        break;
    case PLAYER_EXPERT:
        band.least_left_share = 0.75;
        band.least_broken = index < 5 ? 0.0 : 0.5;
        band.most_longest_away = 8;
        break;
    }
    return band;
}

// The newcomer reaches the ninth stage, the regular player the second half of the set, and the
// sharp player completes the game, each in 30 minutes of play.
GameBand game_band_for(PlayerProfile profile) {
    switch (profile) {
    case PLAYER_NOVICE:
        return {NOVICE_STAGES + 1, 0};
    case PLAYER_REGULAR:
        // Stages count from 1 here, so if the set had 32 stages this would ask for the 17th, the
        // first of the second half.
        return {STAGE_COUNT / 2 + 1, 0};
    case PLAYER_EXPERT:
        break;
    }
    // The first stage is reached by any game, so the expert is really held to the completed share
    // alone.
    return {1, 0.6};
}

// The medians and shares of six attempts wander by some 10 to 15 points around those of sixteen.
StageBand widened(StageBand band) {
    // A band of 0.75, 0.5 and 8 s becomes 0.5, 0.35 and 12 s. Bounds of zero stay at zero.
    band.least_left_share = std::max(0.0, band.least_left_share - 0.25);
    band.least_broken = std::max(0.0, band.least_broken - 0.15);
    band.most_longest_away += 4;
    return band;
}

namespace {

struct Complaints {
    std::vector<std::string> problems;
    // `format` must hold exactly two floating-point conversions, value first and bound second;
    // whole numbers are cast by the caller. Text beyond the buffer is cut off.
    void operator()(bool bad, const char* format, double value, double bound) {
        if (!bad) return;
        char text[160];
        std::snprintf(text, sizeof text, format, value, bound);
        problems.push_back(text);
    }
};

}  // namespace

// Every bound is checked, so one stage can give several problems. A figure exactly on its bound
// passes, and the text is rounded: a share of 0.746 against 0.75 fails although both print as 75%.
std::vector<std::string> outside_band(const StageFigures& f, const StageBand& band) {
    Complaints complain;
    complain(f.left_share < band.least_left_share, "left within the time in %.0f%% of the attempts, needs %.0f%%",
             100 * f.left_share, 100 * band.least_left_share);
    complain(f.median_broken < band.least_broken, "%.0f%% of the bricks broken before leaving, needs %.0f%%",
             100 * f.median_broken, 100 * band.least_broken);
    complain(f.median_longest_away > band.most_longest_away,
             "a ball kept from the paddle for %.1f s (median), allows %.0f s", f.median_longest_away,
             band.most_longest_away);
    return complain.problems;
}

std::vector<std::string> outside_band(const GameFigures& f, const GameBand& band) {
    Complaints complain;
    complain(f.median_furthest < band.least_median_furthest, "whole games reach stage %.0f (median), need %.0f",
             static_cast<double>(f.median_furthest), static_cast<double>(band.least_median_furthest));
    complain(f.completed_share < band.least_completed_share, "whole games completed in %.0f%%, need %.0f%%",
             100 * f.completed_share, 100 * band.least_completed_share);
    return complain.problems;
}

std::string figures_heading() {
    // The columns must keep the order of figures_row. The 120 s is plain text and does not follow
    // RUN_SECONDS_LIMIT.
    return "| stage | title | left within 120 s | median time to leave | bricks broken | longest away from paddle "
           "(median / worst) | balls lost |\n|---|---|---|---|---|---|---|";
}

std::string figures_row(int index, const std::string& title, const StageFigures& f) {
    char text[256];
    // When fewer than half of the attempts left, the median one never got out, so its time is only
    // a lower bound and is marked with ">".
    std::snprintf(text, sizeof text, "| %d | %s | %.0f%% | %s%.0f s | %.0f%% | %.1f s / %.1f s | %.0f%% |", index + 1,
                  title.c_str(), 100 * f.left_share, f.left_share < 0.5 ? "> " : "", f.median_seconds,
                  100 * f.median_broken, f.median_longest_away, f.worst_longest_away, 100 * f.loss_share);
    return text;
}

std::string game_figures_heading() {
    return "| player | games | furthest stage (median, least - most) | completed | ended on stage 1 | "
           "where the time goes |\n|---|---|---|---|---|---|";
}

std::string game_figures_row(PlayerProfile profile, const GameFigures& f) {
    int order[STAGE_COUNT];
    for (int s = 0; s < STAGE_COUNT; s++) order[s] = s;
    // Sorts stage indexes by time share, largest first; the stable sort keeps the earlier stage
    // ahead on a tie. The first four are then printed, which needs a set of at least four stages.
    std::stable_sort(order, order + STAGE_COUNT, [&](int a, int b) { return f.time_share[a] > f.time_share[b]; });
    std::string where;
    for (int k = 0; k < 4; k++) {
        char part[40];
        std::snprintf(part, sizeof part, "%s%d: %.0f%%", k ? ", " : "", order[k] + 1, 100 * f.time_share[order[k]]);
        where += part;
    }
    char text[320];
    std::snprintf(text, sizeof text, "| %s | %d | %d (%d - %d) | %.0f%% | %.0f%% | %s |", profile_name(profile),
                  f.games, f.median_furthest, f.least_furthest, f.most_furthest, 100 * f.completed_share,
                  100 * f.ended_share, where.c_str());
    return text;
}

bool check_stage_play(const StageSet& set, const std::string& origin, PlayerProfile profile, int runs,
                      int first, int last, const FlickFeed& feed, std::FILE* table, bool wide_bands) {
    if (table) std::fprintf(table, "%s\n", figures_heading().c_str());
    const Habits habits = profile_habits(profile);
    // Each run keeps its own set of left grids, so run 3 at one stage retreats into what run 3
    // left at the stage before.
    std::vector<LeftStages> left(static_cast<size_t>(runs));
    bool inside = true;
    // Starts at the first stage even when `first` is later, because the grids in `left` have to be
    // built up in order. `first` and `last` count from 1, both included.
    for (int s = 0; s < last && s < STAGE_COUNT; s++) {
        StageFigures figures;
        std::vector<double> seconds, broken, away;
        int left_count = 0, serves = 0, losses = 0;
        for (int r = 0; r < runs; r++) {
            // With 6 runs, run 1 at index 2 gets 1 + 7919 * 13 = 102948. The seed does not depend
            // on `first`, so a stage checked alone plays the same seeds as in a full check, but
            // changing `runs` changes them.
            const unsigned long seed = 1 + SEED_STEP * (s * runs + r);
            const StageRun run = play_stage(set, s, seed, habits, left[r], feed);
            left_count += run.left;
            seconds.push_back(run.seconds);
            broken.push_back(run.broken);
            away.push_back(run.longest_away);
            serves += run.serves;
            losses += run.losses;
            figures.worst_longest_away = std::max(figures.worst_longest_away, run.longest_away);
        }
        if (s < first - 1) continue;  // played only to leave it as this player leaves it
        figures.runs = runs;
        figures.left_share = runs ? static_cast<double>(left_count) / runs : 0;
        figures.median_seconds = median(seconds);
        figures.median_broken = median(broken);
        figures.median_longest_away = median(away);
        // Pooled over all runs rather than a median: 3 losses in 12 serves make 25%.
        figures.loss_share = serves ? static_cast<double>(losses) / serves : 0;
        if (table) {
            std::fprintf(table, "%s\n", figures_row(s, set.stages[s].name, figures).c_str());
            // Flushed per stage, so the table can be followed while the slow check goes on.
            std::fflush(table);
        }
        const StageBand band = wide_bands ? widened(band_for(profile, s)) : band_for(profile, s);
        for (const std::string& problem : outside_band(figures, band)) {
            // A miss is reported at the stage's own line in the level file, and the check carries
            // on so that one pass lists them all.
            std::fprintf(stderr, "%s:%d: stage %d, %s player: %s\n", origin.c_str(), set.stages[s].line, s + 1,
                         profile_name(profile), problem.c_str());
            inside = false;
        }
    }
    return inside;
}

namespace {

GameFigures whole_game_figures(const StageSet& set, PlayerProfile profile, int games, const FlickFeed& feed,
                               const Assists& assists) {
    const Habits habits = profile_habits(profile);
    GameFigures figures;
    figures.games = games;
    std::vector<int> furthest;
    double total = 0;
    for (int g = 0; g < games; g++) {
        const GameRun run =
            play_whole_game(set, GAME_SEED_BASE + SEED_STEP * g, habits, GAME_MINUTES * 60, feed, assists);
        furthest.push_back(run.furthest);
        figures.completed_share += run.completed;
        figures.ended_share += run.ended;
        for (int s = 0; s < STAGE_COUNT; s++) figures.time_share[s] += run.seconds_on[s];
        total += run.seconds;
    }
    if (games > 0) {
        std::sort(furthest.begin(), furthest.end());
        figures.median_furthest = furthest[static_cast<size_t>(games - 1) / 2];  // the lower median
        figures.least_furthest = furthest.front();
        figures.most_furthest = furthest.back();
        figures.completed_share /= games;
        figures.ended_share /= games;
    }
    for (double& share : figures.time_share) share = total > 0 ? share / total : 0;
    return figures;
}

}  // namespace

bool check_whole_games(const StageSet& set, const std::string& origin, PlayerProfile profile, int games,
                       const FlickFeed& feed, std::FILE* table) {
    const GameFigures figures = whole_game_figures(set, profile, games, feed, NO_ASSISTS);
    if (table) {
        std::fprintf(table, "%s\n", game_figures_row(profile, figures).c_str());
        std::fflush(table);
    }
    bool inside = true;
    for (const std::string& problem : outside_band(figures, game_band_for(profile))) {
        std::fprintf(stderr, "%s: %s player: %s\n", origin.c_str(), profile_name(profile), problem.c_str());
        inside = false;
    }
    return inside;
}

std::string assisted_games_heading() {
    return "| game speed | extra lives | games | furthest stage (median, least - most) | completed | ended on stage 1 "
           "|\n|---|---|---|---|---|---|";
}

void show_assisted_games(const StageSet& set, PlayerProfile profile, int games, const FlickFeed& feed,
                         std::FILE* table) {
    std::fprintf(table, "%s\n", assisted_games_heading().c_str());
    for (const Assists& assists : SHOWN_ASSISTS) {
        const GameFigures f = whole_game_figures(set, profile, games, feed, assists);
        std::fprintf(table, "| %d %% | %d | %d | %d (%d - %d) | %.0f%% | %.0f%% |\n", assists.speed_percent,
                     assists.extra_lives, f.games, f.median_furthest, f.least_furthest, f.most_furthest,
                     100 * f.completed_share, 100 * f.ended_share);
        std::fflush(table);
    }
}

}  // namespace quelb_tools
