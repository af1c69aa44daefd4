// Editing stages from the menu: the current set (a copy, for the game's own) or a new set,
// both kept in the player's sets folder when new.
#pragma once

#include <cstddef>

#include "menu/menu_page.h"

// The page; after the editor the set edited is the one played, and the title shows it.
PageEnd run_edit_page();

// The set --edit opens when none is named: qlev.bof when the data is in the working folder,
// as always; for an installed game a copy of its stages in the sets folder, so the editor
// never writes where it was started. False with the reason in `message`.
bool open_default_set_for_editing(char* message, size_t message_size);
