// The text form of a stage set and the level file: text -> qlev.bof -> load_levels gives the
// same grids; text and binary round-trip exactly; malformed texts are refused with the line and
// the reason.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/file_places.h"
#include "base/state.h"
#include "datafile.h"
#include "stages/level_text.h"
#include "stages/levels.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"

namespace {

// Runs stage sets through the reader, the formatter and the packer and compares what comes out.
// The helpers wrap those calls: read_error gives the reader's message as a string, read_ok expects
// none, and packed and formatted turn a set into bytes or text. Tests that reach load_levels first
// write the packed bytes to a temporary directory, then look at the game's global stages. The
// bytes hold grids only, so names are compared separately.
const std::string SOURCE_PATH = QUELB_SOURCE_DIR "/levels/stages.txt";
const std::string BUILT_PATH = QUELB_GAME_DIR "/qlev.bof";

// Shared by read_ok and by read_error's default argument: each such read overwrites what an
// earlier reference from read_ok shows. A test that needs two sets at once passes its own.
StageSet parsed;  // large records live outside the test functions' stacks

std::string read_error(const std::string& text, StageSet& set = parsed) {
    char message[512];
    if (read_level_text(text.data(), text.size(), "stages.txt", set, message, sizeof message)) return "no error";
    return message;
}

// EXPECT rather than ASSERT, which cannot be used in a function that returns a value: after a
// refused text the test goes on with whatever the reader left in the set.
const StageSet& read_ok(const std::string& text) {
    EXPECT_EQ(read_error(text), "no error");
    return parsed;
}

std::vector<unsigned char> packed(const StageSet& set) {
    std::vector<unsigned char> bytes(LEVEL_FILE_BYTES);
    pack_levels(set, bytes.data());
    return bytes;
}

std::string formatted(const StageSet& set) {
    std::vector<char> text(LEVEL_TEXT_BYTES);
    int length = format_level_text(set, text.data(), LEVEL_TEXT_BYTES);
    EXPECT_GT(length, 0);
    // A refusal comes back as -1, which as a string length would turn into a huge unsigned number,
    // so it becomes an empty string.
    return std::string(text.data(), length > 0 ? length : 0);
}

// A source of `count` stages, each row given by `row`, optionally with one line replaced.
std::string source_of(int count, const std::string& row = std::string(GRID_COLS, '.'), int bad_stage = -1,
                      const std::string& bad_line = "") {
    std::string text = "# test\n";
    for (int s = 1; s <= count; s++) {
        text += "stage " + std::to_string(s) + ": test\n";
        for (int r = 0; r < GRID_ROWS; r++) text += (s == bad_stage && r == 4 ? bad_line : row) + "\n";
    }
    return text;
}

class LevelMaker : public GameTest {
protected:
    TempWorkDir dir;
};

TEST_F(LevelMaker, SourceRoundTripsThroughTheFileIntoTheGameGrids) {
    const StageSet& set = read_ok(quelb_tools::read_text_file(SOURCE_PATH));
    dir.write(LEVEL_FILE_NAME, packed(set));
    load_levels();
    for (int s = 0; s < STAGE_COUNT; s++)
        for (int i = 0; i < GRID_CELLS; i++)
            ASSERT_EQ(set.stages[s].grid[i], ::stages[s].grid[i]) << "stage " << s << " cell " << i;
}

TEST_F(LevelMaker, EveryTypeSurvivesInBothNibbles) {
    // One stage per pair of types, so each of 0..15 lands once in an even and an odd column.
    std::string text;
    for (int s = 1; s <= STAGE_COUNT; s++) {
        std::string row(GRID_COLS, '.');
        // Stage 3, for example, gets type 3 in column 6 and type 21 % 16 = 5 in column 7. Since 7
        // and 16 share no factor, the odd columns also go through all sixteen types.
        row[2 * (s % 20)] = CELL_CHARACTERS[s % 16];
        row[2 * (s % 20) + 1] = CELL_CHARACTERS[(s * 7) % 16];
        text += "stage " + std::to_string(s) + ":\n";
        for (int r = 0; r < GRID_ROWS; r++) text += row + "\n";
    }
    dir.write(LEVEL_FILE_NAME, packed(read_ok(text)));
    load_levels();
    for (int s = 0; s < STAGE_COUNT; s++) {
        // Stages are numbered from 1 in the text and from 0 in the array, hence s + 1. Row 3
        // stands for all rows, which are alike.
        int col = 2 * ((s + 1) % 20);
        EXPECT_EQ(::stages[s].grid[grid_index(col, 3)], (s + 1) % 16);
        EXPECT_EQ(::stages[s].grid[grid_index(col + 1, 3)], ((s + 1) * 7) % 16);
    }
}

TEST(LevelBytes, BuiltFileMatchesTheSource) {
    std::string built = quelb_tools::read_text_file(BUILT_PATH);
    EXPECT_EQ(std::vector<unsigned char>(built.begin(), built.end()),
              packed(read_ok(quelb_tools::read_text_file(SOURCE_PATH))));
}

TEST(LevelBytes, AnyBytesRoundTripThroughTheGridsAndTheTextForm) {
    std::vector<unsigned char> bytes(LEVEL_FILE_BYTES);
    // Any byte is a valid pair of cells, as each nibble is a type from 0 to 15. Byte 33 is 33 * 37
    // + 1 = 1222, cut to 0xC6: type 6 in the even column and 12 in the odd one. The shifted term
    // keeps the pattern from repeating every 256 bytes.
    for (int i = 0; i < LEVEL_FILE_BYTES; i++) bytes[i] = static_cast<unsigned char>(i * 37 + (i >> 5));
    static StageSet set;
    unpack_levels(bytes.data(), set);
    EXPECT_EQ(packed(set), bytes);
    std::strcpy(set.stages[0].name, "Welcome back");
    // The colon inside the name checks that only the header's first colon ends the stage number.
    std::strcpy(set.stages[31].name, "The last: one");
    std::string text = formatted(set);
    static StageSet again;
    ASSERT_EQ(read_error(text, again), "no error");
    EXPECT_EQ(packed(again), bytes);
    EXPECT_STREQ(again.stages[0].name, "Welcome back");
    EXPECT_STREQ(again.stages[1].name, "");
    EXPECT_STREQ(again.stages[31].name, "The last: one");
    EXPECT_EQ(formatted(again), text);
}

TEST(LevelBytes, TheShippedSourceWrittenAgainReadsTheSame) {
    static StageSet first;
    std::string source = quelb_tools::read_text_file(SOURCE_PATH);
    ASSERT_EQ(read_error(source, first), "no error");
    static StageSet second;
    ASSERT_EQ(read_error(formatted(first), second), "no error");
    EXPECT_EQ(packed(first), packed(second));
    for (int s = 0; s < STAGE_COUNT; s++) EXPECT_STREQ(first.stages[s].name, second.stages[s].name);
}

TEST(LevelText, RefusesMalformedSourcesWithTheLineAndReason) {
    struct Case {
        // A std::string, so that a text can hold a zero byte; those cases pass their length,
        // because a plain literal would end at the zero.
        std::string text;
        std::string message;
    } cases[] = {
        {source_of(32, std::string(40, '.'), 3, std::string(39, '.')),
         "stages.txt:31: grid line has 39 characters, it needs 40"},
        {source_of(32, std::string(40, '.'), 3, std::string(41, '.')),
         "stages.txt:31: grid line has 41 characters, it needs 40"},
        {source_of(32, std::string(40, '.'), 1, "....x" + std::string(35, '.')),
         "stages.txt:7: unknown brick character 'x' in column 5 (use '.', 1-9 or A-F)"},
        {source_of(31), "stages.txt:373: the source holds 31 stages, the game needs 32"},
        {source_of(33), "stages.txt:386: the source holds more than 32 stages, the game needs 32"},
        {"stage 1: a\n" + std::string(40, '.') + "\nstage 2: b\n", "stages.txt:3: stage 1 has 1 rows, it needs 11"},
        {std::string(40, '.') + "\n", "stages.txt:1: grid line before the first 'stage N:' header"},
        {"stage 2: wrong\n", "stages.txt:1: expected the header of stage 1, found 'stage 2: wrong'"},
        {"stage 1: " + std::string(32, 'n') + "\n", "stages.txt:1: the name of stage 1 is longer than 31 characters"},
        {"stage 1: a\n" + std::string(12 * 41, '.') + "\n", "stages.txt:2: grid line has 492 characters, it needs 40"},
        {"", "stages.txt:0: the source holds 0 stages, the game needs 32"},
        {std::string("stage 1: a\n") + std::string(40, '.') + "\n\x01\x02", "stages.txt:3: grid line has 2 characters, it needs 40"},
        // A zero byte would cut a name short: "a\0b\t" would be written as "a\t", read as "a".
        {std::string("stage 1: a\0b\t\n", 14), "stages.txt:1: a zero byte, which no text holds"},
        {std::string("# c\n\nstage 1: a\n\0", 17), "stages.txt:4: a zero byte, which no text holds"},
    };
    for (const Case& c : cases) EXPECT_EQ(read_error(c.text), c.message);
}

TEST(LevelText, AcceptsCommentsBlankLinesWindowsLineEndsAndNoLastLineEnd) {
    std::string text = "# c\n\n";
    for (int s = 1; s <= STAGE_COUNT; s++) {
        text += "stage " + std::to_string(s) + ": t\r\n\r\n";
        for (int r = 0; r < GRID_ROWS; r++) text += "....F" + std::string(GRID_COLS - 5, '.') + "\r\n";
    }
    // Takes off the final "\r\n", so the last row ends with the text itself.
    text.resize(text.size() - 2);
    const StageSet& set = read_ok(text);
    EXPECT_EQ(set.stages[31].grid[grid_index(4, 10)], 15);
    EXPECT_STREQ(set.stages[31].name, "t");
    EXPECT_EQ(set.stages[0].line, 3);
}

TEST(LevelText, ASmallBufferIsRefusedRatherThanOverrun) {
    static StageSet empty;
    std::vector<char> small(100, 'x');
    EXPECT_EQ(format_level_text(empty, small.data(), 100), -1);
    EXPECT_EQ(small[99], 'x');
}

}  // namespace
