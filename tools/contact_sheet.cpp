// Renders all 32 stages with the real resource and level files into one picture for
// designers, plus a mock play frame and title frame at full size.
#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalogue.h"
#include "datafile.h"
#include "stage_source.h"
#include "stages/levels.h"

namespace {

using namespace quelb_tools;

constexpr int BALL = INDEX_BALL, BACKDROP = INDEX_BACKDROP_TILES, WALLS = INDEX_WALL_TILES,
              BRICKS = INDEX_BRICK_SHEET, BARRIER = INDEX_BARRIER_SEGMENT, FONT_OBJ = INDEX_FONT,
              PADDLE = INDEX_FIRST_PADDLE, CAPSULE = INDEX_FIRST_CAPSULE, BLAST = INDEX_FIRST_BLAST,
              LASER_SHOT = INDEX_LASER_SHOT, LIFE_ICON = INDEX_LIFE_ICON, TITLE = INDEX_TITLE;
constexpr int FRAME_W = 640, FRAME_H = 480, FIELD_Y = 64;
constexpr int MASK = 0xFF00FF;
constexpr int THUMB_COLUMNS = 4;
constexpr int LABEL_H = 14;

struct Data {
    DATAFILE* file;
    std::vector<std::vector<int>> grids;  // per stage, col * 11 + row
    std::vector<std::string> titles;

    BITMAP* bmp(int i) const { return static_cast<BITMAP*>(file[i].dat); }
    FONT* font() const { return static_cast<FONT*>(file[FONT_OBJ].dat); }
};

StageSet stage_set;  // the names come from the text form, the grids from the level file

std::vector<std::vector<int>> read_levels(const std::string& path) {
    std::string bytes = quelb_tools::read_text_file(path);
    if (bytes.size() < static_cast<size_t>(LEVEL_FILE_BYTES)) throw std::runtime_error(path + " is too short");
    unpack_levels(reinterpret_cast<const unsigned char*>(bytes.data()), stage_set);
    std::vector<std::vector<int>> grids(STAGE_COUNT);
    for (int s = 0; s < STAGE_COUNT; s++) grids[s].assign(stage_set.stages[s].grid, stage_set.stages[s].grid + GRID_CELLS);
    return grids;
}

// The field, walls and barrier of one stage as the game composes them.
void draw_stage(const Data& d, BITMAP* out, int stage) {
    clear_to_color(out, 1);
    int q = stage & 3;
    for (int x = 0; x < FRAME_W; x += 32)
        for (int y = 0; y < 352; y += 32)
            blit(d.bmp(BACKDROP), out, y == 0 ? 32 : 0, 32 * q, x, FIELD_Y + y, 32, 32);
    BITMAP* shadow = create_bitmap(FRAME_W, 352);
    BITMAP* bricks = create_bitmap(FRAME_W, 352);
    clear_to_color(shadow, MASK);
    clear_to_color(bricks, MASK);
    for (int c = 0; c < GRID_COLS; c++)
        for (int r = 0; r < GRID_ROWS; r++) {
            int t = d.grids[stage][c * GRID_ROWS + r];
            if (t <= 0) continue;
            blit(d.bmp(BRICKS), bricks, 16 * (t - 1), 0, 16 * c, 32 * r, 16, 32);
            rectfill(shadow, 16 * c, 32 * r, 16 * c + 15, 32 * r + 31, 0);
        }
    draw_sprite(out, shadow, 8, FIELD_Y + 8);
    draw_sprite(out, bricks, 0, FIELD_Y);
    for (int y = 0; y < 352; y += 32) blit(d.bmp(BARRIER), out, 0, 0, 624, FIELD_Y + y, 16, 32);
    for (int j = 0; j < 20; j++) {
        int w = (j * 7 + stage) % 3;  // the game picks these at random
        blit(d.bmp(WALLS), out, 32 * w, 0, 32 * j, 32, 32, 32);
        blit(d.bmp(WALLS), out, 32 * ((w + j) % 3), 32, 32 * j, 416, 32, 32);
    }
    destroy_bitmap(shadow);
    destroy_bitmap(bricks);
}

// Averages 2 x 2 pixels into one.
void halve(BITMAP* from, BITMAP* to, int x0, int y0) {
    for (int y = 0; y < from->h / 2; y++)
        for (int x = 0; x < from->w / 2; x++) {
            int r = 0, g = 0, b = 0;
            for (int k = 0; k < 4; k++) {
                int p = getpixel(from, 2 * x + (k & 1), 2 * y + (k >> 1));
                r += getr32(p);
                g += getg32(p);
                b += getb32(p);
            }
            putpixel(to, x0 + x, y0 + y, makecol32(r / 4, g / 4, b / 4));
        }
}

void play_frame(const Data& d, BITMAP* out, int stage) {
    draw_stage(d, out, stage);
    textprintf_ex(out, d.font(), 16, 8, 0xFFFFFF, 1, "SCORE %lu", 12340ul);
    for (int i = 0; i < 3; i++) draw_sprite(out, d.bmp(LIFE_ICON), 16 + 5 * i, 18);
    textout_ex(out, d.font(), "x2", 128, 8, 0xFFE500, 1);
    rectfill(out, 146, 8, 146 + 12, 15, 0xCDB200);
    textprintf_right_ex(out, d.font(), 256, 17, 0x00E100, 1, "%s", "LASER");
    rectfill(out, 258, 17, 258 + 90, 24, 0x00E100);
    textout_ex(out, d.font(), "PUSH", 16, 450, 0xE0E0E0, 1);
    textprintf_ex(out, d.font(), 300, 450, 0xFFFFFF, 1, "STAGE %d", stage + 1);
    rectfill(out, 52, 450, 52 + 60, 458, 0xFF0000);
    draw_sprite(out, d.bmp(PADDLE + 3), 8, 200);
    draw_sprite(out, d.bmp(LASER_SHOT), 78, 214);
    draw_sprite(out, d.bmp(BALL), 16, 208);
    draw_sprite(out, d.bmp(BALL + 1), 300, 330);
    draw_sprite(out, d.bmp(BALL), 180, 120);
    for (int k = 0; k < 7; k++) draw_sprite(out, d.bmp(CAPSULE + 2 * k), 96 + 16 * k, 352);
    draw_sprite(out, d.bmp(BLAST + 3), 16 * 33 - 24, 32 * 10 - 16);
}

void title_frame(const Data& d, BITMAP* out) {
    clear_to_color(out, 1);
    textprintf_centre_ex(out, d.font(), 320, 400, 0xFFFFFF, 1, "Click to start");
    const char* names[10] = {"Ada", "Brick Master", "Chip", "Dot", "Eve", "Flo", "Gus", "Hal", "Ivy", "Jo"};
    for (int r = 0; r < 10; r++) {
        int y = 222 + 12 * r;
        textprintf_right_ex(out, d.font(), 248, y, 0xFF0000, 1, "%i.", r + 1);
        textprintf_ex(out, d.font(), 330, y, 0x00E100, -1, "%s", names[r]);
        textprintf_right_ex(out, d.font(), 328, y + 1, 0xFF0000, -1, "%u", 50000u - 4500u * r);
        textprintf_right_ex(out, d.font(), 328, y, 0xFFFFFF, -1, "%u", 50000u - 4500u * r);
        hline(out, 246, y + 8, 326, 0x00001F);
    }
    textout_ex(out, d.font(), "** TOP TEN **", 282, 202, 0xFF0000, -1);
    draw_sprite(out, d.bmp(TITLE), 200, 100);
    textout_ex(out, d.font(), "1.17", 442, 140, 0x686868, -1);
}

void save(BITMAP* b, const std::string& path) {
    if (save_bitmap(path.c_str(), b, nullptr) != 0) throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s GAME_DIR STAGES.txt SHEET.bmp SCREENS.bmp\n", argv[0]);
        return 2;
    }
    try {
        if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) throw std::runtime_error("cannot start Allegro");
        set_color_depth(32);
        set_color_conversion(COLORCONV_NONE);
        // The pixel layout of a 32-bit X11 display, so that 0xRRGGBB constants mean what
        // they mean in the game.
        _rgb_r_shift_32 = 16;
        _rgb_g_shift_32 = 8;
        _rgb_b_shift_32 = 0;
        std::string dir = argv[1];
        Data d{load_datafile((dir + "/quelbstuff.dat").c_str()), read_levels(dir + "/qlev.bof"), {}};
        if (!d.file) throw std::runtime_error("cannot load " + dir + "/quelbstuff.dat");
        static StageSet named;
        quelb_tools::read_stage_source(argv[2], named);
        for (const StageLayout& s : named.stages) d.titles.push_back(s.name);

