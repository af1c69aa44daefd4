// The readable text form of a stage set, as levels/stages.txt uses it: a "stage N: name" line
// and 11 lines of 40 cell characters per stage, '#' comments and blank lines anywhere.
#pragma once

#include <cstddef>

#include "stages/stage_set.h"

// The character of brick type t (0..15) in the text form.
constexpr char CELL_CHARACTERS[] = ".123456789ABCDEF";

// Room for the longest text format_level_text writes.
constexpr int LEVEL_TEXT_BYTES = 512 + STAGE_COUNT * (16 + STAGE_NAME_BYTES + GRID_ROWS * (GRID_COLS + 1));

// Reads the whole text into `set`. On a malformed text returns false and puts
// "origin:line: what is wrong" into `message`; `set` is then partly filled.
bool read_level_text(const char* text, size_t length, const char* origin, StageSet& set, char* message,
                     size_t message_size);

// Writes the text form of `set` into `out` with a closing zero byte. Returns the length, or
// -1 when `capacity` is too small (LEVEL_TEXT_BYTES always suffices).
int format_level_text(const StageSet& set, char* out, int capacity);
