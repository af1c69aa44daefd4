// The stage-play check: the scripted player plays a stage many times with fixed seeds, and
// the figures of those runs are held against the stage's target band.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "scripted_player.h"
#include "stages/stage_set.h"

namespace quelb_tools {

// Passes the hand's flick on to the game's mouse reading (the game asks get_mouse_mickeys).
using FlickFeed = std::function<void(int flick_x)>;

// One run on one stage, until the player leaves it or the time runs out.
struct StageRun {
    bool left = false;       // the stage was left through the barrier
    double seconds = 0;      // play time until it was left (or until the time ran out)
    double broken = 0;       // share of the breakable bricks broken by then, 0..1
    double longest_away = 0;  // longest time, in seconds, no ball touched the paddle
    int serves = 0;          // balls served: the first, and one after every loss
    int losses = 0;          // serves that ended with every ball lost
};

// What many runs on a stage give: medians, and the share of serves lost over all runs.
struct StageFigures {
    int runs = 0;
    double left_share = 0;    // runs that left the stage
    double median_seconds = 0;
    double median_broken = 0;
    double median_longest_away = 0;
    double worst_longest_away = 0;
    double loss_share = 0;    // lost serves / serves
};

// The band a stage's figures must lie in; it tightens as the stages go on.
struct StageBand {
    double least_left_share;
    double most_median_seconds;
    double least_broken;
    double most_longest_away;  // seconds, median over the runs
    double least_loss_share;
    double most_loss_share;
};

constexpr double RUN_SECONDS_LIMIT = 240;  // a run that has not left the stage by then ends

// The game set up without devices for headless play: the resource file of `game_dir`, the
// play bitmaps, a memory screen. False, with a message on stderr, when it cannot be done.
bool start_headless_play(const std::string& game_dir);

// Plays stage `index` (0..31) holding `grid` (column-major cell types) once. The stage plays
// with its own barrier strength; a ball lost puts the player back on the same stage.
StageRun play_stage(const int8_t* grid, int index, unsigned long seed, const FlickFeed& feed);

StageFigures measure_stage(const int8_t* grid, int index, int runs, const FlickFeed& feed);

StageBand band_for(int index);

// The band with room for the wander of a few runs' figures, for the maker's quick check.
StageBand widened(StageBand band);

// The ways the figures lie outside the band; empty when inside.
std::vector<std::string> outside_band(const StageFigures& figures, const StageBand& band);

// One line of the table docs/stages.md prints, and its heading.
std::string figures_heading();
std::string figures_row(int index, const std::string& title, const StageFigures& figures);

// Plays stages first..last (1-based) of `set` `runs` times each, prints the table to `table`
// when it is not null, and names every figure outside its band on stderr as "origin:line:".
// True when every stage lies inside its band.
bool check_stage_play(const StageSet& set, const std::string& origin, int runs, int first,
                      int last, const FlickFeed& feed, std::FILE* table, bool wide_bands = false);

}  // namespace quelb_tools
