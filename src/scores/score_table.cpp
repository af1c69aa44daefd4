// The ten best scores and the file qscores.zob that keeps them between runs.
#include "scores/score_table.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "base/file_places.h"
#include "base/regular_file.h"
#include "base/state.h"
#include "base/user_folders.h"
#include "base/whole_file_save.h"
#include "stages/chosen_set.h"

namespace {

// The score file, found again at every load and save: a chosen stage set keeps its own top
// ten beside it; the game's own table lies beside the data in the working folder, else in
// the player's data folder.
char score_file[FILE_PATH_BYTES];

// False when the score file has no place (no home folder can be found).
bool find_score_file() {
    if (!chosen_set_path[0]) return score_file_path(score_file, sizeof score_file);
    set_score_path(chosen_set_path, score_file, sizeof score_file);
    return true;
}

// On disk every entry is a little-endian 32-bit score followed by its 16 name bytes.
constexpr int SCORE_BYTES = 4;
constexpr int ENTRY_BYTES = SCORE_BYTES + NAME_BYTES;
constexpr int FILE_BYTES = ENTRY_BYTES * SCORE_ENTRIES;

// The default table: 50000 down to 5000 in steps of 5000, all named "Quelb".
constexpr uint32_t DEFAULT_TOP_SCORE = 50000;
constexpr uint32_t DEFAULT_SCORE_STEP = 5000;
constexpr char DEFAULT_NAME[] = "Quelb          ";  // 15 characters and the zero byte
static_assert(sizeof DEFAULT_NAME == NAME_BYTES, "the default name fills the field");

void fill_default_table() {
    for (int k = 0; k < SCORE_ENTRIES; k++) {
        score_table[k].score = DEFAULT_TOP_SCORE - DEFAULT_SCORE_STEP * k;
        std::memcpy(score_table[k].name, DEFAULT_NAME, NAME_BYTES);
    }
}

void encode_table(unsigned char* bytes) {
    for (int k = 0; k < SCORE_ENTRIES; k++) {
        unsigned char* entry = bytes + ENTRY_BYTES * k;
        for (int b = 0; b < SCORE_BYTES; b++) entry[b] = (score_table[k].score >> (8 * b)) & 0xFF;
        std::memcpy(entry + SCORE_BYTES, score_table[k].name, NAME_BYTES);
    }
}

// Stores the first `count` file bytes into the table byte by byte; later bytes stay as they are.
void decode_table(const unsigned char* bytes, size_t count) {
    for (size_t i = 0; i < count; i++) {
        ScoreEntry& entry = score_table[i / ENTRY_BYTES];
        size_t offset = i % ENTRY_BYTES;
        if (offset < SCORE_BYTES) {
            int shift = 8 * static_cast<int>(offset);
            entry.score = (entry.score & ~(uint32_t{0xFF} << shift)) | (uint32_t{bytes[i]} << shift);
        } else {
            entry.name[offset - SCORE_BYTES] = static_cast<char>(bytes[i]);
        }
    }
}

// A save never leaves the table half written; one that fails leaves the old file as it was.
// Nothing is reported.
void write_score_file() {
    if (!find_score_file() || !make_folders_for(score_file)) return;
    unsigned char bytes[FILE_BYTES];
    encode_table(bytes);
    save_file_whole(score_file, bytes, FILE_BYTES);
}

}  // namespace

void load_score_table() {
    // Opened for writing too: a file the player cannot write shows the defaults. A FIFO or a
    // device at the name counts as no file, which would otherwise hang the read.
    int fd = find_score_file() ? open_regular_file(score_file, O_RDWR) : -1;
    if (fd < 0) {
        fill_default_table();
        write_score_file();
        return;
    }
    unsigned char bytes[FILE_BYTES];
    size_t count = 0;
    ssize_t n;
    while (count < sizeof bytes && (n = read(fd, bytes + count, sizeof bytes - count)) > 0)
        count += static_cast<size_t>(n);
    decode_table(bytes, count);
    close(fd);
}

int insert_score() {
    int place = 0;
    while (place < SCORE_ENTRIES && score < score_table[place].score) place++;
    if (place == SCORE_ENTRIES) return -1;
    for (int k = SCORE_ENTRIES - 1; k > place; k--) score_table[k] = score_table[k - 1];
    score_table[place].score = score;
    std::memcpy(score_table[place].name, placeholder_name, NAME_BYTES);
    return place;
}

void save_score_table() { write_score_file(); }
