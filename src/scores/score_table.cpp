// The ten best scores and the file qscores.zob that keeps them between runs.
#include "scores/score_table.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/file_places.h"
#include "base/regular_file.h"
#include "base/save_failure.h"
#include "base/state.h"
#include "base/user_folders.h"
#include "base/whole_file_save.h"
#include "settings/settings.h"
#include "stages/chosen_set.h"

namespace {

// On disk every entry is a little-endian 32-bit score followed by its 16 name bytes.
constexpr int SCORE_BYTES = 4;
constexpr int ENTRY_BYTES = SCORE_BYTES + NAME_BYTES;
constexpr int FILE_BYTES = ENTRY_BYTES * SCORE_ENTRIES;

// The default table: 50000 down to 5000 in steps of 5000, all named "Quelb".
constexpr uint32_t DEFAULT_TOP_SCORE = 50000;
constexpr uint32_t DEFAULT_SCORE_STEP = 5000;
constexpr char DEFAULT_NAME[] = "Quelb          ";  // 15 characters and the zero byte
static_assert(sizeof DEFAULT_NAME == NAME_BYTES, "the default name fills the field");

// What is at the score file's name. Only a table or nothing may be written: a regular file of
// its own (whatever its size: a short one is what a crash left), or a link, symbolic or hard,
// to a regular file of exactly 200 bytes. Anything else is someone else's file.
enum FileKind { NO_FILE, TABLE_FILE, OTHER_FILE };

// The score file, found again at every load and save: a chosen stage set keeps its own top
// ten beside it; the game's own table lies beside the data in the working folder, else in
// the player's data folder. When that name holds something other than a table, the table is
// kept under the same name in the player's data folder instead.
char named_file[FILE_PATH_BYTES];    // the name by that rule
bool named_refused;                  // it holds something other than a table
char score_file[FILE_PATH_BYTES];    // where the table is kept
char told_refused[FILE_PATH_BYTES];  // the refused name last said on stderr, said once

// The table as this run last read it from or wrote it to `base_key`'s file: what another
// game changed since is told from what this run changed.
ScoreEntry base_table[SCORE_ENTRIES];
char base_key[PATH_MAX];

bool saves_kept_back;  // watching or verifying replays: the file is never written

FileKind kind_of(const char* path) {
    struct stat st;
    if (lstat(path, &st) != 0) return errno == ENOENT ? NO_FILE : OTHER_FILE;
    if (S_ISREG(st.st_mode) && st.st_nlink == 1) return TABLE_FILE;
    if (stat(path, &st) != 0) return OTHER_FILE;  // a dangling link
    return S_ISREG(st.st_mode) && st.st_size == FILE_BYTES ? TABLE_FILE : OTHER_FILE;
}

bool same_path(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

// Assisted games keep their own table beside the other: "-assisted" before the name's
// extension (qscores-assisted.zob).
void name_assisted_table(char* path) {
    char* slash = std::strrchr(path, '/');
    char* dot = std::strrchr(slash ? slash + 1 : path, '.');
    const size_t cut = dot ? static_cast<size_t>(dot - path) : std::strlen(path);
    char named[FILE_PATH_BYTES];
    std::snprintf(named, sizeof named, "%.*s-assisted%s", static_cast<int>(cut), path, path + cut);
    std::snprintf(path, FILE_PATH_BYTES, "%s", named);
}

// Finds the names by the rule above. False when the table has no place: no home folder, or
// neither name may be written.
bool find_score_file() {
    score_file[0] = 0;
    named_refused = false;
    if (!chosen_set_path[0]) {
        if (!score_file_path(named_file, sizeof named_file)) return false;
    } else {
        set_score_path(chosen_set_path, named_file, sizeof named_file);
    }
    if (assisted_play()) name_assisted_table(named_file);
    std::snprintf(score_file, sizeof score_file, "%s", named_file);
    if (kind_of(named_file) != OTHER_FILE) return true;
    named_refused = true;
    const char* slash = std::strrchr(named_file, '/');
    bool have_own = user_data_path(slash ? slash + 1 : named_file, score_file, sizeof score_file) &&
                    !same_path(score_file, named_file) && kind_of(score_file) != OTHER_FILE;
    if (!same_path(told_refused, named_file)) {
        std::snprintf(told_refused, sizeof told_refused, "%s", named_file);
        if (have_own)
            std::fprintf(stderr, "quelb: %s is not a score table; the top ten is kept in %s\n",
                         named_file, score_file);
        else
            std::fprintf(stderr, "quelb: %s is not a score table; the top ten is not saved\n",
                         named_file);
    }
    if (!have_own) score_file[0] = 0;
    return have_own;
}

// The same file under the same key however it was named: its folder's real path and its name.
void key_of(const char* path, char* key) {
    char folder[FILE_PATH_BYTES];
    std::snprintf(folder, sizeof folder, "%s", path);
    char* slash = std::strrchr(folder, '/');
    const char* name = slash ? slash + 1 : path;
    if (slash == folder)
        folder[1] = 0;
    else if (slash)
        *slash = 0;
    else
        std::strcpy(folder, ".");
    char real[PATH_MAX];
    if (!realpath(folder, real) || std::snprintf(key, PATH_MAX, "%s/%s", real, name) >= PATH_MAX)
        key[0] = 0;
}

void fill_default_table() {
    for (int k = 0; k < SCORE_ENTRIES; k++) {
        score_table[k].score = DEFAULT_TOP_SCORE - DEFAULT_SCORE_STEP * k;
        std::memcpy(score_table[k].name, DEFAULT_NAME, NAME_BYTES);
    }
}

void encode_table(const ScoreEntry* table, unsigned char* bytes) {
    for (int k = 0; k < SCORE_ENTRIES; k++) {
        unsigned char* entry = bytes + ENTRY_BYTES * k;
        for (int b = 0; b < SCORE_BYTES; b++) entry[b] = (table[k].score >> (8 * b)) & 0xFF;
        std::memcpy(entry + SCORE_BYTES, table[k].name, NAME_BYTES);
    }
}

// Stores the first `count` file bytes into the table byte by byte; later bytes stay as they are.
void decode_table(const unsigned char* bytes, size_t count, ScoreEntry* table) {
    for (size_t i = 0; i < count; i++) {
        ScoreEntry& entry = table[i / ENTRY_BYTES];
        size_t offset = i % ENTRY_BYTES;
        if (offset < SCORE_BYTES) {
            int shift = 8 * static_cast<int>(offset);
            entry.score = (entry.score & ~(uint32_t{0xFF} << shift)) | (uint32_t{bytes[i]} << shift);
        } else {
            entry.name[offset - SCORE_BYTES] = static_cast<char>(bytes[i]);
        }
    }
}

// Reads up to 200 bytes of the regular file at `path` into `table`; -1 when it cannot be read.
long read_table(const char* path, int flags, ScoreEntry* table) {
    int fd = open_regular_file(path, flags);
    if (fd < 0) return -1;
    unsigned char bytes[FILE_BYTES];
    size_t count = 0;
    ssize_t n;
    while (count < sizeof bytes && (n = read(fd, bytes + count, sizeof bytes - count)) > 0)
        count += static_cast<size_t>(n);
    close(fd);
    decode_table(bytes, count, table);
    return static_cast<long>(count);
}

// Places `entry` in a table of ten above the entries of equal score, those below it moving down
// one and the last dropping out; its place, or -1 when it scores below all ten.
// The row `points` take in `table`: below every higher score and every equal one; -1 for none.
int place_in(const ScoreEntry* table, uint32_t points) {
    int place = 0;
    while (place < SCORE_ENTRIES && points < table[place].score) place++;
    return place == SCORE_ENTRIES ? -1 : place;
}

int place_entry(ScoreEntry* table, const ScoreEntry& entry) {
    const int place = place_in(table, entry.score);
    if (place < 0) return -1;
    for (int k = SCORE_ENTRIES - 1; k > place; k--) table[k] = table[k - 1];
    table[place] = entry;
    return place;
}

bool same_entry(const ScoreEntry& a, const ScoreEntry& b) {
    return a.score == b.score && std::memcmp(a.name, b.name, NAME_BYTES) == 0;
}

// Another game saved since this run last read the file: the entries this run added (those of
// the table not in the base) go into the table on disk, each placed as insert_score places
// it (place_entry); the rest of this run's table is the stale copy it read.
void merge_into(const ScoreEntry* disk) {
    ScoreEntry merged[SCORE_ENTRIES];
    std::memcpy(merged, disk, sizeof merged);
    bool matched[SCORE_ENTRIES] = {};
    for (const ScoreEntry& entry : score_table) {
        bool in_base = false;
        for (int k = 0; k < SCORE_ENTRIES && !in_base; k++)
            if (!matched[k] && same_entry(entry, base_table[k])) in_base = matched[k] = true;
        bool on_disk = false;
        for (const ScoreEntry& there : merged) on_disk = on_disk || same_entry(entry, there);
        if (!in_base && !on_disk) place_entry(merged, entry);
    }
    std::memcpy(score_table, merged, sizeof merged);
}

// Holds the folder of the table's real file locked while the table is read, merged and
// replaced: two games saving at once each see the other's entries. -1 when it cannot be
// locked (a folder the player may not read); the save goes on unlocked then.
int lock_folder_of(const char* path) {
    char real[PATH_MAX];
    char key[PATH_MAX];
    const char* file = realpath(path, real) ? real : path;
    key_of(file, key);
    char* slash = std::strrchr(key, '/');
    if (!slash) return -1;
    *(slash == key ? slash + 1 : slash) = 0;
    int fd = open(key, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    while (flock(fd, LOCK_EX) != 0)
        if (errno != EINTR) {
            close(fd);
            return -1;
        }
    return fd;
}

void unlock_folder(int fd) {
    if (fd < 0) return;
    flock(fd, LOCK_UN);
    close(fd);
}

bool write_score_file() {
    if (saves_kept_back) return true;
    if (!find_score_file()) return false;
    if (!make_folders_for(score_file)) {
        report_failed_save("the top ten", score_file, std::strerror(errno));
        return false;
    }
    int lock = lock_folder_of(score_file);
    // Every save of the table takes the lock, so a temporary seen now is a killed save's.
    if (lock >= 0) remove_leftover_temporaries(score_file, 0);
    char key[PATH_MAX];
    key_of(score_file, key);
    FileKind kind = kind_of(score_file);
    bool saved = false;
    if (kind != OTHER_FILE) {  // replaced meanwhile by something else: left alone
        ScoreEntry disk[SCORE_ENTRIES] = {};
        if (kind == TABLE_FILE && key[0] && same_path(key, base_key) &&
            read_table(score_file, O_RDONLY, disk) == FILE_BYTES &&
            std::memcmp(disk, base_table, sizeof disk) != 0)
            merge_into(disk);
        unsigned char bytes[FILE_BYTES];
        encode_table(score_table, bytes);
        saved = save_file_whole(score_file, bytes, FILE_BYTES);
    }
    if (saved) {
        std::memcpy(base_table, score_table, sizeof base_table);
        std::snprintf(base_key, sizeof base_key, "%s", key);
    } else {
        report_failed_save("the top ten", score_file, kind == OTHER_FILE ? "not a score table" : nullptr);
    }
    unlock_folder(lock);
    return saved;
}

}  // namespace

void load_score_table() {
    base_key[0] = 0;
    told_refused[0] = 0;
    const bool placed = find_score_file();
    // Opened for writing too: a file the player cannot write shows the defaults.
    if (placed && kind_of(score_file) == TABLE_FILE) {
        std::memset(score_table, 0, sizeof score_table);  // what a short file does not give
        if (read_table(score_file, O_RDWR, score_table) < 0) {
            fill_default_table();
            return;
        }
        std::memcpy(base_table, score_table, sizeof base_table);
        key_of(score_file, base_key);
        return;
    }
    // A link to another file, a FIFO or a device gives the defaults.
    fill_default_table();
    if (placed && !named_refused) write_score_file();
}

int score_place(uint32_t points) { return place_in(score_table, points); }

int insert_score() {
    ScoreEntry entry{};
    entry.score = score;
    std::memcpy(entry.name, placeholder_name, NAME_BYTES);
    return place_entry(score_table, entry);
}

bool save_score_table() { return write_score_file(); }

void keep_score_file_as_it_is() { saves_kept_back = true; }

uint32_t best_score_in(const char* path) {
    ScoreEntry table[SCORE_ENTRIES] = {};
    return read_table(path, O_RDONLY, table) < SCORE_BYTES ? DEFAULT_TOP_SCORE : table[0].score;
}
