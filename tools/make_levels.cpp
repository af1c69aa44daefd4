// Compiles levels/stages.txt into qlev.bof, refusing malformed or unsound stages.
#include <cstdio>
#include <exception>
#include <vector>

#include "datafile.h"
#include "stages/level_text.h"
#include "stages/levels.h"
#include "stages/stage_rules.h"

namespace {

StageSet set;
StageCheck check;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s STAGES.txt OUTPUT.bof\n", argv[0]);
        return 2;
    }
    try {
        std::string text = quelb_tools::read_text_file(argv[1]);
        char message[512];
        if (!read_level_text(text.data(), text.size(), argv[1], set, message, sizeof message)) {
            std::fprintf(stderr, "make_levels: %s\n", message);
            return 1;
        }
        bool sound = true;
        for (int s = 0; s < STAGE_COUNT; s++) {
            check_stage_rules(set.stages[s].grid, check);
            for (int p = 0; p < check.problem_count; p++) {
                describe_stage_problem(check.problems[p], message, sizeof message);
                std::fprintf(stderr, "%s:%d: stage %d %s\n", argv[1], set.stages[s].line, s + 1, message);
                sound = false;
            }
        }
        if (!sound) return 1;
        std::vector<uint8_t> bytes(LEVEL_FILE_BYTES);
        pack_levels(set, bytes.data());
        quelb_tools::write_file(argv[2], bytes);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_levels: %s\n", e.what());
        return 1;
    }
    return 0;
}
