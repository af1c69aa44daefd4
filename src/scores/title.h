// The title screen, the name entry and the top-ten table.
#pragma once

// What the player chose on the title.
enum TitleChoice {
    TITLE_QUIT = 0,  // the quit prompt was confirmed
    TITLE_PLAY = 1,  // a click: a game starts
    TITLE_MENU = 2,  // M, F2 or the right button: the menu opens
};

// After a game: its score into the table, the name entry for a new best, then the title until
// the player chooses.
TitleChoice title_screen();
// The title again, as it was, when the player comes back from the menu.
TitleChoice title_screen_again();
void draw_title_frame();  // the title, the top ten and "Click to start" into back_buffer
// The name entry for the new best score in table row `pending_entry`, typed on the screen over
// the title frame; the row takes the name and `pending_entry` becomes -1.
void enter_name(int& pending_entry);
// The top-ten table into back_buffer: rank numbers end at x, the first row's top is at y.
void draw_top_ten(int x, int y);
