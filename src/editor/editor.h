// The stage editor: a set of 32 stages drawn with the mouse, tried at once, saved.
#pragma once

#include <cstddef>

#include "stages/stage_set.h"

// Edits the set opened with open_set_for_editing until the player leaves: a pass of keys,
// mouse and drawing, then the show step, each tick.
void run_editor();

// Reads the set at `path` into the editor; a missing file gives 32 empty stages. False with
// the reason in `message` when the file is damaged; then nothing is opened.
bool open_set_for_editing(const char* path, char* message, size_t message_size);

// Opens `set` (the game's own stages) to be saved at `path`, which nothing is written to until
// the player saves.
void open_copy_for_editing(const StageSet& set, const char* path);

// Saves the edited set in both forms; the result is also told on the editor's news line.
bool save_edited_set();

// A game on the stage on show with the edited set, until the quit prompt is confirmed or the
// last life is lost; the editor is left as it was.
void test_play();
