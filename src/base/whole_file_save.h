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
