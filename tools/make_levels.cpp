// Compiles levels/stages.txt into qlev.bof (and its text form qlev.txt, with the names), refusing malformed or unsound stages. Given the game
// folder (with quelbstuff.dat), it also plays every stage a few times and refuses stages whose
// play lies outside their band; check_stage_play plays them more often and prints the table.
#include <cstdio>
#include <exception>

#include "datafile.h"
#include "headless_mouse.h"
#include "stage_play.h"
#include "stage_source.h"
#include "stages/stage_set_file.h"
#include "stages/stage_rules.h"

namespace {

// Few attempts keep the maker quick in every build, so it holds the stages against widened bands
// of every player and refuses only those clearly out; the stage_play_check test plays sixteen
// attempts against the bands themselves, and whole games. The attempts use fixed seeds: a
// source's verdict never changes between builds.
constexpr int MAKER_RUNS = 6;

StageSet set;
StageCheck check;

// Prints every broken rule as "origin:line: stage N problem"; true when there is none.
bool keeps_the_rules(const char* origin) {
    bool sound = true;
    for (int s = 0; s < STAGE_COUNT; s++) {
        check_stage_rules(set.stages[s].grid, check);
        for (int p = 0; p < check.problem_count; p++) {
            char problem[160];
            describe_stage_problem(check.problems[p], problem, sizeof problem);
            std::fprintf(stderr, "%s:%d: stage %d %s\n", origin, set.stages[s].line, s + 1, problem);
            sound = false;
        }
    }
    return sound;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s STAGES.txt OUTPUT.bof [GAME_DIR]\n", argv[0]);
        return 2;
    }
    try {
        quelb_tools::read_stage_source(argv[1], set);
        if (!keeps_the_rules(argv[1])) return 1;
        if (argc == 4) {
            if (!quelb_tools::start_headless_play(argv[3])) return 1;
            bool inside = true;
            for (int p = 0; p < quelb_tools::PLAYER_PROFILES; p++) {
                const auto player = static_cast<quelb_tools::PlayerProfile>(p);
                // The newcomer's band covers only the first stages.
                const int last = player == quelb_tools::PLAYER_NOVICE ? quelb_tools::NOVICE_STAGES : STAGE_COUNT;
                inside = quelb_tools::check_stage_play(set, argv[1], player, MAKER_RUNS, 1, last,
                                                       quelb_tools::set_headless_flick, nullptr, true) &&
                         inside;
            }
            if (!inside) return 1;
        }
        // The text form beside the level file keeps the stages' names for the game to show.
        char message[256];
        if (!save_stage_set_file(argv[2], set, message, sizeof message)) {
            std::fprintf(stderr, "make_levels: %s\n", message);
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_levels: %s\n", e.what());
        return 1;
    }
    return 0;
}
