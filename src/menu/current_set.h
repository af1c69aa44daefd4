// The stage set every game plays, chosen in the menu and remembered in the settings.
#pragma once

#include <cstddef>

// Makes the set at `path` ("" for the game's own stages) the one played, its top ten the one
// on the title, and keeps the choice in the settings. False with the reason in `message` when
// the set cannot be read; the set played stays as it was then.
bool make_set_current(const char* path, char* message, size_t message_size);

// At start-up: the set chosen in an earlier run, when one was and it still reads; a warning
// on stderr and the game's own stages otherwise.
void choose_remembered_set();
