// The look of the game's pages of text (the help page, the menu): colours, line and margin.
#pragma once

constexpr int PAGE_HEADING_COLOUR = 0xFF0000;
constexpr int PAGE_TEXT_COLOUR = 0xFFFFFF;
constexpr int PAGE_KEY_COLOUR = 0xFFE000;  // what the player presses or picks
constexpr int PAGE_HINT_COLOUR = 0xC8C8C8;
constexpr int PAGE_LINE = 10;     // pixels from one line of text to the next
constexpr int PAGE_MARGIN_X = 24;
constexpr int PAGE_TITLE_Y = 8;   // the page's name, centred
constexpr int PAGE_HINT_Y = 466;  // the line at the foot that says how to go back
constexpr int PAGE_GLYPHS_ONLY = -1;  // text drawn without a background
