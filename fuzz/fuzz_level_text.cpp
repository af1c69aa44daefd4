// Fuzzes the text form of a stage set: any text reads or is refused with a message; a set that
// reads holds types 0 to 15 only, and written out again it reads back the same.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz_support.h"
#include "stages/level_text.h"

namespace {

StageSet read_set, read_again;
char text[LEVEL_TEXT_BYTES];

bool same_set(const StageSet& a, const StageSet& b) {
    for (int s = 0; s < STAGE_COUNT; s++) {
        if (std::memcmp(a.stages[s].grid, b.stages[s].grid, GRID_CELLS) != 0) return false;
        if (std::strncmp(a.stages[s].name, b.stages[s].name, STAGE_NAME_BYTES) != 0) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_start_headless();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    char message[512];
    std::memset(&read_set, 0x7F, sizeof read_set);
    message[0] = 0;
    if (!read_level_text(reinterpret_cast<const char*>(data), size, "fuzz.txt", read_set, message, sizeof message)) {
        if (!message[0] || !std::memchr(message, 0, sizeof message)) std::abort();  // a refusal says why
        return 0;
    }
    for (const StageLayout& stage : read_set.stages) {
        for (int8_t cell : stage.grid)
            if (cell < 0 || cell > 15) std::abort();
        if (!std::memchr(stage.name, 0, STAGE_NAME_BYTES)) std::abort();
    }
    const int length = format_level_text(read_set, text, sizeof text);
    if (length < 0) std::abort();
    if (!read_level_text(text, static_cast<size_t>(length), "again.txt", read_again, message, sizeof message) ||
        !same_set(read_set, read_again))
        std::abort();
    return 0;
}
