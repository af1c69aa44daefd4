// Plays every stage of a stage source with the scripted player and prints the figures of each
// as a table; fails when a stage lies outside its band.
//   check_stage_play GAME_DIR STAGES.txt [RUNS [FIRST LAST]]
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "headless_mouse.h"
#include "stage_play.h"
#include "stage_source.h"

namespace {

constexpr int FULL_RUNS = 16;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4 && argc != 6) {
        std::fprintf(stderr, "usage: %s GAME_DIR STAGES.txt [RUNS [FIRST LAST]]\n", argv[0]);
        return 2;
    }
    const int runs = argc >= 4 ? std::atoi(argv[3]) : FULL_RUNS;
    const int first = argc == 6 ? std::atoi(argv[4]) : 1;
    const int last = argc == 6 ? std::atoi(argv[5]) : STAGE_COUNT;
    try {
        static StageSet set;
        quelb_tools::read_stage_source(argv[2], set);
        if (!quelb_tools::start_headless_play(argv[1])) return 1;
        return quelb_tools::check_stage_play(set, argv[2], runs, first, last, quelb_tools::set_headless_flick,
                                             stdout)
                   ? 0
                   : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "check_stage_play: %s\n", e.what());
        return 1;
    }
}
