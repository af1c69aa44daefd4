// The stage source and its maker: text -> qlev.bof -> load_levels gives the same grids;
// malformed sources are refused with a clear message; every stage keeps the design rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level_source.h"
#include "shell/state.h"
#include "stages/levels.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"

namespace {

using quelb_tools::StageLayout;

const std::string SOURCE_PATH = QUELB_SOURCE_DIR "/levels/stages.txt";
const std::string BUILT_PATH = QUELB_GAME_DIR "/qlev.bof";

std::vector<StageLayout> real_stages() {
    return quelb_tools::parse_level_source(quelb_tools::read_text_file(SOURCE_PATH), SOURCE_PATH);
}

// Builds the vector from the string's iterators, turning each char into an unsigned char, so bytes
// above 127 compare by their bit pattern and not as negative numbers.
std::vector<unsigned char> read_bytes(const std::string& path) {
    std::string text = quelb_tools::read_text_file(path);
    return {text.begin(), text.end()};
}

// A source of `count` stages, each row given by `row`, optionally with one line replaced.
std::string source_of(int count, const std::string& row = std::string(40, '.'), int bad_stage = -1,
                      const std::string& bad_line = "") {
    std::string text = "# test\n";
    for (int s = 1; s <= count; s++) {
        text += "stage " + std::to_string(s) + ": test\n";
        for (int r = 0; r < 11; r++) text += (s == bad_stage && r == 4 ? bad_line : row) + "\n";
    }
    return text;
}

std::string parse_error(const std::string& text) {
    try {
        quelb_tools::parse_level_source(text, "stages.txt");
    } catch (const quelb_tools::LevelSourceError& e) {
        return e.what();
    }
    // Returned when the source is accepted, so a missing refusal shows up as a readable mismatch
    // with the expected message.
    return "no error";
}

class LevelMaker : public GameTest {
protected:
    TempWorkDir dir;
};

TEST_F(LevelMaker, SourceRoundTripsThroughTheFileIntoTheGameGrids) {
    auto stages = real_stages();
    auto bytes = quelb_tools::compile_levels(stages);
    ASSERT_EQ(bytes.size(), static_cast<size_t>(LEVEL_FILE_BYTES));
    dir.write("qlev.bof", {bytes.begin(), bytes.end()});
    load_levels();
    // Compares cell by cell with the game's global stages, which need the leading :: because the
    // local variable hides them. The game stores a grid column after column, hence c * GRID_ROWS +
    // r.
    for (int s = 0; s < STAGE_COUNT; s++)
        for (int c = 0; c < GRID_COLS; c++)
            for (int r = 0; r < GRID_ROWS; r++)
                ASSERT_EQ(stages[s].at(c, r), ::stages[s].grid[c * GRID_ROWS + r])
                    << "stage " << s << " col " << c << " row " << r;
}

TEST_F(LevelMaker, EveryTypeSurvivesInBothNibbles) {
    // One stage per pair of types, so each of 0..15 lands once in an even and an odd column.
    std::string text;
    for (int s = 1; s <= 32; s++) {
        // The position of a character is its type: '.' stands for 0 and 'F' for 15.
        const char* digits = ".123456789ABCDEF";
        std::string row(40, '.');
        // The pair of columns moves with the stage: stage 3 puts a 3 in column 6 and 21 % 16 = 5
        // in column 7, and stage 20 wraps round to columns 0 and 1. As 7 is odd, multiplying by it
        // modulo 16 reaches every type, so the odd columns see all sixteen too.
        row[2 * (s % 20)] = digits[s % 16];
        row[2 * (s % 20) + 1] = digits[(s * 7) % 16];
        text += "stage " + std::to_string(s) + ":\n";
        for (int r = 0; r < 11; r++) text += row + "\n";
    }
    auto parsed = quelb_tools::parse_level_source(text, "t");
    auto bytes = quelb_tools::compile_levels(parsed);
    dir.write("qlev.bof", {bytes.begin(), bytes.end()});
    load_levels();
    for (int s = 0; s < 32; s++) {
        // Stage numbers in the text start at 1 but the array starts at 0, so index s holds what
        // was written for s + 1. All eleven rows are alike, and row 3 stands for them.
        int col = 2 * ((s + 1) % 20);
        EXPECT_EQ(::stages[s].grid[col * GRID_ROWS + 3], (s + 1) % 16);
        EXPECT_EQ(::stages[s].grid[(col + 1) * GRID_ROWS + 3], ((s + 1) * 7) % 16);
    }
}

// Compiles the source afresh and compares bytes, so a level file that was not rebuilt after an
// edit to the source fails here.
TEST_F(LevelMaker, BuiltFileMatchesTheSource) {
    auto expected = quelb_tools::compile_levels(real_stages());
    EXPECT_EQ(read_bytes(BUILT_PATH), std::vector<unsigned char>(expected.begin(), expected.end()));
}

TEST(LevelSource, RefusesMalformedSourcesWithTheLineAndReason) {
    // Messages are compared whole, so their line and column numbers count too. Columns start at 1,
    // which makes the x at index 4 column 5. Missing rows are reported at the next header, and
    // missing stages at the last line: 1 + 31 * 12 = 373.
    struct Case {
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
        {"stage 1: a\n" + std::string(40, '.') + "\nstage 2: b\n",
         "stages.txt:3: stage 1 has 1 rows, it needs 11"},
        {std::string(40, '.') + "\n", "stages.txt:1: grid line before the first 'stage N:' header"},
        {"stage 2: wrong\n", "stages.txt:1: expected the header of stage 1, found 'stage 2: wrong'"},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_error(c.text), c.message);
}

TEST(LevelSource, AcceptsCommentsBlankLinesAndWindowsLineEnds) {
    std::string text = "# c\n\n";
    for (int s = 1; s <= 32; s++) {
        text += "stage " + std::to_string(s) + ": t\r\n\r\n";
        // A '\r' left on the line would make it 41 characters long and have it refused. The F in
        // column 4 is read back from the last row of the last stage, so nothing before it may have
        // shifted the rows.
        for (int r = 0; r < 11; r++) text += "....F" + std::string(35, '.') + "\r\n";
    }
    auto stages = quelb_tools::parse_level_source(text, "t");
    ASSERT_EQ(stages.size(), 32u);
    EXPECT_EQ(stages[31].at(4, 10), 15);
}

// Takes '.' and decimal digits only; an 'A' would come out as 17, not 10. Rows may be short or
// left out, and their cells then keep the defaults of StageLayout.
StageLayout stage_from(const std::vector<std::string>& rows) {
    StageLayout stage;
    for (int r = 0; r < static_cast<int>(rows.size()); r++)
        for (int c = 0; c < static_cast<int>(rows[r].size()); c++) {
            char ch = rows[r][c];
            stage.cells[c * quelb_tools::ROWS + r] = ch == '.' ? 0 : static_cast<uint8_t>(ch - '0');
        }
    return stage;
}

// Solid bricks surround the 1 on all eight sides. The other breakable brick, in the fourth row,
// stands free and must not be reported. Positions in the message start at 1, so index 7 is column
// 8.
TEST(StageRules, FindsABrickSealedInBySolidBricks) {
    auto problems = quelb_tools::check_stage(stage_from({"......888", "......818", "......888", "......1"}));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "breakable brick at column 8, row 2 is sealed in by solid bricks");
}

