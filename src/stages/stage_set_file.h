// Stage-set files: the level file's 7040-byte form, or the text form, read whole and saved
// safely, the text form always written beside the binary one.
#pragma once

#include <cstddef>

#include "stages/stage_set.h"

enum SetFileResult {
    SET_READ = 0,     // the set is in `set`
    SET_MISSING = 1,  // no such file
    SET_REFUSED = 2,  // unreadable, wrongly sized or malformed; `message` says why
};

// Exactly 7040 bytes are the level file's form; its names come from the text form beside it
// when that holds the same grids. Any other file must be the text form.
SetFileResult read_stage_set_file(const char* path, StageSet& set, char* message, size_t message_size);

// The names of the text form beside the level-file form at `path` into `set`, when that text
// holds the same grids; otherwise `set` is left as it is.
void take_names_from_text_beside(const char* path, StageSet& set);

// The two files of a set: the binary one (the path itself, or for a ".txt" path the ".bof"
// beside it) and the text one (the same path with ".txt" for its extension).
void binary_path_of(const char* path, char* out, size_t size);
void text_path_of(const char* path, char* out, size_t size);

// `path` with its extension (from the last dot of the file's name on) replaced by
// `extension`, or with `extension` added when the name has none.
void with_extension(const char* path, const char* extension, char* out, size_t size);

// True for a name ending in either form's extension, with something before it.
bool names_a_set_file(const char* path);

// Writes both forms, each atomically; false with `message` when either could not be written.
bool save_stage_set_file(const char* path, const StageSet& set, char* message, size_t message_size);
