// Finding what changed since the last show: tiles of the picture that differ, joined into
// runs along a row of tiles and down the rows; and enlarging one part of the picture only.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/state.h"
#include "display/changed_tiles.h"
#include "display/enlarge.h"
#include "support/game_fixture.h"

namespace {

// Writes areas as "(0,0 16x16)(32,0 16x16)", so a failed comparison prints both lists readably.
// The order of the areas counts, and no areas give an empty string.
std::string text(const std::vector<PixelRect>& areas) {
    std::string s;
    for (const PixelRect& a : areas)
        s += "(" + std::to_string(a.x) + "," + std::to_string(a.y) + " " + std::to_string(a.w) + "x" +
             std::to_string(a.h) + ")";
    return s;
}

class ChangedTiles : public GameTest {
protected:
    BITMAP* picture = nullptr;
    // take_changed_areas gets no length, so the array must hold the worst case, which the case of
    // every other tile reaches exactly.
    PixelRect areas[MAX_CHANGED_AREAS];

    void SetUp() override {
        GameTest::SetUp();
        picture = create_bitmap(SCREEN_W_PX, SCREEN_H_PX);
        clear_to_color(picture, 0x102030);
        // After forgetting, the first look reports the whole picture. Taking that here leaves the
        // shown copy equal to the plain picture, so each test finds just its own changes.
        forget_shown_picture();
        take_changed_areas(picture, areas);
    }
    void TearDown() override {
        destroy_bitmap(picture);
        GameTest::TearDown();
    }
    std::vector<PixelRect> take() {
        // Entries from count onward are left over from earlier looks and must not be read.
        const int count = take_changed_areas(picture, areas);
        return std::vector<PixelRect>(areas, areas + count);
    }
};

TEST_F(ChangedTiles, TheFirstLookAfterForgettingFindsTheWholePicture) {
    forget_shown_picture();
    EXPECT_EQ(text(take()), text({{0, 0, 640, 480}}));
    EXPECT_EQ(text(take()), "") << "then nothing, as nothing changed";
}

TEST_F(ChangedTiles, ChangesAreFoundByTheTilesTheyTouch) {
    struct Case {
        const char* what;
        std::vector<PixelRect> drawn;  // filled rectangles, in picture pixels
        std::vector<PixelRect> found;
    };
    // Areas are whole tiles of 16 pixels: pixel (639,479) lies in the tile at (624,464). A column
    // from y 40 to 99 touches the tile rows from 32 to 111, hence a height of 80. In the case of
    // other widths, the row at 48 is changed from x 96 to 143, three tiles against one in the row
    // above, so the two runs are not joined.
    const Case cases[] = {
        {"nothing", {}, {}},
        {"one pixel at the origin", {{0, 0, 1, 1}}, {{0, 0, 16, 16}}},
        {"one pixel in the last tile", {{639, 479, 1, 1}}, {{624, 464, 16, 16}}},
        {"the last row of a tile only", {{40, 31, 1, 1}}, {{32, 16, 16, 16}}},
        {"across a tile edge", {{15, 20, 2, 1}}, {{0, 16, 32, 16}}},
        {"two runs along a row", {{0, 0, 1, 1}, {40, 0, 1, 1}}, {{0, 0, 16, 16}, {32, 0, 16, 16}}},
        {"a column of tiles joins down", {{100, 40, 8, 60}}, {{96, 32, 16, 80}}},
        {"runs of other widths stay apart", {{100, 40, 8, 20}, {100, 60, 30, 4}},
         {{96, 32, 16, 16}, {96, 48, 48, 16}}},
        {"a gap of a row of tiles keeps them apart", {{0, 0, 1, 1}, {0, 32, 1, 1}},
         {{0, 0, 16, 16}, {0, 32, 16, 16}}},
        {"the whole picture", {{0, 0, 640, 480}}, {{0, 0, 640, 480}}},
        {"every other tile", {}, {}},  // filled in below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Copies, because the case of every other tile adds its rectangles here while the table
        // stays const.
        std::vector<PixelRect> drawn = c.drawn, found = c.found;
        if (std::string(c.what) == "every other tile") {
            // A chessboard is the worst case: each row starts one tile further on than the last,
            // so no changed tile has a changed neighbour beside or below it and nothing joins. A
            // picture of 40 x 30 tiles gives 600 areas.
            for (int r = 0; r < TILE_ROWS; r++)
                for (int col = r % 2; col < TILE_COLS; col += 2) {
                    // The pixel sits inside its tile, away from the edges, so it cannot mark a
                    // neighbour.
                    drawn.push_back({col * TILE_PX + 5, r * TILE_PX + 7, 1, 1});
                    found.push_back({col * TILE_PX, r * TILE_PX, TILE_PX, TILE_PX});
                }
            ASSERT_EQ(static_cast<int>(found.size()), MAX_CHANGED_AREAS);
        }
        // rectfill includes both corners, hence the -1: a width of 1 fills one column.
        for (const PixelRect& d : drawn) rectfill(picture, d.x, d.y, d.x + d.w - 1, d.y + d.h - 1, 0x405060);
        EXPECT_EQ(text(take()), text(found));
        EXPECT_EQ(text(take()), "") << "the copy was brought up to date";
        // Wiping the picture is a change as well. The take that follows swallows it, so the next
        // case starts with the copy and the picture equal.
        clear_to_color(picture, 0x102030);
        take();
    }
}

// Pixels are compared with the shown copy, not noted as they are written, so drawing something and
// undoing it before the next look costs nothing.
TEST_F(ChangedTiles, AChangeBackToTheShownPictureIsNoChange) {
    putpixel(picture, 300, 200, 0xFFFFFF);
    putpixel(picture, 300, 200, 0x102030);
    EXPECT_EQ(text(take()), "");
}

// ---- one part of the picture enlarged

TEST_F(ChangedTiles, FirstRealCoordinateIsTheInverseOfPictureCoordinate) {
    for (int real_size : {640, 1280, 1440, 1920, 2560, 1366, 3200, 1081}) {
        // p runs one past the last column, because the right end of an area may be the picture's
        // width.
        for (int p = 0; p <= SCREEN_W_PX; p++) {
            // The first real coordinate that shows picture coordinate p or a later one. At 1280
            // across and p = 5 that is 10: real 10 shows column 5 and real 9 still shows 4. The
            // two checks below pin it from both sides.
            const int t = first_real_coordinate(p, real_size, SCREEN_W_PX);
            // t may equal real_size, where there is no real pixel to ask about; likewise t = 0 has
            // none before it.
            if (t < real_size) {
                ASSERT_GE(picture_coordinate(t, real_size, SCREEN_W_PX), p) << real_size << " " << p;
            }
            if (t > 0) {
                ASSERT_LT(picture_coordinate(t - 1, real_size, SCREEN_W_PX), p) << real_size << " " << p;
            }
            // The picture's end must fall on the frame's end, or an area reaching the right edge
            // would leave real columns unwritten.
            if (p == SCREEN_W_PX) {
                ASSERT_EQ(t, real_size);
            }
        }
    }
}

TEST_F(ChangedTiles, AnAreaIsEnlargedIntoExactlyItsRealPixels) {
    struct Case {
        const char* name;
        int screen_w, screen_h;
        PictureFrame frame;
    };
    const Case cases[] = {
        {"scale 1 with borders", 800, 600, {80, 60, 640, 480}},
        {"scale 2", 1280, 960, {0, 0, 1280, 960}},
        {"scale 3", 1920, 1440, {0, 0, 1920, 1440}},
        {"scale 4 with borders", 3840, 2160, {640, 120, 2560, 1920}},
        {"scale 5", 3200, 2400, {0, 0, 3200, 2400}},
        {"fitted 1440 x 1080", 1920, 1080, {240, 0, 1440, 1080}},
        {"fitted 1365 x 1024", 1366, 1024, {0, 0, 1365, 1024}},
    };
    // One step right changes the colour by 7919 and one step down by 104729, so a read that is one
    // pixel off gives another colour and fails.
    for (int y = 0; y < SCREEN_H_PX; y++)
        for (int x = 0; x < SCREEN_W_PX; x++) putpixel(picture, x, y, (x * 7919 + y * 104729) & 0xFFFFFF);
    std::mt19937 rng(26);
    constexpr uint32_t UNTOUCHED_COLOUR = 0xABCDEF;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BITMAP* target = create_bitmap(c.screen_w, c.screen_h);
        for (int i = 0; i < 12; i++) {
            const int x = static_cast<int>(rng() % SCREEN_W_PX), y = static_cast<int>(rng() % SCREEN_H_PX);
            // The size is at least 1 and never runs past the picture: at x = 639 the remainder is
            // 0 and the width 1.
            const PixelRect area{x, y, 1 + static_cast<int>(rng() % (SCREEN_W_PX - x)),
                                 1 + static_cast<int>(rng() % (SCREEN_H_PX - y))};
            // Wiped for each area, so pixels from the last round cannot pass for untouched ones or
            // hide one that was not written.
            clear_to_color(target, UNTOUCHED_COLOUR);
            enlarge_area(picture, target, c.frame, area);
            const PixelRect real = real_area(c.frame, SCREEN_W_PX, SCREEN_H_PX, area);
            // The real pixels of the area are those whose centre lies over it.
            for (int ry = c.frame.top; ry < c.frame.top + c.frame.height; ry++) {
                // picture_coordinate counts from the frame's edge, while ry counts from the
                // screen's, so the border is taken off first.
                const int py = picture_coordinate(ry - c.frame.top, c.frame.height, SCREEN_H_PX);
                const bool row_inside = py >= area.y && py < area.y + area.h;
                // Comparing two truth values tests both directions: no row of the area is left out
                // and none is added. The columns are tested the same way.
                ASSERT_EQ(row_inside, ry >= real.y && ry < real.y + real.h) << "row " << ry;
            }
            for (int rx = c.frame.left; rx < c.frame.left + c.frame.width; rx++) {
                const int px = picture_coordinate(rx - c.frame.left, c.frame.width, SCREEN_W_PX);
                ASSERT_EQ(px >= area.x && px < area.x + area.w, rx >= real.x && rx < real.x + real.w)
                    << "column " << rx;
            }
            // Inside, each real pixel is the picture pixel under its centre; outside nothing
            // was written.
            for (int ry = 0; ry < c.screen_h; ry++) {
                const uint32_t* row = reinterpret_cast<const uint32_t*>(target->line[ry]);
                const bool row_inside = ry >= real.y && ry < real.y + real.h;
                // Outside the area there is no picture row to name, and row 0 keeps the index in
                // range. Its pixels are not used there, since inside is then false.
                const uint32_t* in = reinterpret_cast<const uint32_t*>(
                    picture->line[row_inside ? picture_coordinate(ry - c.frame.top, c.frame.height, SCREEN_H_PX) : 0]);
                for (int rx = 0; rx < c.screen_w; rx++) {
                    const bool inside = row_inside && rx >= real.x && rx < real.x + real.w;
                    const uint32_t want =
                        inside ? in[picture_coordinate(rx - c.frame.left, c.frame.width, SCREEN_W_PX)] : UNTOUCHED_COLOUR;
                    // The top byte of a 32-bit pixel carries no colour here, so it is masked off
                    // on both sides.
                    if ((row[rx] & 0xFFFFFF) != (want & 0xFFFFFF))
                        FAIL() << "(" << rx << ", " << ry << ") for area " << text({area});
                }
            }
        }
        destroy_bitmap(target);
    }
}

}  // namespace

