// Test helper: saves the score table with the game's own save, once or over and over, so a
// test can kill it mid-save or let it meet a full disk and then look at qscores.zob.
//
//   save_loop a|b      save table A (or B) once into qscores.zob in the working directory
//   save_loop loop     save A, B, A, B, ... until killed
//
// A and B differ in every byte, so a file mixed from the two is told from either.
#include <cstdio>
#include <cstring>

#include "base/state.h"
#include "scores/score_table.h"

namespace {

void fill_table(bool second) {
    for (int k = 0; k < SCORE_ENTRIES; k++) {
        ScoreEntry& entry = score_table[k];
        entry.score = second ? 0xB0B0B0B0u - k : 0x0A0A0A0Au - k;
        std::memset(entry.name, 0, NAME_BYTES);
        std::snprintf(entry.name, NAME_BYTES, "%s%02d", second ? "second table" : "FIRST-TABLE", k);
        // The bytes after the zero differ too.
        for (int i = static_cast<int>(std::strlen(entry.name)) + 1; i < NAME_BYTES; i++)
            entry.name[i] = second ? '\x01' : '\x02';
    }
}

}  // namespace

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "";
    if (!std::strcmp(mode, "a") || !std::strcmp(mode, "b")) {
        fill_table(mode[0] == 'b');
        save_score_table();
        return 0;
    }
    if (!std::strcmp(mode, "loop")) {
        for (unsigned long n = 0;; n++) {
            fill_table(n % 2 == 1);
            save_score_table();
        }
    }
    std::fprintf(stderr, "usage: save_loop a|b|loop\n");
    return 2;
}
