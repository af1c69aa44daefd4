// Test helper: prints the game's own constants that the end-to-end scripts need, as shell
// assignments (NAME=value, one a line), so a script reads them instead of copying them.
//
//   eval "$(game_facts)"
#include <cstdio>

#include "base/catalogue.h"
#include "base/state.h"
#include "stages/levels.h"

int main() {
    std::printf("LEVEL_FILE_BYTES=%d\n", LEVEL_FILE_BYTES);
    std::printf("RESOURCE_COUNT=%d\n", RESOURCE_COUNT);
    std::printf("LAST_RESOURCE_NAME=%s\n", RESOURCE_CATALOGUE[RESOURCE_COUNT - 1].name);
    std::printf("SCORE_ENTRIES=%d\n", SCORE_ENTRIES);
    std::printf("NAME_BYTES=%d\n", NAME_BYTES);
    return 0;
}
