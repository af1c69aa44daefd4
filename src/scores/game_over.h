// The screen after the last life: "GAME OVER", the final score, the stage reached and the place
// in the top ten the score makes; a click or a key goes on to the name entry or the title.
#pragma once

#include <cstddef>
#include <cstdint>

struct GameOver {
    uint32_t score;  // the final score
    int stage;       // the furthest stage played, 0..31
    int place;       // the row of the top ten the score takes, 0..9; -1 for none
};

// The game that has just ended, as the screen shows it.
GameOver game_over_now();
// The screen into back_buffer, over the field as the game left it.
void draw_game_over(const GameOver& over);
// The text of the place line: "3rd place in the top ten!" or "Not in the top ten".
void place_text(int place, char* out, size_t size);
// One key pressed (its scancode) or a click (`click`): true when the screen goes on.
bool game_over_answer(int scancode, bool click);
// After a game: the screen, when the game ended on its last life and the settings show it,
// until it is answered or the close button's prompt is confirmed.
void show_game_over();