        BITMAP* frame = create_bitmap(FRAME_W, FRAME_H);
        int rows = STAGE_COUNT / THUMB_COLUMNS;
        int tw = FRAME_W / 2, th = FRAME_H / 2 + LABEL_H;
        BITMAP* sheet = create_bitmap(tw * THUMB_COLUMNS, th * rows);
        clear_to_color(sheet, 0x202028);
        for (int s = 0; s < STAGE_COUNT; s++) {
            draw_stage(d, frame, s);
            int x = (s % THUMB_COLUMNS) * tw, y = (s / THUMB_COLUMNS) * th;
            halve(frame, sheet, x, y + LABEL_H);
            textprintf_ex(sheet, d.font(), x + 4, y + 3, 0xFFFFFF, -1, "%d  %s", s + 1, d.titles[s].c_str());
        }
        save(sheet, argv[3]);

        // The title frame, then a play frame on each of the four backdrops.
        constexpr int GAP = 8;
        BITMAP* screens = create_bitmap(FRAME_W * 2 + GAP, FRAME_H * 3 + 2 * GAP);
        clear_to_color(screens, 0x404040);
        title_frame(d, frame);
        blit(frame, screens, 0, 0, 0, 0, FRAME_W, FRAME_H);
        const int shown[5] = {0, 1, 2, 3, 31};
        for (int i = 0; i < 5; i++) {
            play_frame(d, frame, shown[i]);
            int slot = i + 1;
            blit(frame, screens, 0, 0, (slot % 2) * (FRAME_W + GAP), (slot / 2) * (FRAME_H + GAP), FRAME_W, FRAME_H);
        }
        save(screens, argv[4]);
        destroy_bitmap(frame);
        destroy_bitmap(sheet);
        destroy_bitmap(screens);
        unload_datafile(d.file);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "contact_sheet: %s\n", e.what());
        return 1;
    }
    return 0;
}
