// The check that refuses resource files the game could not use safely.
#include <gtest/gtest.h>

#include <string>

#include "base/resources.h"
#include "shell/resource_check.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"

namespace {

// Runs check_resources over the loaded resources array, whole or spoiled in one way at a time, and
// compares the exact text of the refusal. The fixture folds verdict and message into one string,
// so an accepted file and a refused one are compared alike. Tests share the array, so each one
// that alters it puts the original entry back before it goes on. The last test goes through
// check_resource_file instead, which takes a file name.
class ResourceCheck : public GameTest {
protected:
    std::string check(const DATAFILE* file) {
        char message[256] = "";
        bool ok = check_resources(file, message, sizeof message);
        return ok ? "ok" : message;
    }
};

TEST_F(ResourceCheck, AcceptsACompleteFile) { EXPECT_EQ(check(resources), "ok"); }

TEST_F(ResourceCheck, RefusesAFileOneObjectShort) {
    const int last = RESOURCE_COUNT - 1;
    DATAFILE saved = resources[last];
    // An end marker in the last slot makes the file stop there, so the count reported equals the
    // last index, RESOURCE_COUNT - 1.
    resources[last].type = DAT_END;
    EXPECT_EQ(check(resources), "quelbstuff.dat: holds " + std::to_string(last) + " objects, the game needs " +
                                    std::to_string(RESOURCE_COUNT) + ".");
    resources[last] = saved;
}

TEST_F(ResourceCheck, RefusesAnEmptyFile) {
    DATAFILE end[1] = {};
    end[0].type = DAT_END;
    EXPECT_EQ(check(end), "quelbstuff.dat: holds 0 objects, the game needs " + std::to_string(RESOURCE_COUNT) + ".");
}

TEST_F(ResourceCheck, NamesTheFirstWrongKind) {
    struct Case {
        int index;
        int swap_with;
        const char* message;
    } cases[] = {
        {OBJ_SND_BRICK, OBJ_BALL, "quelbstuff.dat: object 0 is not a bitmap."},
        {OBJ_TITLE, OBJ_SND_BOMB, "quelbstuff.dat: object 44 is not a sample."},
        {OBJ_PALETTE, OBJ_FONT, "quelbstuff.dat: object 7 is not a palette."},
        {OBJ_LIFE_ICON, OBJ_SND_BARRIER_HIT, "quelbstuff.dat: object 40 is not a bitmap."},
    };
    for (const Case& c : cases) {
        // One swap puts two objects of different kinds out of place, yet the message names a
        // single one: with 53 and 44 exchanged it is 44, the lower index.
        std::swap(resources[c.index], resources[c.swap_with]);
        EXPECT_EQ(check(resources), c.message) << "swapping " << c.index << " and " << c.swap_with;
        std::swap(resources[c.index], resources[c.swap_with]);
    }
}

TEST_F(ResourceCheck, IgnoresTheKindsOfUnusedIndices) {
    for (int unused : {2, 27, 28, 29, 30, 41}) EXPECT_EQ(required_kind(unused), 0);
    std::swap(resources[2], resources[OBJ_SND_BOMB]);  // any kind at 2 is fine...
    EXPECT_EQ(check(resources), "quelbstuff.dat: object 44 is not a sample.");  // ...but not at 44
    std::swap(resources[2], resources[OBJ_SND_BOMB]);
}

TEST_F(ResourceCheck, SpritesMustBe8Or32BitsWhileSheetsMayBeAny) {
    struct Case {
        int index;
        int depth;
        const char* message;
    } cases[] = {
        {OBJ_BALL, 8, "ok"},
        {OBJ_BALL, 16, "quelbstuff.dat: object 0 is a picture of 16 bits, not 8 or 32."},
        {OBJ_TITLE, 24, "quelbstuff.dat: object 53 is a picture of 24 bits, not 8 or 32."},
        {OBJ_LIFE_ICON, 15, "quelbstuff.dat: object 40 is a picture of 15 bits, not 8 or 32."},
        {OBJ_BRICK_SHEET, 16, "ok"},
        {OBJ_BACKDROP_TILES, 24, "ok"},
    };
    for (const Case& c : cases) {
        void* saved = resources[c.index].dat;
        BITMAP* other = create_bitmap_ex(c.depth, 16, 16);
        resources[c.index].dat = other;
        // EXPECT rather than ASSERT lets a failing case run on to the two lines below; leaving
        // here would keep the test bitmap in the array.
        EXPECT_EQ(check(resources), c.message) << c.index << " at " << c.depth << " bits";
        // The original goes back before the bitmap is destroyed, so the entry never points at
        // freed memory.
        resources[c.index].dat = saved;
        destroy_bitmap(other);
    }
}

TEST_F(ResourceCheck, AMissingFileIsReportedAsMissing) {
    TempWorkDir dir;
    char message[256] = "";
    EXPECT_FALSE(check_resource_file("quelbstuff.dat", message, sizeof message));
    EXPECT_STREQ(message, "quelbstuff.dat missing.");
}

}  // namespace
