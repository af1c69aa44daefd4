// Compiles levels/stages.txt into qlev.bof, refusing malformed or unsound stages. Given the game
// folder (with quelbstuff.dat), it also plays every stage a few times and refuses stages whose
// play lies outside their band; check_stage_play plays them more often and prints the table.
#include <cstdio>
#include <exception>

#include "datafile.h"
#include "headless_mouse.h"
#include "level_source.h"
#include "stage_play.h"

namespace {

// Few runs keep the maker quick in every build, so it holds the stages against widened bands
// and refuses only those clearly out; the stage_play_check test plays sixteen runs against the
// bands themselves. The runs use fixed seeds: a source's verdict never changes between builds.
constexpr int MAKER_RUNS = 6;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s STAGES.txt OUTPUT.bof [GAME_DIR]\n", argv[0]);
        return 2;
    }
    try {
        auto stages = quelb_tools::parse_level_source(quelb_tools::read_text_file(argv[1]), argv[1]);
        bool sound = true;
        for (size_t s = 0; s < stages.size(); s++)
            for (const std::string& problem : quelb_tools::check_stage(stages[s])) {
                std::fprintf(stderr, "%s:%d: stage %zu %s\n", argv[1], stages[s].line, s + 1, problem.c_str());
                sound = false;
            }
        if (!sound) return 1;
        if (argc == 4) {
            if (!quelb_tools::start_headless_play(argv[3])) return 1;
            if (!quelb_tools::check_stage_play(stages, argv[1], MAKER_RUNS, 1, quelb_tools::STAGES,
                                               quelb_tools::set_headless_flick, nullptr, true))
                return 1;
        }
        quelb_tools::write_file(argv[2], quelb_tools::compile_levels(stages));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_levels: %s\n", e.what());
        return 1;
    }
    return 0;
}
