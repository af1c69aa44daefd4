// Compiles levels/stages.txt into qlev.bof, refusing malformed or unsound stages.
#include <cstdio>
#include <exception>

#include "datafile.h"
#include "level_source.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s STAGES.txt OUTPUT.bof\n", argv[0]);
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
        quelb_tools::write_file(argv[2], quelb_tools::compile_levels(stages));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_levels: %s\n", e.what());
        return 1;
    }
    return 0;
}
