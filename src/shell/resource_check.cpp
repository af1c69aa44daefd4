// Checks on the resource file: that it is there, whole, and holds the kinds the game reads.
#include "shell/resource_check.h"

#include <cstdio>

#include "shell/datafile_walk.h"
#include "shell/resources.h"

int required_kind(int index) {
    switch (index) {
        case 2: case 27: case 28: case 29: case 30: case 41:
            return 0;
        case OBJ_PALETTE:
            return DAT_PALETTE;
        case OBJ_FONT:
            return DAT_FONT;
        default:
            if (index >= OBJ_SND_PADDLE && index <= OBJ_SND_BARRIER_HIT) return DAT_SAMPLE;
            if (index >= 0 && index < RESOURCE_COUNT) return DAT_BITMAP;
            return 0;
    }
}

constexpr int SPRITE_DEPTH = 32;  // the depth of every play bitmap and of the screen

// Sheets are only copied with blit, which converts any depth.
static bool is_sheet(int index) {
    return index >= OBJ_BACKDROP_TILES && index <= OBJ_BARRIER_SEGMENT;
}

static const char* kind_word(int kind) {
    switch (kind) {
        case DAT_BITMAP: return "a bitmap";
        case DAT_SAMPLE: return "a sample";
        case DAT_PALETTE: return "a palette";
        case DAT_FONT: return "a font";
        default: return "of a known kind";
    }
}

bool check_resource_file(const char* path, char* message, size_t message_size, const char* name) {
    if (!exists(path)) {
        std::snprintf(message, message_size, "%s missing.", name);
        return false;
    }
    return walk_datafile_file(path, message, message_size, name);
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
        if (kind == DAT_BITMAP && !is_sheet(i)) {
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
