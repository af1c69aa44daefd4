// Walks the structure of an Allegro datafile before the library loads it, since the library's
// own loader crashes on a file that is cut short or damaged.
#pragma once

#include <cstddef>

#include "base/file_places.h"

// Checks the datafile stream as the library sees it after unpacking, from its "ALL." magic on:
// every object whole, every chunk size in agreement with the header of its kind. Returns false
// with a message naming the file as `name` and the problem.
bool walk_datafile(const unsigned char* data, size_t size, char* message, size_t message_size,
                   const char* name = RESOURCE_FILE_NAME);

// Reads the file at `path` through the library's packfile reader (packed or not), then walks it.
bool walk_datafile_file(const char* path, char* message, size_t message_size,
                        const char* name = RESOURCE_FILE_NAME);

// Unpacks one individually compressed chunk: `in` holds the packed bytes, `out` receives exactly
// `out_size` bytes. Returns false when the packed bytes end too early, are not all used, or
// refer to parts of the ring that were never written.
bool unpack_chunk(const unsigned char* in, size_t in_size, unsigned char* out, size_t out_size);
