// The readable stage source (levels/stages.txt) and its compilation into qlev.bof.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace quelb_tools {

constexpr int STAGES = 32;
constexpr int COLS = 40;
constexpr int ROWS = 11;
constexpr int LEVEL_BYTES = STAGES * COLS * ROWS / 2;
constexpr int SOLID = 8;
constexpr int ARMOURED = 9;

struct StageLayout {
    std::string title;
    int line = 0;                          // source line of the stage's header
    std::array<uint8_t, COLS * ROWS> cells{};  // column-major: col * ROWS + row, types 0..15

    int at(int col, int row) const { return cells[col * ROWS + row]; }
};

// A malformed source; what() reads "origin:line: message".
class LevelSourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses the whole source. Throws LevelSourceError for a bad header, a grid line that is
// not 40 characters, an unknown character, a stage with other than 11 rows, or a stage
// count other than 32.
std::vector<StageLayout> parse_level_source(const std::string& text, const std::string& origin);

// The 7040 bytes of qlev.bof: 220 blocks of 32 bytes (column pair, row), one byte per stage,
// the even column in the low nibble.
std::vector<uint8_t> compile_levels(const std::vector<StageLayout>& stages);

// Design rules of a stage: it holds a breakable brick, and every breakable brick can be
// reached from the open left columns through cells that are not solid (4-connected).
// Returns the problems found, empty when the stage is sound.
std::vector<std::string> check_stage(const StageLayout& stage);

std::string read_text_file(const std::string& path);

}  // namespace quelb_tools
