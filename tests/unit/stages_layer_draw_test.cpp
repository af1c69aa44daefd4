// The masked layer draw against draw_sprite: byte-identical destinations for the field's
// layers at their places, for random layers, and for every way a destination clips.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "base/resources.h"
#include "base/state.h"
#include "stages/layer_draw.h"
#include "stages/run_setup.h"
#include "stages/scenery.h"
#include "support/game_fixture.h"

namespace {

constexpr uint32_t MASK = 0xFF00FF;

using Draw = void (*)(BITMAP*, BITMAP*, int, int);
struct NamedDraw {
    const char* name;
    Draw draw;
};
const NamedDraw DRAWS[] = {{"draw_layer", draw_layer}, {"draw_layer_plain", draw_layer_plain}};

struct Clip {
    int x1, y1, x2, y2;  // inclusive, as set_clip_rect takes them; x2 < 0: the whole bitmap
};
constexpr Clip WHOLE = {0, 0, -1, -1};

// Random pixels, `mask_percent` of them the mask colour; among the rest are near misses that
// differ from it only in the unused top byte or in one bit.
void fill_random(BITMAP* bmp, int mask_percent, std::mt19937& rng) {
    std::uniform_int_distribution<int> percent(0, 99);
    const uint32_t near_misses[] = {0xFFFF00FF, 0x01FF00FF, 0xFF00FE, 0xFE00FF, 0xFF01FF};
    for (int y = 0; y < bmp->h; y++) {
        uint32_t* row = reinterpret_cast<uint32_t*>(bmp->line[y]);
        for (int x = 0; x < bmp->w; x++) {
            if (percent(rng) < mask_percent)
                row[x] = MASK;
            else if (percent(rng) < 10)
                row[x] = near_misses[rng() % 5];
            else
                row[x] = rng();
        }
    }
}

// Where the two destinations differ first, or "" when every byte is the same.
std::string first_difference(BITMAP* a, BITMAP* b) {
    const int pixel_bytes = (bitmap_color_depth(a) + 7) / 8;
    for (int y = 0; y < a->h; y++)
        for (int i = 0; i < a->w * pixel_bytes; i++)
            if (a->line[y][i] != b->line[y][i])
                return "first difference at " + std::to_string(i / pixel_bytes) + "," + std::to_string(y);
    return "";
}

void set_clip(BITMAP* bmp, Clip clip) {
    if (clip.x2 < 0)
        set_clip_rect(bmp, 0, 0, bmp->w - 1, bmp->h - 1);
    else
        set_clip_rect(bmp, clip.x1, clip.y1, clip.x2, clip.y2);
}

// Draws `layer` at (x, y) on two copies of `dest`, once with draw_sprite and once with each of
// our draws, and expects the same bytes everywhere in the destination.
void expect_same_as_draw_sprite(BITMAP* dest, BITMAP* layer, int x, int y, Clip clip,
                                const std::string& what) {
    BITMAP* expected = create_bitmap_ex(bitmap_color_depth(dest), dest->w, dest->h);
    blit(dest, expected, 0, 0, 0, 0, dest->w, dest->h);
    set_clip(expected, clip);
    draw_sprite(expected, layer, x, y);
    for (const NamedDraw& d : DRAWS) {
        BITMAP* actual = create_bitmap_ex(bitmap_color_depth(dest), dest->w, dest->h);
        blit(dest, actual, 0, 0, 0, 0, dest->w, dest->h);
        set_clip(actual, clip);
        d.draw(actual, layer, x, y);
        EXPECT_EQ(first_difference(expected, actual), "") << d.name << ": " << what;
        destroy_bitmap(actual);
    }
    destroy_bitmap(expected);
}

struct Case {
    const char* name;
    int layer_w, layer_h;
    int mask_percent;
    int x, y;
    Clip clip;
};

TEST(LayerDraw, RandomLayersAtEveryPlaceAndClipping) {
    const Case cases[] = {
        {"no mask colour at all", 640, 352, 0, 0, 64, WHOLE},
        {"a tenth mask colour", 640, 352, 10, 0, 64, WHOLE},
        {"half mask colour", 640, 352, 50, 0, 64, WHOLE},
        {"nine tenths mask colour", 640, 352, 90, 0, 64, WHOLE},
        {"only mask colour", 640, 352, 100, 0, 64, WHOLE},
        {"shadow at (8, 72), clipped at the right", 640, 352, 50, 8, 72, WHOLE},
        {"shadow at (8, 72), clipped at the right and bottom of the field", 640, 352, 50, 8, 72,
         {0, 64, 639, 415}},
        {"barrier strip at x 622", 16, 352, 20, 622, 64, WHOLE},
        {"barrier strip at x 623", 16, 352, 20, 623, 64, WHOLE},
        {"barrier strip at x 624", 16, 352, 20, 624, 64, WHOLE},
        {"wall strip at the top", 640, 32, 5, 0, 32, WHOLE},
        {"wall strip at the bottom", 640, 32, 5, 0, 416, WHOLE},
        {"clipped on the left", 100, 50, 30, -37, 10, WHOLE},
        {"clipped at the top", 100, 50, 30, 10, -21, WHOLE},
        {"clipped on the right", 100, 50, 30, 575, 10, WHOLE},
        {"clipped at the bottom", 100, 50, 30, 10, 461, WHOLE},
        {"clipped on every side", 700, 500, 30, -13, -7, WHOLE},
        {"inside a clipping rectangle, clipped on every side", 300, 300, 30, 5, 9, {13, 17, 201, 150}},
        {"a one-pixel clipping rectangle", 300, 300, 30, 5, 9, {100, 100, 100, 100}},
        {"wholly left of the destination", 16, 352, 0, -16, 64, WHOLE},
        {"wholly right of the destination", 16, 352, 0, 640, 64, WHOLE},
        {"wholly above the destination", 640, 352, 0, 0, -352, WHOLE},
        {"wholly below the destination", 640, 352, 0, 0, 480, WHOLE},
        {"outside the clipping rectangle", 40, 40, 0, 100, 100, {200, 200, 300, 300}},
    };
    std::mt19937 rng(18);
    BITMAP* frame = create_bitmap_ex(32, 640, 480);
    for (const Case& c : cases) {
        BITMAP* layer = create_bitmap_ex(32, c.layer_w, c.layer_h);
        fill_random(layer, c.mask_percent, rng);
        fill_random(frame, 0, rng);
        expect_same_as_draw_sprite(frame, layer, c.x, c.y, c.clip, c.name);
        destroy_bitmap(layer);
    }
    destroy_bitmap(frame);
}

// Every width from 1 to 19 at every start within a 16-byte line: the whole groups of 8 and 4
// and the pixels left over.
TEST(LayerDraw, NarrowLayersAtEveryAlignment) {
    std::mt19937 rng(5);
    BITMAP* frame = create_bitmap_ex(32, 64, 8);
    for (int w = 1; w < 20; w++)
        for (int x = 0; x < 4; x++) {
            BITMAP* layer = create_bitmap_ex(32, w, 3);
            fill_random(layer, 40, rng);
            fill_random(frame, 0, rng);
            expect_same_as_draw_sprite(frame, layer, x, 2, WHOLE,
                                       "width " + std::to_string(w) + " at x " + std::to_string(x));
            destroy_bitmap(layer);
        }
    destroy_bitmap(frame);
}

// Sub-bitmaps are drawn through their own line pointers; a layer that shares pixels with the
// destination, and bitmaps of another depth, go to draw_sprite.
TEST(LayerDraw, SubBitmapsSharedPixelsAndOtherDepths) {
    std::mt19937 rng(11);
    BITMAP* parent = create_bitmap_ex(32, 320, 200);
    BITMAP* sheet = create_bitmap_ex(32, 200, 100);
    fill_random(parent, 0, rng);
    fill_random(sheet, 50, rng);
    BITMAP* part_of_sheet = create_sub_bitmap(sheet, 37, 11, 90, 60);
    expect_same_as_draw_sprite(parent, part_of_sheet, 300, 170, WHOLE, "a sub-bitmap layer");

    for (const NamedDraw& d : DRAWS) {
        BITMAP* expected = create_bitmap_ex(32, 320, 200);
        blit(parent, expected, 0, 0, 0, 0, 320, 200);
        BITMAP* actual = create_bitmap_ex(32, 320, 200);
        blit(parent, actual, 0, 0, 0, 0, 320, 200);
        BITMAP* expected_window = create_sub_bitmap(expected, 21, 13, 250, 150);
        BITMAP* actual_window = create_sub_bitmap(actual, 21, 13, 250, 150);
        draw_sprite(expected_window, part_of_sheet, 200, -20);
        d.draw(actual_window, part_of_sheet, 200, -20);
        EXPECT_EQ(first_difference(expected, actual), "") << d.name << ": a sub-bitmap destination";

        // The layer is the destination's own top-left corner, drawn over itself further on.
        BITMAP* own_corner = create_sub_bitmap(actual, 0, 0, 100, 80);
        BITMAP* expected_corner = create_sub_bitmap(expected, 0, 0, 100, 80);
        draw_sprite(expected, expected_corner, 30, 20);
        d.draw(actual, own_corner, 30, 20);
        EXPECT_EQ(first_difference(expected, actual), "") << d.name << ": a layer inside the destination";
        for (BITMAP* b : {own_corner, expected_corner, expected_window, actual_window, expected, actual})
            destroy_bitmap(b);
    }
    destroy_bitmap(part_of_sheet);
    destroy_bitmap(sheet);

    BITMAP* frame16 = create_bitmap_ex(16, 100, 100);
    BITMAP* layer16 = create_bitmap_ex(16, 30, 30);
    clear_to_color(frame16, makecol16(10, 200, 30));
    clear_to_color(layer16, bitmap_mask_color(layer16));
    rectfill(layer16, 5, 5, 20, 12, makecol16(250, 20, 90));
    expect_same_as_draw_sprite(frame16, layer16, 80, -3, WHOLE, "16-bit bitmaps");
    destroy_bitmap(layer16);
    destroy_bitmap(frame16);
    destroy_bitmap(parent);
}

// The game's own pictures and stages: every stage's layers, drawn where the field puts them.
class RealLayerDraw : public RealDataTest {};

TEST_F(RealLayerDraw, EveryStageLayerAtItsPlace) {
    set_up_run(RUN_NEW_GAME);  // the shipped stages with their wall tiles, barriers standing
    std::mt19937 rng(32);
    for (int s = 0; s < STAGE_COUNT; s++) {
        current_stage = s;
        build_stage_scenery();
        fill_random(back_buffer, 0, rng);
        const struct {
            const char* name;
            BITMAP* layer;
            int x, y;
        } places[] = {
            {"backdrop", backdrop_layer, 0, 64},     {"shadows", shadow_layer, 8, 72},
            {"bricks", brick_layer, 0, 64},          {"barrier", barrier_strip, 624, 64},
            {"spark at 622", barrier_strip, 622, 64}, {"spark at 623", barrier_strip, 623, 64},
            {"top wall", top_wall, 0, 32},           {"bottom wall", bottom_wall, 0, 416},
        };
        for (const auto& p : places)
            expect_same_as_draw_sprite(back_buffer, p.layer, p.x, p.y, WHOLE,
                                       "stage " + std::to_string(s + 1) + " " + p.name);
    }
}

TEST_F(RealLayerDraw, TitlePictureAtItsPlace) {
    std::mt19937 rng(4);
    fill_random(back_buffer, 0, rng);
    expect_same_as_draw_sprite(back_buffer, res_bitmap(OBJ_TITLE), 200, 100, WHOLE, "title picture");
}

}  // namespace
