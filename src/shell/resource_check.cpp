// Checks on the resource file: that it is there, whole, and holds the kinds the game reads.
#include "shell/resource_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/file_places.h"
#include "base/regular_file.h"
#include "base/resources.h"
#include "shell/datafile_walk.h"

static_assert(KIND_BITMAP == uint32_t{DAT_BITMAP} && KIND_SAMPLE == uint32_t{DAT_SAMPLE} &&
                  KIND_PALETTE == uint32_t{DAT_PALETTE} && KIND_FONT == uint32_t{DAT_FONT},
              "the catalogue's kinds are the library's");

int required_kind(int index) {
    if (index < 0 || index >= RESOURCE_COUNT) return 0;
    const CatalogueEntry& entry = RESOURCE_CATALOGUE[index];
    return entry.use == USE_SPARE ? 0 : static_cast<int>(entry.kind);
}

constexpr int SPRITE_DEPTH = 32;  // the depth of every play bitmap and of the screen

static const char* kind_word(int kind) {
    switch (kind) {
        case DAT_BITMAP: return "a bitmap";
        case DAT_SAMPLE: return "a sample";
        case DAT_PALETTE: return "a palette";
        case DAT_FONT: return "a font";
        default: return "of a known kind";
    }
}

// Far above what the game's own resources take; a larger file is not worth reading whole.
constexpr off_t MOST_RESOURCE_BYTES = off_t{64} << 20;

// Opens the resource file only as a regular file of plausible size: a device such as
// /dev/zero would feed the walk without end, a FIFO would hang it. -1 with a message naming
// the file as `name`.
static int open_resource_file(const char* path, char* message, size_t message_size,
                              const char* name) {
    bool not_regular = false;
    int fd = open_regular_file(path, O_RDONLY, &not_regular);
    if (fd < 0) {
        if (not_regular)
            std::snprintf(message, message_size, "%s: is not a regular file.", name);
        else if (errno == ENOENT)
            std::snprintf(message, message_size, "%s missing.", name);
        else
            std::snprintf(message, message_size, "%s: cannot be read: %s.", name,
                          std::strerror(errno));
        return -1;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || st.st_size > MOST_RESOURCE_BYTES) {
        std::snprintf(message, message_size, "%s: is too large to be the game's resources.",
                      name);
        close(fd);
        return -1;
    }
    return fd;
}

bool check_resource_file(const char* path, char* message, size_t message_size, const char* name) {
    int fd = open_resource_file(path, message, message_size, name);
    if (fd < 0) return false;
    char checked[FILE_PATH_BYTES];
    path_of_open_file(fd, path, checked, sizeof checked);
    bool whole = walk_datafile_file(checked, message, message_size, name);
    close(fd);
    return whole;
}

DATAFILE* load_resource_file(const char* path, char* message, size_t message_size,
                             const char* name) {
    int fd = open_resource_file(path, message, message_size, name);
    if (fd < 0) return nullptr;
    // Walked and loaded through the one open file, so nothing can be swapped in between.
    char checked[FILE_PATH_BYTES];
    path_of_open_file(fd, path, checked, sizeof checked);
    DATAFILE* loaded = nullptr;
    if (walk_datafile_file(checked, message, message_size, name)) {
        loaded = load_datafile(checked);
        if (!loaded) std::snprintf(message, message_size, "%s missing.", name);
    }
    close(fd);
    return loaded;
}

bool check_resources(const DATAFILE* file, char* message, size_t message_size, const char* name) {
    int count = 0;
    while (count < RESOURCE_COUNT && file[count].type != DAT_END) count++;
    if (count < RESOURCE_COUNT) {
        std::snprintf(message, message_size,
                      "%s: holds %d objects, the game needs %d.", name, count, RESOURCE_COUNT);
        return false;
    }
    for (int i = 0; i < RESOURCE_COUNT; i++) {
        int kind = required_kind(i);
        if (kind != 0 && (file[i].type != kind || file[i].dat == nullptr)) {
            std::snprintf(message, message_size, "%s: object %d is not %s.", name, i,
                          kind_word(kind));
            return false;
        }
        // draw_sprite reads a sprite of another depth than the 32-bit target as if it were
        // 32-bit, past the end of its rows; only 8-bit sprites have a conversion of their own.
        // Sheets are only copied with blit, which converts any depth.
        if (kind == DAT_BITMAP && RESOURCE_CATALOGUE[i].use != USE_SHEET) {
            int depth = bitmap_color_depth(static_cast<BITMAP*>(file[i].dat));
            if (depth != 8 && depth != SPRITE_DEPTH) {
                std::snprintf(message, message_size,
                              "%s: object %d is a picture of %d bits, not 8 or 32.", name,
                              i, depth);
                return false;
            }
        }
    }
    return true;
}
