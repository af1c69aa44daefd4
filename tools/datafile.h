// Writing Allegro 4 datafiles: uncompressed, one named object per catalogue index.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/catalogue.h"
#include "canvas.h"

namespace quelb_tools {

struct DataObject {
    uint32_t type = 0;
    std::string name;           // stored as the object's NAME property
    std::vector<uint8_t> body;  // the object's chunk, as the loader reads it
};

// Chunk bodies of the four kinds.
std::vector<uint8_t> bitmap_body(const Canvas& canvas, bool masked);
std::vector<uint8_t> sample_body(const std::vector<int16_t>& samples, int frequency);
std::vector<uint8_t> palette_body(const std::vector<uint32_t>& colours);  // up to 256 0xRRGGBB
std::vector<uint8_t> font_body();  // the 8 x 8 game font, characters 32 to 126

// The whole file as bytes; throws std::runtime_error on impossible input.
std::vector<uint8_t> datafile_bytes(const std::vector<DataObject>& objects);
void write_file(const std::string& path, const std::vector<uint8_t>& bytes);
// A whole file as bytes; throws std::runtime_error("cannot open PATH") when it cannot be read.
std::string read_text_file(const std::string& path);

}  // namespace quelb_tools
