// The made quelbstuff.dat: every index holds the kind and size the game reads, and the
// sounds are clean (not silent, not clipped, faded at both ends, short).
#include <gtest/gtest.h>

#include <allegro.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>

#include "base/resources.h"
#include "font_glyphs.h"

namespace {

constexpr const char* RESOURCE_PATH = QUELB_GAME_DIR "/quelbstuff.dat";

class MadeResources : public ::testing::Test {
protected:
    static void SetUpTestSuite() { data = load_datafile(RESOURCE_PATH); }
    static void TearDownTestSuite() {
        if (data) unload_datafile(data);
        data = nullptr;
    }
    void SetUp() override { ASSERT_NE(data, nullptr) << "cannot load " << RESOURCE_PATH; }

    static BITMAP* bitmap(int index) { return static_cast<BITMAP*>(data[index].dat); }
    static SAMPLE* sample(int index) { return static_cast<SAMPLE*>(data[index].dat); }
    static int colour(BITMAP* b, int x, int y) { return getpixel(b, x, y) & 0xFFFFFF; }

    static DATAFILE* data;
};

DATAFILE* MadeResources::data = nullptr;

TEST_F(MadeResources, HoldsExactly54Objects) {
    int count = 0;
    while (data[count].type != DAT_END) count++;
    EXPECT_EQ(count, RESOURCE_COUNT);
}

TEST_F(MadeResources, EveryIndexHoldsTheKindAndSizeOfTheGamesCatalogue) {
    for (int i = 0; i < RESOURCE_COUNT; i++) {
        const CatalogueEntry& e = RESOURCE_CATALOGUE[i];
        SCOPED_TRACE("object " + std::to_string(i) + " " + e.name);
        ASSERT_EQ(static_cast<uint32_t>(data[i].type), e.kind);
        ASSERT_NE(data[i].dat, nullptr);
        EXPECT_STREQ(get_datafile_property(&data[i], DAT_ID('N', 'A', 'M', 'E')),
                     (std::string(i < 10 ? "00" : "0") + std::to_string(i) + "_" + e.name).c_str());
        if (e.kind == KIND_BITMAP) {
            EXPECT_EQ(bitmap_color_depth(bitmap(i)), 32);
            EXPECT_EQ(bitmap(i)->w, e.w);
            EXPECT_EQ(bitmap(i)->h, e.h);
        }
    }
}

TEST_F(MadeResources, PicturesHaveTheSizesThePlayRulesUse) {
    // The game's own sizes, not the catalogue's: a fact wrong in both would pass the test above.
    EXPECT_EQ(bitmap(OBJ_BALL)->w, 16);
    EXPECT_EQ(bitmap(OBJ_PADDLE_FIRST + PADDLE_NORMAL)->h, 32);
    EXPECT_EQ(bitmap(OBJ_PADDLE_FIRST + PADDLE_BROAD)->h, 64);
    EXPECT_EQ(bitmap(OBJ_CAPSULE_FIRST)->w, CELL_W);
    EXPECT_EQ(bitmap(OBJ_CAPSULE_FIRST)->h, CELL_H);
    EXPECT_EQ(bitmap(OBJ_BRICK_SHEET)->w, 15 * CELL_W);
    EXPECT_EQ(bitmap(OBJ_BRICK_SHEET)->h, CELL_H);
    EXPECT_EQ(bitmap(OBJ_LIFE_ICON)->w, 4);
    EXPECT_EQ(bitmap(OBJ_LIFE_ICON)->h, 13);
}

TEST_F(MadeResources, UnusedIndicesAreStillFilled) {
    for (int i : {2, 27, 28, 29, 30, 41}) {
        EXPECT_EQ(RESOURCE_CATALOGUE[i].use, USE_SPARE) << "object " << i;
        EXPECT_NE(data[i].type, DAT_END) << "object " << i;
        EXPECT_NE(data[i].dat, nullptr) << "object " << i;
    }
}

TEST_F(MadeResources, SpritesShowSomethingAndAreMaskedAroundTheirShape) {
    // Round or tapered sprites leave their corners see-through; every sprite has ink.
    for (int i : {int(OBJ_BALL), int(OBJ_BALL_DOUBLE), int(OBJ_PADDLE_FIRST), OBJ_PADDLE_FIRST + 1, OBJ_PADDLE_FIRST + 2,
                  OBJ_PADDLE_FIRST + 3, int(OBJ_CAPSULE_FIRST), int(OBJ_BLAST_FIRST), int(OBJ_BLAST_LAST), int(OBJ_LIFE_ICON), int(OBJ_TITLE)}) {
        BITMAP* b = bitmap(i);
        EXPECT_EQ(colour(b, 0, 0), MASK_COLOUR) << "object " << i;
        int ink = 0;
        for (int y = 0; y < b->h; y++)
            for (int x = 0; x < b->w; x++) ink += colour(b, x, y) != MASK_COLOUR;
        EXPECT_GT(ink, 0) << "object " << i;
    }
}

TEST_F(MadeResources, SheetsHaveNoSeeThroughPixels) {
    for (int i : {OBJ_BACKDROP_TILES, OBJ_WALL_TILES, OBJ_BRICK_SHEET, OBJ_BARRIER_SEGMENT}) {
        BITMAP* b = bitmap(i);
        for (int y = 0; y < b->h; y++)
            for (int x = 0; x < b->w; x++) ASSERT_NE(colour(b, x, y), MASK_COLOUR) << "object " << i << " at " << x << "," << y;
    }
}

int channel_gap(int a, int b) {
    return std::max({std::abs((a >> 16) - (b >> 16)), std::abs(((a >> 8) & 0xFF) - ((b >> 8) & 0xFF)),
                     std::abs((a & 0xFF) - (b & 0xFF))});
}

TEST_F(MadeResources, AnyUpperOrLowerWallTilesJoinSeamlessly) {
    // The game picks the tiles at random, so all three share their edge columns.
    BITMAP* walls = bitmap(OBJ_WALL_TILES);
    for (int y = 0; y < 64; y++)
        for (int w = 1; w < 3; w++) {
            EXPECT_EQ(colour(walls, 32 * w, y), colour(walls, 0, y)) << "left edge, tile " << w << " row " << y;
            EXPECT_EQ(colour(walls, 32 * w + 31, y), colour(walls, 31, y)) << "right edge, tile " << w << " row " << y;
        }
}

TEST_F(MadeResources, BackdropTopTilesRunIntoTheirFillTiles) {
    // The top tile's last row sits on the fill tile's first row: it must continue the fill
    // pattern, that is match the fill tile's own last row.
    BITMAP* tiles = bitmap(OBJ_BACKDROP_TILES);
    for (int q = 0; q < 4; q++)
        for (int x = 0; x < 32; x++)
            EXPECT_LE(channel_gap(colour(tiles, 32 + x, 32 * q + 31), colour(tiles, x, 32 * q + 31)), 4)
                << "theme " << q << " column " << x;
}

TEST_F(MadeResources, StackedBarrierSegmentsShowNoSeam) {
    // The step from the last row of one segment to the first row of the next is no harsher
    // than the steps inside the segment.
    BITMAP* b = bitmap(OBJ_BARRIER_SEGMENT);
    int inside = 0, across = 0;
    for (int x = 0; x < 16; x++) {
        for (int y = 0; y < 31; y++) inside = std::max(inside, channel_gap(colour(b, x, y), colour(b, x, y + 1)));
        across = std::max(across, channel_gap(colour(b, x, 31), colour(b, x, 0)));
    }
    EXPECT_LE(across, inside);
}

TEST_F(MadeResources, VersionLabelStandsOnADarkPartOfTheTitle) {
    // The title screen prints "1.17" in grey 0x686868 at (442, 140), that is (242, 40) on the
    // picture drawn at (200, 100): every pixel under it must be dark enough to read it on.
    BITMAP* title = bitmap(OBJ_TITLE);
    for (int y = 40; y < 48; y++)
        for (int x = 242; x < 274; x++) {
            int c = colour(title, x, y);
            int brightest = std::max({c >> 16, (c >> 8) & 0xFF, c & 0xFF});
            EXPECT_TRUE(c == MASK_COLOUR || brightest < 0x30) << "at " << x << "," << y;
        }
}

TEST_F(MadeResources, TheSevenBreakableBricksHaveClearlyDifferentColours) {
    BITMAP* sheet = bitmap(OBJ_BRICK_SHEET);
    int centre[7];
    for (int k = 0; k < 7; k++) centre[k] = colour(sheet, 16 * k + 8, 20);
    for (int a = 0; a < 7; a++)
        for (int b = a + 1; b < 7; b++) {
            int dr = std::abs((centre[a] >> 16) - (centre[b] >> 16));
            int dg = std::abs(((centre[a] >> 8) & 0xFF) - ((centre[b] >> 8) & 0xFF));
            int db = std::abs((centre[a] & 0xFF) - (centre[b] & 0xFF));
            EXPECT_GT(dr + dg + db, 90) << "brick images " << a << " and " << b;
        }
}

TEST_F(MadeResources, FontCoversPrintableAsciiIn8PixelCells) {
    FONT* f = static_cast<FONT*>(data[OBJ_FONT].dat);
    EXPECT_EQ(text_height(f), 8);
    BITMAP* cell = create_bitmap_ex(32, 8, 8);
    for (int c = 32; c <= 126; c++) {
        char text[2] = {static_cast<char>(c), 0};
        ASSERT_EQ(text_length(f, text), 8) << "character " << c;
        clear_to_color(cell, 0);
        textout_ex(cell, f, text, 0, 0, 0xFFFFFF, -1);
        auto rows = quelb_tools::glyph_rows(c);
        for (int y = 0; y < 8; y++)
            for (int x = 0; x < 8; x++) {
                bool ink = (rows[y] >> (7 - x)) & 1;
                ASSERT_EQ(colour(cell, x, y) == 0xFFFFFF, ink) << "character " << c << " at " << x << "," << y;
            }
        if (c > 32) {
            EXPECT_NE(rows, quelb_tools::glyph_rows(32)) << "character " << c << " is blank";
        }
    }
    destroy_bitmap(cell);
}

// Sounds: 16-bit mono; the loudest sample between 35 % and 98 % of full scale; the first
// and last samples near zero (faded, so no click); short, except the bomb and the fanfare.
TEST_F(MadeResources, SoundsAreCleanShortAndDistinct) {
    std::set<unsigned long> lengths;
    for (int i = OBJ_SND_PADDLE; i <= OBJ_SND_BARRIER_HIT; i++) {
        SCOPED_TRACE("sound " + std::to_string(i));
        SAMPLE* s = sample(i);
        ASSERT_EQ(s->bits, 16);
        ASSERT_EQ(s->stereo, 0);
        auto value = [&](unsigned long n) { return static_cast<int>(static_cast<uint16_t*>(s->data)[n]) - 0x8000; };
        int peak = 0;
        for (unsigned long n = 0; n < s->len; n++) peak = std::max(peak, std::abs(value(n)));
        EXPECT_GT(peak, 32767 * 35 / 100);
        EXPECT_LT(peak, 32767 * 98 / 100);
        EXPECT_LT(std::abs(value(0)), 200);
        EXPECT_LT(std::abs(value(s->len - 1)), 200);
        double seconds = static_cast<double>(s->len) / s->freq;
        bool long_event = i == OBJ_SND_BOMB || i == OBJ_SND_BARRIER_GONE;
        EXPECT_LE(seconds, long_event ? 1.5 : 0.6);
        EXPECT_GE(seconds, 0.05);
        // Balanced levels: the loudness of the first 100 ms (or the whole, if shorter).
        unsigned long window = std::min<unsigned long>(s->len, s->freq / 10);
        double power = 0;
        for (unsigned long n = 0; n < window; n++) power += static_cast<double>(value(n)) * value(n);
        double rms = std::sqrt(power / window) / 32767;
        EXPECT_GT(rms, 0.12);
        EXPECT_LT(rms, 0.5);
        lengths.insert(s->len);
    }
    EXPECT_GE(lengths.size(), 9u) << "sounds should differ from each other";
}

}  // namespace
