// Loading qlev.bof: byte order, nibbles, short, long and missing files.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "base/state.h"
#include "stages/levels.h"
#include "stages/stage_set_file.h"
#include "stages_support.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"

namespace {

using namespace stage_test;

// Blocks of 32 bytes, one byte per stage, run down the rows and then on to the next column pair.
// Stage 31, column 39, row 10 gives (19 * 11 + 10) * 32 + 31 = 7039, the last byte.
int offset_of(int stage, int col, int row) { return grid_index(col / 2, row) * 32 + stage; }

class LevelFile : public GameTest {
protected:
    TempWorkDir dir;
};

TEST_F(LevelFile, PlacesEveryByteAtItsStageColumnPairAndRow) {
    std::vector<unsigned char> bytes(LEVEL_FILE_BYTES);
    // Since 37 is odd, any 256 bytes in a row are all different, so a cell taken from a nearby
    // offset gets the wrong byte.
    for (size_t i = 0; i < bytes.size(); i++) bytes[i] = static_cast<unsigned char>(i * 37 + 11);
    dir.write("qlev.bof", bytes);
    load_levels();
    for (int s = 0; s < STAGE_COUNT; s++)
        for (int c = 0; c < GRID_COLS; c++)
            for (int r = 0; r < GRID_ROWS; r++) {
                unsigned char b = bytes[offset_of(s, c, r)];
                // The even column of a pair is in the low four bits and the odd column in the high
                // four: 0x21 means type 1, then type 2.
                int expected = (c % 2 == 0) ? (b & 0x0F) : (b >> 4);
                ASSERT_EQ(cell(s, c, r), expected) << "stage " << s << " col " << c << " row " << r;
            }
}

// Offsets are written as plain numbers instead of through offset_of, so an error shared by that
// formula and the loader cannot hide. 352 is 11 rows times 32 stages, the step to the next column
// pair.
TEST_F(LevelFile, DocumentedOffsets) {
    std::vector<unsigned char> bytes(LEVEL_FILE_BYTES, 0);
    bytes[0] = 0x21;       // stage 0, columns 0 and 1, row 0
    bytes[1] = 0x03;       // stage 1, column 0, row 0
    bytes[32] = 0xF0;      // stage 0, row 1: column 0 empty, column 1 type 15
    bytes[352] = 0x54;     // stage 0, columns 2 and 3, row 0
    bytes[7039] = 0x98;    // stage 31, columns 38 and 39, row 10
    dir.write("qlev.bof", bytes);
    load_levels();
    EXPECT_EQ(cell(0, 0, 0), 1);
    EXPECT_EQ(cell(0, 1, 0), 2);
    EXPECT_EQ(cell(1, 0, 0), 3);
    EXPECT_EQ(cell(0, 0, 1), 0);
    EXPECT_EQ(cell(0, 1, 1), 15);
    EXPECT_EQ(cell(0, 2, 0), 4);
    EXPECT_EQ(cell(0, 3, 0), 5);
    EXPECT_EQ(cell(31, 38, 10), 8);
    EXPECT_EQ(cell(31, 39, 10), 9);
}

TEST_F(LevelFile, LongerFileGivesTheSameStagesAsItsFirst7040Bytes) {
    std::vector<unsigned char> bytes(LEVEL_FILE_BYTES, 0x11);
    dir.write("qlev.bof", bytes);
    load_levels();
    StageRecord exact[STAGE_COUNT];
    std::memcpy(exact, stages, sizeof stages);
    // Only the added tail is 0xFF. If the loader used any of it, type 15 would appear among the
    // type 1 cells and the comparison would fail.
    bytes.resize(LEVEL_FILE_BYTES + 500, 0xFF);
    dir.write("qlev.bof", bytes);
    load_levels();
    EXPECT_EQ(std::memcmp(exact, stages, sizeof stages), 0);
}

TEST_F(LevelFile, ShortFileLeavesTheMissingCellsEmpty) {
    std::vector<unsigned char> bytes(100, 0x77);
    dir.write("qlev.bof", bytes);
    // The grids start out nonzero, so the zeros expected below can only come from load_levels
    // clearing cells that the file does not reach.
    for (StageRecord& s : stages) std::memset(s.grid, 5, sizeof s.grid);
    load_levels();
    EXPECT_EQ(cell(0, 0, 0), 7);    // offset 0
    EXPECT_EQ(cell(3, 1, 3), 7);    // offset 99 = block 3, stage 3
    EXPECT_EQ(cell(4, 1, 3), 0);    // offset 100: no byte arrived
    EXPECT_EQ(cell(31, 39, 10), 0);
}

TEST_F(LevelFile, MissingFileEmptiesEveryGridAndKeepsOtherFields) {
    for (StageRecord& s : stages) {
        // Nonzero values go into all three fields, so the test can tell clearing the grids from
        // clearing whole records.
        std::memset(s.grid, 3, sizeof s.grid);
        s.barrier_hits = 12;
        s.bricks_left = 7;
    }
    load_levels();
    for (const StageRecord& s : stages) {
        for (int8_t c : s.grid) ASSERT_EQ(c, 0);
        EXPECT_EQ(s.barrier_hits, 12);
        EXPECT_EQ(s.bricks_left, 7);
    }
}

TEST_F(LevelFile, RestoresBricksThatPlayChanged) {
    std::vector<unsigned char> bytes(LEVEL_FILE_BYTES, 0x99);
    dir.write("qlev.bof", bytes);
    load_levels();
    // One brick is removed and one is changed to another type, and the second load has to bring
    // both back from the file.
    stages[4].grid[17] = 0;
    stages[4].grid[18] = 1;
    load_levels();
    EXPECT_EQ(stages[4].grid[17], 9);
    EXPECT_EQ(stages[4].grid[18], 9);
}

}  // namespace

