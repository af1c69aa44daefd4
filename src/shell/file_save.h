// Saving a whole file so that a crash, a full disk or a kill part-way never leaves it half
// written: a temporary file beside it, written in full and synced, then renamed over it.
#pragma once

#include <cstddef>

// False, with the file as it was, when any step fails. A symbolic link is followed, so the
// file it points to is replaced and the link stays.
bool save_file_atomically(const char* path, const void* bytes, size_t length);
