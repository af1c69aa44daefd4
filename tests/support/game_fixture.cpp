// Headless fixture: Allegro with SYSTEM_NONE and a synthetic resource file.
#include "support/game_fixture.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "base/resources.h"
#include "base/state.h"
#include "shell/startup.h"
#include "stages/bricks.h"
#include "stages/played_stages.h"

namespace {

// Stands in for the game's resource file and screen so that the rules can be tested with no window
// or built data. Once per run Allegro is installed without a system driver; then each test gets a
// fresh resource table whose bitmaps are flat colours computed from their index, and a memory
// bitmap as `screen`. The real-data fixture runs the plain setup first, then swaps the loaded data
// file in. Teardown goes the other way, and the null left in `resources` keeps the two kinds of
// table from being freed by the wrong routine.
struct Size {
    int w, h;
};

// Explicit cases win over the ranges under default, so the broad paddle is 8 x 64 while other
// paddle indices get 8 x 32. Anything unlisted is 4 x 4.
Size object_size(int index) {
    switch (index) {
        case OBJ_BALL: case OBJ_BALL_DOUBLE: return {16, 16};
        case OBJ_BACKDROP_TILES: return {64, 128};
        case OBJ_WALL_TILES: return {96, 64};
        case OBJ_BRICK_SHEET: return {240, 32};
        case OBJ_BARRIER_SEGMENT: return {16, 32};
        case OBJ_PADDLE_FIRST + PADDLE_BROAD: return {8, 64};
        case OBJ_LASER_SHOT: return {16, 4};
        case OBJ_LIFE_ICON: return {12, 12};
        case OBJ_TITLE: return {240, 96};
        default:
            if (index >= OBJ_PADDLE_FIRST && index < OBJ_CAPSULE_FIRST) return {8, 32};
            if (index >= OBJ_CAPSULE_FIRST && index < OBJ_CAPSULE_FIRST + 14) return {16, 32};
            if (index >= OBJ_BLAST_FIRST && index <= OBJ_BLAST_LAST) return {64, 64};
            return {4, 4};
    }
}

BITMAP* make_object_bitmap(int index) {
    Size size = object_size(index);
    BITMAP* bmp = create_bitmap_ex(32, size.w, size.h);
    clear_to_color(bmp, object_colour(index));
    // rectfill includes both corners, hence the + 15: image 14 fills x 224 to 239, the sheet's
    // last column.
    if (index == OBJ_BRICK_SHEET)
        for (int k = 0; k < 15; k++)
            rectfill(bmp, 16 * k, 0, 16 * k + 15, 31, brick_image_colour(k));
    if (index == OBJ_BACKDROP_TILES)
        for (int r = 0; r < 4; r++)
            for (int c = 0; c < 2; c++)
                rectfill(bmp, 32 * c, 32 * r, 32 * c + 31, 32 * r + 31, backdrop_tile_colour(c, r));
    if (index == OBJ_WALL_TILES)
        for (int r = 0; r < 2; r++)
            for (int c = 0; c < 3; c++)
                rectfill(bmp, 32 * c, 32 * r, 32 * c + 31, 32 * r + 31, wall_tile_colour(c, r));
    return bmp;
}

class AllegroEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        choose_text_format();  // as the game does
        install_allegro(SYSTEM_NONE, &errno, atexit);
        set_color_depth(32);
        set_color_conversion(COLORCONV_NONE);
    }
};

// Registered during static initialisation, before main runs the tests. GoogleTest owns the
// environment and deletes it.
const ::testing::Environment* const allegro_env =
    ::testing::AddGlobalTestEnvironment(new AllegroEnvironment);

}  // namespace

// Each step adds 4 to green and 1 to blue: index 3 gives 0x100C03.
int object_colour(int index) { return 0x100000 + index * 0x000401; }
int brick_image_colour(int image) { return 0x20A000 + image * 0x010103; }
// Column and row change different bytes, so neither hides the other: column 1, row 3 gives
// 0x3418B0.
int backdrop_tile_colour(int col, int row) { return 0x3000B0 + row * 0x000800 + col * 0x040000; }
int wall_tile_colour(int col, int row) { return 0x40C000 + col * 0x000010 + row * 0x080000; }

