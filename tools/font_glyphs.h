// The game's 8 x 8 bitmap font, printable ASCII 32 to 126.
#pragma once

#include <array>
#include <cstdint>

namespace quelb_tools {

constexpr int FIRST_GLYPH = 32;
constexpr int LAST_GLYPH = 126;
constexpr int GLYPH_COUNT = LAST_GLYPH - FIRST_GLYPH + 1;
constexpr int GLYPH_SIZE = 8;  // pixels across and down

// The eight rows of a character, most significant bit leftmost; all zero outside 32..126.
std::array<uint8_t, GLYPH_SIZE> glyph_rows(int code);

}  // namespace quelb_tools
