// Drawing and hitting the screens' buttons.
#include "display/buttons.h"

void draw_button(BITMAP* bmp, const ScreenButton& button, bool lit) {
    rectfill(bmp, button.left, button.top, button.right, button.bottom, lit ? BUTTON_LIT_COLOUR : BUTTON_FACE_COLOUR);
    rect(bmp, button.left, button.top, button.right, button.bottom, BUTTON_EDGE_COLOUR);
    // Both edges belong to the button, hence the + 1: rows 100 to 119 centre on 110, so an 8-pixel
    // font starts at 106 with six rows clear above and below.
    const int text_y = (button.top + button.bottom + 1) / 2 - text_height(font) / 2;
    // Background -1 keeps the face, lit or not, visible between the letters.
    textout_centre_ex(bmp, font, button.text, (button.left + button.right + 1) / 2, text_y, BUTTON_TEXT_COLOUR, -1);
}

bool over_button(const ScreenButton& button, int x, int y) {
    // Inclusive on all four sides, matching the pixels rectfill paints.
    return x >= button.left && x <= button.right && y >= button.top && y <= button.bottom;
}

bool button_clicked(const ScreenButton& button, const InputEvent& event) {
    return event.kind == EVENT_BUTTON && event.button == MOUSE_BUTTON_1 && over_button(button, event.x, event.y);
}

int clicked_button(const ScreenButton* buttons, int count, const InputEvent& event) {
    // Where buttons overlap the lowest index wins; a count of 0 gives -1.
    for (int n = 0; n < count; n++)
        if (button_clicked(buttons[n], event)) return n;
    return -1;
}
