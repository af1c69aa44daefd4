// Refuses a resource file that is damaged, short of objects, or holds the wrong kind where
// the game looks.
#pragma once

#include <allegro.h>

#include <cstddef>

#include "base/file_places.h"

// The kind of object (DAT_BITMAP, DAT_SAMPLE, ...) index 0..53 must hold; 0 where any will do.
int required_kind(int index);

// Walks the structure of the file at `path` before the library loads it. Returns false with a
// message naming the file as `name` and the problem when it is missing or would not load safely.
bool check_resource_file(const char* path, char* message, size_t message_size,
                         const char* name = RESOURCE_FILE_NAME);

// Checks the file as above and loads it from the same open file. Returns null with a message
// when it is missing, unreadable, not a regular file, or would not load safely.
DATAFILE* load_resource_file(const char* path, char* message, size_t message_size,
                             const char* name = RESOURCE_FILE_NAME);

// Checks a loaded datafile. Returns true when the game can use it; otherwise writes a
// message naming the file as `name` and the first problem (for instance
// "quelbstuff.dat: object 45 is not a sample.") into `message` and returns false.
bool check_resources(const DATAFILE* file, char* message, size_t message_size,
                     const char* name = RESOURCE_FILE_NAME);
