// Score files the game never wrote: random bytes, odd sizes, names without their zero byte.
// Each one loads, shows in the top ten, takes a new name and is saved whole in its place (200
// bytes whatever the file's size was), without a crash or a read past a name (the
// sanitizer build catches what the pixels would not).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "base/state.h"
#include "scores/score_table.h"
#include "scores/title.h"
#include "scores_support.h"
#include "support/fakes.h"
#include "support/game_fixture.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

using Bytes = std::vector<unsigned char>;

constexpr char FILE_NAME[] = "qscores.zob";
constexpr int TABLE_X = 248, TABLE_Y = 222, ROW_SPACING = 12;  // where the title shows it
constexpr int NAME_X = TABLE_X + 82;
constexpr int UNTOUCHED = 0x123456;

Bytes random_bytes(size_t size, unsigned seed) {
    std::mt19937 rng(seed);
    Bytes bytes(size);
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(rng());
    return bytes;
}

// The table as the file would hold it.
Bytes table_bytes() {
    Bytes bytes;
    for (const ScoreEntry& entry : score_table) {
        for (int b = 0; b < 4; b++) bytes.push_back((entry.score >> (8 * b)) & 0xFF);
        bytes.insert(bytes.end(), entry.name, entry.name + NAME_BYTES);
    }
    return bytes;
}

struct DamagedFile {
    std::string what;
    Bytes bytes;
};

std::vector<DamagedFile> damaged_files() {
    std::vector<DamagedFile> files;
    for (unsigned seed = 1; seed <= 8; seed++)
        files.push_back({"random 200 bytes, seed " + std::to_string(seed), random_bytes(200, seed)});
    for (size_t size : {0, 1, 199, 200, 201, 4096})
        files.push_back({"random " + std::to_string(size) + " bytes", random_bytes(size, 100 + size)});
    // Every byte set: ten names of 16 characters with no zero byte anywhere.
    files.push_back({"no zero byte at all", Bytes(200, 'W')});
    Bytes high(200);
    for (size_t i = 0; i < high.size(); i++) high[i] = static_cast<unsigned char>(0x80 + i % 0x80);
    files.push_back({"bytes above 127 in every name", high});
    return files;
}

class DamagedScoreFile : public GameTest {
protected:
    Watchdog watchdog{60};  // a name that hangs the text drawing fails the run instead
    TempWorkDir dir;
};

TEST_F(DamagedScoreFile, LoadsShowsTakesANameAndSavesWhole) {
    const std::string own_folder = dir.path() + "/own";
    ScopedEnv data_home("XDG_DATA_HOME", own_folder.c_str());
    const std::string own_table = own_folder + "/quelb/" + FILE_NAME;
    for (const DamagedFile& file : damaged_files()) {
        SCOPED_TRACE(file.what);
        std::remove(own_table.c_str());
        std::memset(score_table, 0, sizeof score_table);
        dir.write(FILE_NAME, file.bytes);
        load_score_table();
        Bytes expected(file.bytes.begin(), file.bytes.begin() + std::min<size_t>(200, file.bytes.size()));
        expected.resize(200, 0);
        ASSERT_EQ(table_bytes(), expected) << "the first 200 bytes, the rest zero";

        // Shown: no name spills past its 16 character cells.
        clear_to_color(back_buffer, UNTOUCHED);
        draw_top_ten(TABLE_X, TABLE_Y);
        for (int r = 0; r < SCORE_ENTRIES; r++)
            for (int x = NAME_X + NAME_BYTES * 8; x < NAME_X + (NAME_BYTES + 8) * 8; x++)
                for (int dy = 0; dy < 8; dy++)
                    ASSERT_EQ(pixel(back_buffer, x, TABLE_Y + ROW_SPACING * r + dy), UNTOUCHED)
                        << "row " << r << " drawn at x " << x;

        // A score that enters anywhere it can, and a name typed into it.
        score = 0xFFFFFFFFu;
        std::memcpy(placeholder_name, "              \0", NAME_BYTES);
        int place = insert_score();
        ASSERT_EQ(place, 0);
        fake::keys = {'Z' | KEY_Z << 8, 13 | KEY_ENTER << 8};
        enter_name(place);
        EXPECT_STREQ(score_table[0].name, "Z");

        // The game's own file, whatever its size, is saved in place as a table of 200 bytes.
        save_score_table();
        Bytes saved = dir.read(FILE_NAME);
        ASSERT_EQ(saved.size(), 200u);
        EXPECT_EQ(saved, table_bytes());
        EXPECT_FALSE(dir.exists("own/quelb/qscores.zob")) << "no second table";
        // And read back, it is the same table.
        std::memset(score_table, 0, sizeof score_table);
        load_score_table();
        EXPECT_EQ(table_bytes(), saved);
    }
}

// Bytes that cannot be typed show as '?', one cell each, so a UTF-8 lead byte cannot swallow
// the bytes after it or run past the field.
TEST_F(DamagedScoreFile, BytesThatCannotBeTypedShowAsQuestionMarks) {
    std::memset(score_table, 0, sizeof score_table);
    std::memcpy(score_table[0].name, "\xC3\xA9x\xF8\x01\x7F" "abcdefghij", NAME_BYTES);
    std::memcpy(score_table[1].name, "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", NAME_BYTES);
    clear_to_color(back_buffer, UNTOUCHED);
    draw_top_ten(TABLE_X, TABLE_Y);
    BITMAP* expected = create_bitmap(SCREEN_W_PX, SCREEN_H_PX);
    clear_to_color(expected, UNTOUCHED);
    textout_ex(expected, font, "??x???abcdefghij", NAME_X, TABLE_Y, 0, -1);
    textout_ex(expected, font, "????????????????", NAME_X, TABLE_Y + ROW_SPACING, 0, -1);
    for (int r = 0; r < 2; r++)
        for (int x = NAME_X; x < NAME_X + (NAME_BYTES + 4) * 8; x++)
            for (int dy = 0; dy < 8; dy++) {
                const int y = TABLE_Y + ROW_SPACING * r + dy;
                ASSERT_EQ(pixel(back_buffer, x, y) == UNTOUCHED, pixel(expected, x, y) == UNTOUCHED)
                    << "row " << r << " at " << x << ", " << y;
            }
    destroy_bitmap(expected);
}

}  // namespace
