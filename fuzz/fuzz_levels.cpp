// Fuzzes the level file loader: any qlev.bof fills every cell with a type from 0 to 15.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "base/state.h"
#include "fuzz_support.h"
#include "stages/levels.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_start_headless();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_write_file("qlev.bof", data, size);
    std::memset(stages, 0x7F, sizeof stages);  // what play may have left in the grids
    load_levels();
    for (const StageRecord& stage : stages)
        for (int8_t cell : stage.grid)
            if (cell < 0 || cell > 15) std::abort();
    return 0;
}