TEST(StageRules, ABrickBehindOtherBreakableBricksCountsAsReachable) {
    // The 1 has solid bricks above and below, but the 9 on either side can be broken first, which
    // opens the way to it.
    EXPECT_TRUE(quelb_tools::check_stage(stage_from({"......888", "......919", "......888"})).empty());
}

TEST(StageRules, FindsAStageWithNoWayOutToTheRight) {
    // Puts a solid brick in column index 38 of all 11 rows, which cuts off column 39. The
    // breakable column at index 10 keeps the rule about nothing to break from adding a second
    // problem.
    std::vector<std::string> rows(11, std::string(10, '.') + "1" + std::string(27, '.') + "8.");
    auto problems = quelb_tools::check_stage(stage_from(rows));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "no way out to the right edge");
}

TEST(StageRules, FindsABottomRowPocketBetweenSolidBricks) {
    std::vector<std::string> rows(11, "......1");
    // The solid bricks stand in columns 7, 12, 14 and 15, counted from 1. The first two gaps
    // between them are pockets, while 14 and 15 touch and leave none. The breakable brick in
    // column 10 does not split the first pocket, since it can be broken away.
    rows[10] = "......8..1.8.88";
    auto problems = quelb_tools::check_stage(stage_from(rows));
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0], "a ball could be trapped in the bottom row between the solid bricks at columns 7 and 12");
    EXPECT_EQ(problems[1], "a ball could be trapped in the bottom row between the solid bricks at columns 12 and 14");
}

TEST(StageRules, AStageOfOnlySolidBricksHasNothingToBreak) {
    auto problems = quelb_tools::check_stage(stage_from({"......888"}));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "holds no breakable brick");
}

TEST(StageRules, EveryRealStageIsSoundAndLeavesThePaddleAndBarrierColumnsFree) {
    auto stages = real_stages();
    for (size_t s = 0; s < stages.size(); s++) {
        SCOPED_TRACE("stage " + std::to_string(s + 1) + " (" + stages[s].title + ")");
        // Reports every problem and goes on, so one run lists the faults of all stages.
        for (const std::string& problem : quelb_tools::check_stage(stages[s])) ADD_FAILURE() << problem;
        for (int r = 0; r < quelb_tools::ROWS; r++) {
            // The first four columns and the last must be empty in every row, not merely free of
            // solid bricks.
            for (int c = 0; c < 4; c++) EXPECT_EQ(stages[s].at(c, r), 0) << "column " << c;
            EXPECT_EQ(stages[s].at(39, r), 0) << "column 39";
        }
    }
}

TEST(StageRules, DifficultyRisesFromTheFirstStageToTheLast) {
    // Solid and armoured bricks together: none at the start, many at the end.
    auto stages = real_stages();
    auto hard = [&](int s) {
        int n = 0;
        for (uint8_t t : stages[s].cells) n += (t == quelb_tools::SOLID || t == quelb_tools::ARMOURED);
        return n;
    };
    EXPECT_EQ(hard(0), 0);
    int early = 0, late = 0;
    for (int s = 0; s < 8; s++) early += hard(s);
    for (int s = 24; s < 32; s++) late += hard(s);
    // Compares the first eight stages with the last eight; the last must hold more than four times
    // as many hard bricks.
    EXPECT_GT(late, 4 * early);
}

}  // namespace
