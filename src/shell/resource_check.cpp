// Checks on the resource file: that it is there, whole, and holds the kinds the game reads.
#include "shell/resource_check.h"

#include <cstdio>

#include "shell/datafile_walk.h"
#include "shell/resources.h"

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

bool check_resource_file(const char* path, char* message, size_t message_size) {
    if (!exists(path)) {
        std::snprintf(message, message_size, "quelbstuff.dat missing.");
        return false;
    }
    return walk_datafile_file(path, message, message_size);
}

bool check_resources(const DATAFILE* file, char* message, size_t message_size) {
    int count = 0;
    while (count < RESOURCE_COUNT && file[count].type != DAT_END) count++;
    if (count < RESOURCE_COUNT) {
        std::snprintf(message, message_size,
                      "quelbstuff.dat: holds %d objects, the game needs %d.", count,
                      RESOURCE_COUNT);
        return false;
    }
    for (int i = 0; i < RESOURCE_COUNT; i++) {
        int kind = required_kind(i);
        if (kind != 0 && (file[i].type != kind || file[i].dat == nullptr)) {
            std::snprintf(message, message_size, "quelbstuff.dat: object %d is not %s.", i,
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
                              "quelbstuff.dat: object %d is a picture of %d bits, not 8 or 32.", i,
                              depth);
                return false;
            }
        }
    }
    return true;
}
