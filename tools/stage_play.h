// The stage-play check: players with a person's limits, and the sharp scripted player, play
// every stage many times with fixed seeds, going back a stage for every lost ball as in play;
// the figures of those runs are held against each stage's band for that player. Whole games
// from the first stage show how far each player gets.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "base/assists.h"
#include "scripted_player.h"
#include "stages/stage_set.h"

namespace quelb_tools {

// Passes the hand's flick on to the game's mouse reading (the game asks get_mouse_mickeys).
using FlickFeed = std::function<void(int flick_x)>;

// The stages before the one attempted, as this player left them in its own earlier attempts:
// a lost ball sends it back into them.
struct LeftStages {
    int8_t grid[STAGE_COUNT][GRID_CELLS];
};

// One attempt at one stage, from entering it until it is left forward or the time runs out.
struct StageRun {
    bool left = false;       // left forward through the barrier within the time
    double seconds = 0;      // play time until then, the time spent back on earlier stages included
    double broken = 0;       // share of the stage's breakable bricks broken by then, 0..1
    double longest_away = 0;  // longest time, in seconds, no ball touched the paddle on this stage
    int serves = 0;          // times the stage was played from a ball: the entry, a serve after a
                             // life lost, a return from the stage before
    int losses = 0;          // of those, the ones that ended with every ball lost
    bool game_over = false;  // the lives ran out on the way back
};

// What many attempts on a stage give: medians, and the share of serves lost over all of them.
struct StageFigures {
    int runs = 0;
    double left_share = 0;    // attempts that left the stage forward within the time
    double median_seconds = 0;
    double median_broken = 0;
    double median_longest_away = 0;
    double worst_longest_away = 0;
    double loss_share = 0;    // lost serves / serves
};

// The band a stage's figures must lie in for one player. A bound that does not apply is
// left at its widest.
struct StageBand {
    double least_left_share;
    double least_broken;
    double most_longest_away;  // seconds, median over the runs
};

constexpr double RUN_SECONDS_LIMIT = 120;  // an attempt that has not left the stage by then ends
constexpr double GAME_MINUTES = 30;        // the length of a whole game's play
constexpr int NOVICE_STAGES = 8;           // the first stages a newcomer must get through

// Whole games from the first stage: how far they got and where the time went.
struct GameRun {
    int furthest = 1;         // the furthest stage reached, 1..32
    bool completed = false;   // the 32nd stage was left
    bool ended = false;       // every life was lost (which happens on the first stage)
    double seconds = 0;       // play time
    double seconds_on[STAGE_COUNT] = {};
};

struct GameFigures {
    int games = 0;
    int median_furthest = 0, least_furthest = 0, most_furthest = 0;
    double completed_share = 0;
    double ended_share = 0;
    double time_share[STAGE_COUNT] = {};  // of all play time
};

// What whole games of a player must show.
struct GameBand {
    int least_median_furthest;
    double least_completed_share;
};

// The game set up without devices for headless play: the resource file of `game_dir`, the
// play bitmaps, a memory screen. False, with a message on stderr, when it cannot be done.
bool start_headless_play(const std::string& game_dir);

// Attempts stage `index` (0..31) of `set` once. The stages before it are as in `left`; the
// stage plays with its own barrier strength; a lost ball sends the player back a stage as in
// play. Its grid as the attempt ended goes into `left`.
StageRun play_stage(const StageSet& set, int index, unsigned long seed, const Habits& habits,
                    LeftStages& left, const FlickFeed& feed);

// Plays a game of `set` from the first stage for `seconds` of play, or until it ends, with
// `assists` set up by the game's own start: a slower clock gives those seconds fewer frames,
// and the player's reaction and hand (at_clock) are its own in seconds.
GameRun play_whole_game(const StageSet& set, unsigned long seed, const Habits& habits, double seconds,
                        const FlickFeed& feed, const Assists& assists = NO_ASSISTS);

StageBand band_for(PlayerProfile profile, int index);
GameBand game_band_for(PlayerProfile profile);

// The band with room for the wander of a few runs' figures, for the maker's quick check.
StageBand widened(StageBand band);

// The ways the figures lie outside the band; empty when inside.
std::vector<std::string> outside_band(const StageFigures& figures, const StageBand& band);
std::vector<std::string> outside_band(const GameFigures& figures, const GameBand& band);

// One line of the tables docs/stages.md prints, and their headings.
std::string figures_heading();
std::string figures_row(int index, const std::string& title, const StageFigures& figures);
std::string game_figures_heading();
std::string game_figures_row(PlayerProfile profile, const GameFigures& figures);

// Plays stages 1..last of `set` `runs` times each with the player `profile`, prints the rows of
// stages first..last to `table` when it is not null, and names every figure outside its band on
// stderr as "origin:line:". True when every stage lies inside its band.
bool check_stage_play(const StageSet& set, const std::string& origin, PlayerProfile profile, int runs,
                      int first, int last, const FlickFeed& feed, std::FILE* table, bool wide_bands = false);

// Plays `games` whole games with the player `profile`, prints its row to `table` when it is not
// null, and names what lies outside its band on stderr. True when inside.
bool check_whole_games(const StageSet& set, const std::string& origin, PlayerProfile profile, int games,
                       const FlickFeed& feed, std::FILE* table);

// The assists the whole-game table of assisted play shows, each with and without extra lives.
constexpr Assists SHOWN_ASSISTS[] = {
    {100, 0}, {90, 0}, {80, 0}, {70, 0}, {60, 0}, {100, MOST_EXTRA_LIVES}, {60, MOST_EXTRA_LIVES},
};
std::string assisted_games_heading();
// Plays `games` whole games with the player `profile` under each of SHOWN_ASSISTS and prints a
// row for each to `table`. The figures are shown, not bounded.
void show_assisted_games(const StageSet& set, PlayerProfile profile, int games, const FlickFeed& feed,
                         std::FILE* table);

}  // namespace quelb_tools
