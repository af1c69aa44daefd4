// Every control of the game, once: the help page, --help and the manual page all list these.
#pragma once

#include "base/help_line.h"

constexpr HelpLine KEY_HELP[] = {
    {"Mouse up and down", "moves the paddle; the pointer stays in the window"},
    {"Left button", "launches the ball; fires the laser"},
    {"Flick mouse right", "charges the push meter: faster returns"},
    {"Up/Down, W/S", "move the paddle, faster while held (set in Controls)"},
    {"Space", "launches the ball; fires the laser"},
    {"Right, D", "charges the push meter as the fullest flick does"},
    {"P", "pauses (so does leaving the window); P or click goes on"},
    {"Esc", "asks whether to quit; Esc again quits"},
    {"Quit / Go on", "the buttons of every question: click one"},
    {"M, F2, right-click", "on the title: the menu: sets, editor, replays, options"},
    {"F1", "on the title: the help page"},
    {"Click the hint", "on the title: a click on its \"menu\" or \"help\" opens it"},
    {"1 to 9, 0", "on the title: watch the game of that top-ten place"},
    {"+ and -", "on the title: a larger or smaller window"},
    {"F11", "window or full screen"},
    {"Editor's buttons", "stage before/after, test play, save, undo, redo, leave"},
    {"Replay's buttons", "pause, fast forward and stop the game watched"},
};

// The keyboard paddle's lines, which the help page shows with the player's own keys.
constexpr int KEY_HELP_MOVE = 3, KEY_HELP_LAUNCH = 4, KEY_HELP_PUSH = 5;
