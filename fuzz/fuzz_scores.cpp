// Fuzzes the score file: load it, place a score, draw the table and save it again. Bytes past
// the file's 200 choose the score that is placed and the name it gets.
#include <allegro.h>

#include <cstdint>
#include <cstring>

#include "base/resources.h"
#include "base/state.h"
#include "fuzz_support.h"
#include "scores/score_table.h"
#include "scores/title.h"
#include "shell/startup.h"

namespace {
constexpr size_t FILE_BYTES = SCORE_ENTRIES * sizeof(ScoreEntry);
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_start_headless();
    screen = create_bitmap(SCREEN_W_PX, SCREEN_H_PX);
    create_play_bitmaps();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_write_file("qscores.zob", data, size);
    std::memset(score_table, 0, sizeof score_table);  // as at program start
    score = 0;
    std::memset(placeholder_name, 0, sizeof placeholder_name);
    if (size >= FILE_BYTES + sizeof score) std::memcpy(&score, data + FILE_BYTES, sizeof score);
    size_t name_at = FILE_BYTES + sizeof score;
    if (size > name_at) {
        size_t n = size - name_at < sizeof placeholder_name ? size - name_at : sizeof placeholder_name;
        std::memcpy(placeholder_name, data + name_at, n);
    }
    load_score_table();
    int entry = insert_score();
    if (entry < -1 || entry >= SCORE_ENTRIES) __builtin_trap();
    draw_top_ten(0, 0);
    draw_top_ten(SCREEN_W_PX - 1, SCREEN_H_PX - 1);
    save_score_table();
    return 0;
}
