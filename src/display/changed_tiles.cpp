// Finding the tiles of the picture that differ from the picture last shown.
#include "display/changed_tiles.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr size_t TILE_ROW_BYTES = sizeof(uint32_t) * TILE_PX;
constexpr size_t PICTURE_ROW_BYTES = sizeof(uint32_t) * SCREEN_W_PX;

BITMAP* shown_copy;  // the picture as last shown; kept across modes
bool everything_changed = true;

// Marks in `changed` the tiles of row of tiles `tile_row` in which `picture` differs from
// the copy. Most picture rows are as they were, and one comparison of the whole row tells.
// With a `frame`, each of its rows is first copied into the picture where it differs, and
// compared while it is still in the cache: most rows of a frame are as in the one before, so
// most are read and not written.
void mark_changed_tiles(BITMAP* frame, BITMAP* picture, int tile_row, bool* changed) {
    int marked = 0;
    for (int y = tile_row * TILE_PX; y < (tile_row + 1) * TILE_PX; y++) {
        if (frame && std::memcmp(picture->line[y], frame->line[y], PICTURE_ROW_BYTES) != 0)
            std::memcpy(picture->line[y], frame->line[y], PICTURE_ROW_BYTES);
        if (marked == TILE_COLS) continue;
        const unsigned char* now = picture->line[y];
        const unsigned char* was = shown_copy->line[y];
        if (std::memcmp(now, was, PICTURE_ROW_BYTES) == 0) continue;
        for (int c = 0; c < TILE_COLS; c++) {
            if (changed[c] || std::memcmp(now + c * TILE_ROW_BYTES, was + c * TILE_ROW_BYTES, TILE_ROW_BYTES) == 0)
                continue;
            changed[c] = true;
            marked++;
        }
    }
}

int whole_picture(BITMAP* picture, PixelRect* areas) {
    if (shown_copy) blit(picture, shown_copy, 0, 0, 0, 0, SCREEN_W_PX, SCREEN_H_PX);
    areas[0] = PixelRect{0, 0, SCREEN_W_PX, SCREEN_H_PX};
    return 1;
}

int changed_areas(BITMAP* frame, BITMAP* picture, PixelRect* areas) {
    if (!shown_copy) {
        shown_copy = create_bitmap_ex(32, SCREEN_W_PX, SCREEN_H_PX);
        everything_changed = true;
    }
    // Without memory for the copy, every look shows everything.
    if (everything_changed || !shown_copy) {
        everything_changed = false;
        if (frame) blit(frame, picture, 0, 0, 0, 0, SCREEN_W_PX, SCREEN_H_PX);
        return whole_picture(picture, areas);
    }

    int count = 0;
    // The area that ends at the row of tiles above and starts at each column, or -1.
    int open_above[TILE_COLS], open_here[TILE_COLS];
    for (int& a : open_above) a = -1;
    for (int r = 0; r < TILE_ROWS; r++) {
        bool changed[TILE_COLS] = {};
        mark_changed_tiles(frame, picture, r, changed);
        for (int& a : open_here) a = -1;
        for (int c = 0; c < TILE_COLS;) {
            if (!changed[c]) {
                c++;
                continue;
            }
            const int first = c;
            while (c < TILE_COLS && changed[c]) c++;
            const PixelRect run{first * TILE_PX, r * TILE_PX, (c - first) * TILE_PX, TILE_PX};
            blit(picture, shown_copy, run.x, run.y, run.x, run.y, run.w, run.h);
            const int above = open_above[first];
            if (above >= 0 && areas[above].w == run.w) {
                areas[above].h += TILE_PX;
                open_here[first] = above;
            } else {
                areas[count] = run;
                open_here[first] = count++;
            }
        }
        std::memcpy(open_above, open_here, sizeof open_above);
    }
    return count;
}

}  // namespace

int take_changed_areas(BITMAP* picture, PixelRect* areas) { return changed_areas(nullptr, picture, areas); }

int take_changed_frame(BITMAP* frame, BITMAP* picture, PixelRect* areas) {
    return changed_areas(frame, picture, areas);
}

void forget_shown_picture() { everything_changed = true; }
