// The menu opened from the title: play, stage sets, the editor, replays, options, help, quit.
#pragma once

enum MenuOutcome {
    MENU_TO_TITLE = 0,  // Escape: the title as it was
    MENU_TO_PLAY,       // Play: a game starts on the current set
    MENU_TO_QUIT,       // Quit, confirmed at the quit prompt
};

MenuOutcome run_menu();

// The title between games and the menu behind it: true when a game is to start, false when
// the player has chosen to quit.
bool title_and_menu();
