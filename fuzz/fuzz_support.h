// What the fuzz targets share: a headless library and a scratch folder for the game's files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Allegro without a system driver, at the game's colour depth and conversion, with the cwd a
// fresh scratch folder of this process. Call once from LLVMFuzzerInitialize.
void fuzz_start_headless();

// Writes the input as the file `name` in the scratch folder.
void fuzz_write_file(const char* name, const uint8_t* data, size_t size);
