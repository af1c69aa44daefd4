// Buttons drawn on a screen and clicked with the mouse, in the game's look.
#pragma once

#include <allegro.h>

#include "base/play_constants.h"
#include "display/input_events.h"

struct ScreenButton {
    int left, top, right, bottom;  // picture pixels, corners included
    const char* text;              // centred on the button
};

constexpr int BUTTON_FACE_COLOUR = 0x1C2A5C, BUTTON_EDGE_COLOUR = 0x8090C0, BUTTON_TEXT_COLOUR = 0xFFFFFF;
constexpr int BUTTON_LIT_COLOUR = 0x3050A0;  // the face under the pointer

void draw_button(BITMAP* bmp, const ScreenButton& button, bool lit = false);
bool over_button(const ScreenButton& button, int x, int y);
// A left-button press on the button.
bool button_clicked(const ScreenButton& button, const InputEvent& event);
// The first of `count` buttons clicked by `event`, or -1.
int clicked_button(const ScreenButton* buttons, int count, const InputEvent& event);
