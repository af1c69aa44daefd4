// The palette strip under the field, in the space the heads-up display uses in play.
#include "editor/palette.h"

#include "base/resources.h"
#include "base/state.h"
#include "stages/level_text.h"

namespace {

// Lays the brick types out as equal slots in a centred strip and maps a screen point back to a
// type. Drawing and picking use the same slot constants, so a change of layout moves both
// together. The names come from one table indexed by type, with 0 for empty, and the selection is
// passed in by the caller.
constexpr int SLOT_W = 42;
// 15 slots of 42 pixels take 630; a 640-pixel screen would leave 5 on each side.
constexpr int STRIP_LEFT = (SCREEN_W_PX - SLOT_W * BRICK_TYPES) / 2;
constexpr int LABEL_X = CELL_W + 2;   // right of the brick image
constexpr int KEY_LABEL_Y = 4, NAME_Y = 18;  // below PALETTE_TOP
constexpr int KEY_COLOUR = 0xFFE500;
constexpr int NAME_COLOUR = 0xE0E0E0;
constexpr int SELECTED_COLOUR = 0xFFFFFF;
constexpr int GLYPHS_ONLY = -1;

struct BrickName {
    const char* full;
    const char* shown;
};

// Types 10 to 12 show the frames of an armoured brick being rebuilt.
constexpr BrickName BRICK_NAMES[BRICK_TYPES + 1] = {
    {"empty", "-"},       {"red", "red"},         {"orange", "orn"},      {"yellow", "yel"},
    {"green", "grn"},     {"cyan", "cyn"},        {"blue", "blu"},        {"violet", "vio"},
    {"solid", "sol"},     {"armoured", "arm"},    {"rebuild 1", "rb1"},   {"rebuild 2", "rb2"},
    {"rebuild 3", "rb3"}, {"crystal", "cry"},     {"obsidian", "obs"},    {"pearl", "prl"},
};

int slot_x(int type) { return STRIP_LEFT + SLOT_W * (type - 1); }

}  // namespace

// Numbers outside 0 to 15 give "?" instead of reading past the table.
const char* brick_name(int type) { return type >= 0 && type <= BRICK_TYPES ? BRICK_NAMES[type].full : "?"; }

const char* brick_short_name(int type) { return type >= 0 && type <= BRICK_TYPES ? BRICK_NAMES[type].shown : "?"; }

void draw_palette(BITMAP* target, int selected_type) {
    BITMAP* sheet = res_bitmap(OBJ_BRICK_SHEET);
    for (int type = 1; type <= BRICK_TYPES; type++) {
        int x = slot_x(type);
        // The sheet has no picture for empty, so type 3 is found at 2 * CELL_W.
        blit(sheet, target, CELL_W * (type - 1), 0, x, PALETTE_TOP, CELL_W, CELL_H);
        char key_label[2] = {CELL_CHARACTERS[type], 0};
        textout_ex(target, font, key_label, x + LABEL_X, PALETTE_TOP + KEY_LABEL_Y, KEY_COLOUR, GLYPHS_ONLY);
        textout_ex(target, font, brick_short_name(type), x + LABEL_X, PALETTE_TOP + NAME_Y, NAME_COLOUR, GLYPHS_ONLY);
        // The frame spans x - 1 to x + 40, exactly one slot's 42 pixels, so the next slot's
        // picture does not paint over it.
        if (type == selected_type)
            rect(target, x - 1, PALETTE_TOP, x + SLOT_W - 2, PALETTE_TOP + CELL_H - 1, SELECTED_COLOUR);
    }
}

int palette_type_at(int x, int y) {
    // Points left of the strip must be refused before the division, which would round them to type
    // 1. Past the strip, an offset of 630 gives type 16 and so 0.
    if (y < PALETTE_TOP || y >= PALETTE_TOP + CELL_H || x < STRIP_LEFT) return 0;
    int type = (x - STRIP_LEFT) / SLOT_W + 1;
    return type <= BRICK_TYPES ? type : 0;
}