// The names the game shows come from the text form beside the level file, when it holds the
// same grids; a set in memory gives its own.
TEST_F(LevelFile, TheNamesComeFromTheTextBesideTheLevelFileOrTheSetInMemory) {
    StageSet set{};
    for (int s = 0; s < STAGE_COUNT; s++) {
        set.stages[s].grid[grid_index(10 + s % 20, s % GRID_ROWS)] = static_cast<int8_t>(1 + s % 7);
        std::snprintf(set.stages[s].name, sizeof set.stages[s].name, "Name %d", s + 1);
    }
    char message[256] = "";
    ASSERT_TRUE(save_stage_set_file("qlev.bof", set, message, sizeof message)) << message;
    load_levels();
    EXPECT_STREQ(stage_name(0), "Name 1");
    EXPECT_STREQ(stage_name(31), "Name 32");

    // A text whose grids are not the level file's names nothing.
    StageSet other = set;
    other.stages[4].grid[grid_index(30, 5)] = 2;
    ASSERT_TRUE(save_stage_set_file("other.bof", other, message, sizeof message)) << message;
    std::rename("other.txt", "qlev.txt");
    load_levels();
    EXPECT_STREQ(stage_name(0), "");

    std::remove("qlev.txt");
    load_levels();
    EXPECT_STREQ(stage_name(4), "");

    std::snprintf(other.stages[4].name, sizeof other.stages[4].name, "Its own");
    levels_in_memory = &other;
    load_levels();
    EXPECT_STREQ(stage_name(4), "Its own");
    levels_in_memory = nullptr;
}

namespace {

// A broken level file is said (on the screen and on stderr, by the caller); play goes on with
// the cells no byte reaches empty.
TEST_F(LevelFile, ABrokenLevelFileIsToldApart) {
    struct Case {
        int bytes;  // -1: none, -2: a FIFO
        const char* said;
    };
    const Case cases[] = {
        {LEVEL_FILE_BYTES, nullptr},
        {LEVEL_FILE_BYTES + 100, nullptr},
        {-1, "qlev.bof is missing; the game's own stages are empty"},
        {-2, "qlev.bof is not a regular file; the game's own stages are empty"},
        {100, "qlev.bof has only 100 of 7040 bytes; the stages beyond are empty"},
        {0, "qlev.bof has only 0 of 7040 bytes; the stages beyond are empty"},
    };
    for (const Case& c : cases) {
        unlink("qlev.bof");
        if (c.bytes >= 0) dir.write("qlev.bof", std::vector<unsigned char>(c.bytes, 0x11));
        if (c.bytes == -2) {
            ASSERT_EQ(mkfifo("qlev.bof", 0600), 0);
        }
        char message[256] = "";
        EXPECT_EQ(check_level_file(message, sizeof message), c.said == nullptr) << c.bytes;
        if (c.said) {
            EXPECT_STREQ(message, c.said);
        }
        load_levels();  // and play goes on
        EXPECT_EQ(stages[0].grid[0], c.bytes > 0 ? 1 : 0) << c.bytes;
    }
}

}  // namespace
