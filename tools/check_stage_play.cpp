// Plays every stage of a stage source with the scripted player and prints the figures of each
// as a table; fails when a stage lies outside its band.
//   check_stage_play GAME_DIR STAGES.txt [RUNS [FIRST LAST]]
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "headless_mouse.h"
#include "level_source.h"
#include "stage_play.h"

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
    const int last = argc == 6 ? std::atoi(argv[5]) : quelb_tools::STAGES;
    try {
        auto layouts = quelb_tools::parse_level_source(quelb_tools::read_text_file(argv[2]), argv[2]);
        if (!quelb_tools::start_headless_play(argv[1])) return 1;
        return quelb_tools::check_stage_play(layouts, argv[2], runs, first, last, quelb_tools::set_headless_flick,
                                             stdout)
                   ? 0
                   : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "check_stage_play: %s\n", e.what());
        return 1;
    }
}