// A frame handed to the show step lands whole in the picture, whatever was drawn on the picture
// since the last show, and what is found is where the frame differs from the picture shown.
TEST_F(ChangedTiles, AFrameReplacesThePictureAndIsComparedWithThePictureShown) {
    struct Case {
        const char* what;
        PixelRect on_picture;  // drawn on the picture after the last show, not shown
        PixelRect in_frame;    // where the frame differs from the picture shown
        std::vector<PixelRect> found;
    };
    // A rectangle of width 0 draws nothing. The first case reports no area, yet the picture still
    // has to be put right; the third reports one although frame and picture agree, because the
    // comparison is with what was last shown.
    const Case cases[] = {
        {"the frame as shown, the picture drawn over", {40, 40, 4, 4}, {0, 0, 0, 0}, {}},
        {"the frame changed, the picture untouched", {0, 0, 0, 0}, {200, 100, 1, 1}, {{192, 96, 16, 16}}},
        {"the frame as drawn on the picture, not yet shown", {300, 300, 2, 2}, {300, 300, 2, 2}, {{288, 288, 16, 16}}},
        {"both, apart", {40, 40, 4, 4}, {600, 460, 1, 1}, {{592, 448, 16, 16}}},
    };
    BITMAP* frame = create_bitmap(SCREEN_W_PX, SCREEN_H_PX);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clear_to_color(picture, 0x102030);
        // Brings the shown copy back to the plain colour, since the case before left its own frame
        // in it.
        forget_shown_picture();
        take();
        clear_to_color(frame, 0x102030);
        const PixelRect& p = c.on_picture;
        const PixelRect& f = c.in_frame;
        if (p.w) rectfill(picture, p.x, p.y, p.x + p.w - 1, p.y + p.h - 1, 0xff0000);
        if (f.w) rectfill(frame, f.x, f.y, f.x + f.w - 1, f.y + f.h - 1, 0xff0000);
        const int count = take_changed_frame(frame, picture, areas);
        EXPECT_EQ(text(std::vector<PixelRect>(areas, areas + count)), text(c.found));
        // Checked over the whole picture and not just in the areas found, as in the first case
        // what must be overwritten lies in none of them.
        int differing = 0;
        for (int y = 0; y < SCREEN_H_PX; y++)
            for (int x = 0; x < SCREEN_W_PX; x++) differing += getpixel(picture, x, y) != getpixel(frame, x, y);
        EXPECT_EQ(differing, 0) << "the picture holds the frame";
        // This compares the picture with the shown copy, so finding nothing proves that the copy
        // was updated along with the picture.
        EXPECT_EQ(text(take()), "") << "and the picture shown is the frame";
    }
    destroy_bitmap(frame);
}
