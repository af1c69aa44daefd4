// Larger text and see-through panels for the notices drawn over the frame.
#include "game/big_text.h"

#include "base/state.h"

namespace {

constexpr int MOST_CHARS = 40;
constexpr int GLYPH = 8;  // the game's font is 8 x 8
constexpr int PANEL_COLOUR = 0x000000;

}  // namespace

void big_text_centre(BITMAP* bmp, const char* text, int x, int y, int colour, int scale) {
    static BITMAP* line = nullptr;
    if (!line) line = create_bitmap_ex(32, MOST_CHARS * GLYPH, GLYPH);
    const int w = text_length(font, text);
    clear_to_color(line, MASK_COLOUR);
    textout_ex(line, font, text, 0, 0, colour, -1);
    stretch_sprite(bmp, line, x - w * scale / 2, y, line->w * scale, line->h * scale);
}

void notice_panel(BITMAP* bmp, int left, int top, int right, int bottom, int alpha, int frame_colour) {
    set_trans_blender(0, 0, 0, alpha);
    drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
    rectfill(bmp, left, top, right, bottom, PANEL_COLOUR);
    drawing_mode(DRAW_MODE_SOLID, nullptr, 0, 0);
    rect(bmp, left + 1, top + 1, right - 1, bottom - 1, frame_colour);
}
