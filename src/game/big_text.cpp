// Larger text and see-through panels for the notices drawn over the frame.
#include "game/big_text.h"

#include "base/state.h"

namespace {

constexpr int MOST_CHARS = 40;
constexpr int GLYPH = 8;  // the game's font is 8 x 8
constexpr int PANEL_COLOUR = 0x000000;
constexpr int SHADOW_COLOUR = 0x000000;  // under each letter, one font pixel down and right
constexpr int SHADOW_OFFSET = 1;

}  // namespace

void big_text_centre(BITMAP* bmp, const char* text, int x, int y, int colour, int scale) {
    static BITMAP* line = nullptr;
    if (!line) line = create_bitmap_ex(32, MOST_CHARS * GLYPH, GLYPH);
    const int left = x - text_length(font, text) * scale / 2;
    const int colours[2] = {SHADOW_COLOUR, colour};
    for (int pass = 0; pass < 2; pass++) {
        const int offset = pass == 0 ? SHADOW_OFFSET * scale : 0;
        clear_to_color(line, MASK_COLOUR);
        textout_ex(line, font, text, 0, 0, colours[pass], -1);
        stretch_sprite(bmp, line, left + offset, y + offset, line->w * scale, line->h * scale);
    }
}

void notice_panel(BITMAP* bmp, int left, int top, int right, int bottom, int alpha, int frame_colour) {
    set_trans_blender(0, 0, 0, alpha);
    drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
    rectfill(bmp, left, top, right, bottom, PANEL_COLOUR);
    drawing_mode(DRAW_MODE_SOLID, nullptr, 0, 0);
    rect(bmp, left + 1, top + 1, right - 1, bottom - 1, frame_colour);
}
