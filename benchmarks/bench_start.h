// The benchmarks' start: the game started headless in the folder of its built data.
#pragma once

#include <unistd.h>

#include <cstdio>

#include "base/file_places.h"
#include "shell/startup.h"

// Enters QUELB_GAME_DIR and starts the game there headless; false, with the reason on stderr,
// when it cannot.
inline bool start_bench_game() {
    if (chdir(QUELB_GAME_DIR) != 0) {
        std::fprintf(stderr, "cannot enter %s\n", QUELB_GAME_DIR);
        return false;
    }
    char message[3 * FILE_PATH_BYTES];
    if (!start_up_headless_from(QUELB_GAME_DIR, message, sizeof message)) {
        std::fprintf(stderr, "%s (build the game data first)\n", message);
        return false;
    }
    return true;
}
