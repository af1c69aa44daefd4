// Saving a small file so that readers only ever see the old contents or the new, whole: the
// top ten, stage sets and replays all save through here.
#pragma once

#include <cstddef>

// Replaces the file at `path` (a symlink's target, the link kept) with `count` bytes. Writes a
// new file of unique name beside it and renames it over the old one, keeping the old file's
// mode, owner and group; where the folder cannot take a new file or the owner cannot be kept,
// rewrites the old file in place. A file that cannot be written, or is not a regular file, is
// left as it is. True when the bytes were saved.
bool save_file_whole(const char* path, const void* bytes, size_t count);

// Saves `files` files together (at most 4): every new file is written and synced before any
// replaces its old one, so a full disk leaves all the old files and never a mix. True when
// all were saved.
bool save_files_whole(const char* const* paths, const void* const* bytes, const size_t* counts, int files);

// Removes the temporaries a save of `path` left when it was killed (the name, a dot and six
// hex digits; the player's own regular files), those older than `older_than_seconds`: 0 where
// a lock keeps every other save of the file out.
void remove_leftover_temporaries(const char* path, int older_than_seconds);
