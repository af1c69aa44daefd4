// Opening the game's files only when they are plain files: a FIFO, a device or a folder put
// at one of their names must neither hang the game nor feed it endless bytes.
#pragma once

#include <cstddef>

// Opens `path` with `flags` (O_RDONLY or O_RDWR) without blocking, and keeps the descriptor
// only for a regular file. Returns it, or -1: with errno set when the open failed, with
// *not_regular set (when given) for a file of another kind.
int open_regular_file(const char* path, int flags, bool* not_regular = nullptr);

// A name under which the library can open the very file behind `fd`, so what was checked is
// what is read even if the name is replaced meanwhile.
void path_of_open_file(int fd, const char* fallback, char* path, size_t path_size);

// True when both paths name the same file or folder (device and inode), however they are written.
bool same_file(const char* a, const char* b);
