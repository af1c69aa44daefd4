// Renders all 32 stages with the real resource and level files into one picture for
// designers, plus the title frame and play frames at full size, all drawn by the game's own code.
#include <allegro.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/file_places.h"
#include "base/resources.h"
#include "base/state.h"
#include "game/game_loop.h"
#include "play/capsules.h"
#include "scores/title.h"
#include "shell/startup.h"
#include "stage_source.h"
#include "stages/effects.h"
#include "stages/run_setup.h"
#include "stages/scenery.h"

namespace {

constexpr int THUMB_COLUMNS = 4;
constexpr int LABEL_H = 14;
constexpr unsigned WALL_SEED = 1;  // the game draws the wall tiles at random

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

void show_stage(int stage) {
    current_stage = static_cast<uint16_t>(stage);
    build_stage_scenery();
    clear_to_color(back_buffer, BACKGROUND_COLOUR);
    draw_field();
}

// A moment of play: the laser paddle firing, three balls, a row of capsules, a blast, double
// score and the banner running; one frame of the game's own update draws it.
void play_frame(int stage) {
    set_up_run(RUN_NEW_GAME);
    score = 12340;
    lives = 3;
    double_timer = 800;
    banner_timer = 720;
    banner_text = "LASER";
    paddle_mode = PADDLE_LASER;
    mouse_y = 200;
    laser_x = 63;
    laser_y = 214;
    push_meter = 61;
    // The served ball waits on the paddle; two more fly (active, carried, held, x, y, vx, vy).
    balls[1] = Ball{1, 0, 0, 300.0f, 330.0f, 2.0f, -1.0f};
    balls[2] = Ball{1, 0, 0, 180.0f, 120.0f, -2.0f, 1.0f};
    balls_in_play = 3;
    for (int k = 0; k < CAPSULE_KINDS; k++) spawn_capsule(6 + k, 9, k);
    add_effect(33, 10, 11, EFFECT_BLAST);
    show_stage(stage);
    update_frame();
}

void title_frame() {
    const char* names[SCORE_ENTRIES] = {"Ada", "Brick Master", "Chip", "Dot", "Eve", "Flo", "Gus", "Hal", "Ivy", "Jo"};
    for (int r = 0; r < SCORE_ENTRIES; r++) {
        score_table[r].score = 50000u - 4500u * r;
        std::snprintf(score_table[r].name, NAME_BYTES, "%s", names[r]);
    }
    draw_title_frame();
}

void save(BITMAP* b, const std::string& path) {
    if (save_bitmap(path.c_str(), b, nullptr) != 0) throw std::runtime_error("cannot write " + path);
}

void start_headless(const std::string& dir) {
    // The pixel layout of a 32-bit X11 display, so that 0xRRGGBB constants mean what they
    // mean in the game.
    _rgb_r_shift_32 = 16;
    _rgb_g_shift_32 = 8;
    _rgb_b_shift_32 = 0;
    if (chdir(dir.c_str()) != 0) throw std::runtime_error("cannot enter " + dir);
    char message[3 * FILE_PATH_BYTES];
    if (!start_up_headless_from(dir.c_str(), message, sizeof message)) throw std::runtime_error(message);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s GAME_DIR STAGES.txt SHEET.bmp SCREENS.bmp\n", argv[0]);
        return 2;
    }
    try {
        static StageSet named;  // large: kept out of the stack
        quelb_tools::read_stage_source(argv[2], named);
        start_headless(argv[1]);

        srand(WALL_SEED);
        set_up_run(RUN_NEW_GAME);
        int rows = STAGE_COUNT / THUMB_COLUMNS;
        int tw = SCREEN_W_PX / 2, th = SCREEN_H_PX / 2 + LABEL_H;
        BITMAP* sheet = create_bitmap(tw * THUMB_COLUMNS, th * rows);
        clear_to_color(sheet, 0x202028);
        for (int s = 0; s < STAGE_COUNT; s++) {
            show_stage(s);
            int x = (s % THUMB_COLUMNS) * tw, y = (s / THUMB_COLUMNS) * th;
            halve(back_buffer, sheet, x, y + LABEL_H);
            textprintf_ex(sheet, font, x + 4, y + 3, 0xFFFFFF, -1, "%d  %s", s + 1, named.stages[s].name);
        }
        save(sheet, argv[3]);

        // The title frame, then a play frame on each of the four backdrops and on the last stage.
        constexpr int GAP = 8;
        BITMAP* screens = create_bitmap(SCREEN_W_PX * 2 + GAP, SCREEN_H_PX * 3 + 2 * GAP);
        clear_to_color(screens, 0x404040);
        title_frame();
        blit(back_buffer, screens, 0, 0, 0, 0, SCREEN_W_PX, SCREEN_H_PX);
        const int shown[5] = {0, 1, 2, 3, 31};
        for (int i = 0; i < 5; i++) {
            srand(WALL_SEED);
            play_frame(shown[i]);
            int slot = i + 1;
            blit(back_buffer, screens, 0, 0, (slot % 2) * (SCREEN_W_PX + GAP), (slot / 2) * (SCREEN_H_PX + GAP),
                 SCREEN_W_PX, SCREEN_H_PX);
        }
        save(screens, argv[4]);
        destroy_bitmap(sheet);
        destroy_bitmap(screens);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "contact_sheet: %s\n", e.what());
        return 1;
    }
    return 0;
}