DATAFILE* make_test_resources() {
    // One entry more than the resources, for the DAT_END marker that closes the table.
    DATAFILE* file = static_cast<DATAFILE*>(std::calloc(RESOURCE_COUNT + 1, sizeof(DATAFILE)));
    for (int i = 0; i < RESOURCE_COUNT; i++) {
        int kind = 0;
        if (i == OBJ_PALETTE) {
            // A heap copy, because free_test_resources passes this entry to std::free.
            RGB* pal = static_cast<RGB*>(std::calloc(PAL_SIZE, sizeof(RGB)));
            std::memcpy(pal, desktop_palette, sizeof(PALETTE));
            file[i].dat = pal;
            kind = DAT_PALETTE;
        } else if (i == OBJ_FONT) {
            file[i].dat = font;  // Allegro's own 8 x 8 font
            kind = DAT_FONT;
        } else if (i >= OBJ_SND_PADDLE && i <= OBJ_SND_BARRIER_HIT) {
            file[i].dat = create_sample(8, 0, 11025, 64);
            kind = DAT_SAMPLE;
        } else {
            file[i].dat = make_object_bitmap(i);
            kind = DAT_BITMAP;
        }
        file[i].type = kind;
    }
    file[RESOURCE_COUNT].type = DAT_END;
    return file;
}

// Fonts are left alone, since that entry only borrows Allegro's global font.
void free_test_resources(DATAFILE* file) {
    if (!file) return;
    for (int i = 0; i < RESOURCE_COUNT; i++) {
        if (file[i].type == DAT_BITMAP) destroy_bitmap(static_cast<BITMAP*>(file[i].dat));
        if (file[i].type == DAT_SAMPLE) destroy_sample(static_cast<SAMPLE*>(file[i].dat));
        if (file[i].type == DAT_PALETTE) std::free(file[i].dat);
    }
    std::free(file);
}

static FONT* allegro_font;
static BITMAP* test_screen;

void GameTest::SetUp() {
    reset_play_state();
    static const StageSet no_set{};
    choose_played_stages(no_set, false);  // every stage played, as an earlier test may have changed
    fake::reset();
    srand(1);
    // Saved on the first setup only; later ones put it back before make_test_resources copies
    // `font` into the table.
    if (!allegro_font) allegro_font = font;
    font = allegro_font;
    resources = make_test_resources();
    create_play_bitmaps();
    build_barrier_strip();
    fill_points_table();
    test_screen = create_bitmap(SCREEN_W_PX, SCREEN_H_PX);
    clear_to_color(test_screen, 0);
    screen = test_screen;
}

void GameTest::TearDown() {
    screen = nullptr;
    destroy_bitmap(test_screen);
    destroy_play_bitmaps();
    free_test_resources(resources);
    resources = nullptr;
    // After a real-data test `font` still points into the unloaded data file until this line.
    font = allegro_font;
}

void RealDataTest::SetUp() {
    GameTest::SetUp();
    const std::string game_dir = QUELB_GAME_DIR;
    std::filesystem::copy_file(game_dir + "/qlev.bof", dir.path() + "/qlev.bof");
    std::filesystem::copy_file(game_dir + "/qlev.txt", dir.path() + "/qlev.txt");
    free_test_resources(resources);
    set_color_conversion(COLORCONV_8_TO_24);
    resources = load_datafile((game_dir + "/quelbstuff.dat").c_str());
    set_color_conversion(COLORCONV_NONE);
    // On failure this leaves SetUp, but TearDown still runs, which is why it checks `resources`
    // for null.
    ASSERT_NE(resources, nullptr) << "build the game data first: " << game_dir;
    set_palette(static_cast<RGB*>(resources[OBJ_PALETTE].dat));
    // The base setup built the strip from the synthetic bitmaps, so it is built again from the
    // loaded ones.
    build_barrier_strip();
    font = static_cast<FONT*>(resources[OBJ_FONT].dat);
}

void RealDataTest::TearDown() {
    if (resources) unload_datafile(resources);
    resources = nullptr;
    GameTest::TearDown();
}

// The mask drops the top byte of a 32-bit pixel. Outside the bitmap getpixel returns -1, which
// comes out here as 0xFFFFFF, the same as white.
int pixel(BITMAP* bmp, int x, int y) { return getpixel(bmp, x, y) & 0xFFFFFF; }
