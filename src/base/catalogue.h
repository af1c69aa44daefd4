// The catalogue of quelbstuff.dat: every object's index, name, kind and size, read by the game's
// resource check, the resource maker, the contact sheet and the tests.
#pragma once

#include <cstdint>

#include "base/play_constants.h"

enum ResourceIndex {
    OBJ_BALL = 0,
    OBJ_BALL_DOUBLE = 1,
    // 2 is never used
    OBJ_BACKDROP_TILES = 3,
    OBJ_WALL_TILES = 4,
    OBJ_BRICK_SHEET = 5,
    OBJ_BARRIER_SEGMENT = 6,
    OBJ_PALETTE = 7,
    OBJ_FONT = 8,
    OBJ_PADDLE_FIRST = 9,   // + paddle_mode, 9..12
    OBJ_CAPSULE_FIRST = 13, // + 2 * kind + blink phase, 13..26
    // 27 to 30 are never used
    OBJ_BLAST_FIRST = 31,   // eight blast frames, 31..38
    OBJ_BLAST_LAST = 38,
    OBJ_LASER_SHOT = 39,
    OBJ_LIFE_ICON = 40,
    // 41 is never used
    OBJ_SND_PADDLE = 42,
    OBJ_SND_WALL = 43,
    OBJ_SND_BOMB = 44,
    OBJ_SND_BRICK = 45,
    OBJ_SND_ARMOURED = 46,
    OBJ_SND_SOLID = 47,
    OBJ_SND_BROAD = 48,
    OBJ_SND_LASER_FIRE = 49,
    OBJ_SND_LASER = 50,
    OBJ_SND_BARRIER_GONE = 51,
    OBJ_SND_BARRIER_HIT = 52,
    OBJ_TITLE = 53,
};

// The title picture's way to the menu and the help page, quiet at its foot under "Click to
// start": drawn into the picture by the resource maker, answered by the title when clicked.
constexpr char TITLE_HINT[] = "M/right click: menu   F1: help";
constexpr int TITLE_HINT_MENU_CHARS = 19;  // "M/right click: menu"
constexpr int TITLE_HINT_HELP_FIRST = 22;  // where "F1: help" starts
constexpr int TITLE_HINT_Y = 332;          // its line in the picture: screen y 432
constexpr int TITLE_HINT_CENTRE_X = 120;   // in the picture: the screen's middle

constexpr int RESOURCE_COUNT = 54;  // the file holds at least objects 0..53

// An object's kind as the datafile stores it: four letters, the first in the top byte.
constexpr uint32_t datafile_kind(char a, char b, char c, char d) {
    return static_cast<uint32_t>(static_cast<unsigned char>(a)) << 24 |
           static_cast<uint32_t>(static_cast<unsigned char>(b)) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(c)) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(d));
}
constexpr uint32_t KIND_BITMAP = datafile_kind('B', 'M', 'P', ' ');
constexpr uint32_t KIND_SAMPLE = datafile_kind('S', 'A', 'M', 'P');
constexpr uint32_t KIND_PALETTE = datafile_kind('P', 'A', 'L', ' ');
constexpr uint32_t KIND_FONT = datafile_kind('F', 'O', 'N', 'T');

enum ObjectUse {
    USE_SPRITE,  // drawn with draw_sprite: mask colour shows through
    USE_SHEET,   // only copied with blit, so never masked and of any depth
    USE_DATA,    // the palette, the font, the sounds
    USE_SPARE,   // never read by the game; a small filler keeps the others in place
};

struct CatalogueEntry {
    const char* name;  // the object's name in the file, after its three-digit index
    uint32_t kind;     // KIND_BITMAP, KIND_SAMPLE, KIND_PALETTE or KIND_FONT
    int w, h;          // pictures only: size in pixels
    ObjectUse use;
};

constexpr CatalogueEntry SPARE_ENTRY = {"SPARE", KIND_BITMAP, 16, 16, USE_SPARE};
constexpr int CAPSULE_W = 16, CAPSULE_H = 32;  // one grid cell
constexpr int BLAST_SIZE = 64;

inline constexpr CatalogueEntry RESOURCE_CATALOGUE[RESOURCE_COUNT] = {
    {"BALL", KIND_BITMAP, BALL_SIZE, BALL_SIZE, USE_SPRITE},
    {"BALL_DOUBLE", KIND_BITMAP, BALL_SIZE, BALL_SIZE, USE_SPRITE},
    SPARE_ENTRY,
    {"BACKDROP_TILES", KIND_BITMAP, 64, 128, USE_SHEET},  // per theme row: fill tile, top tile
    {"WALL_TILES", KIND_BITMAP, 96, 64, USE_SHEET},       // three upper tiles, three lower
    {"BRICK_SHEET", KIND_BITMAP, 240, 32, USE_SHEET},     // 15 images of 16 x 32, types 1..15
    {"BARRIER_SEGMENT", KIND_BITMAP, 16, 32, USE_SHEET},
    {"PALETTE", KIND_PALETTE, 0, 0, USE_DATA},
    {"FONT", KIND_FONT, 0, 0, USE_DATA},
    {"PADDLE_NORMAL", KIND_BITMAP, 8, NORMAL_PADDLE_HEIGHT, USE_SPRITE},
    {"PADDLE_BROAD", KIND_BITMAP, 8, BROAD_PADDLE_HEIGHT, USE_SPRITE},
    {"PADDLE_GLUE", KIND_BITMAP, 8, NORMAL_PADDLE_HEIGHT, USE_SPRITE},
    {"PADDLE_LASER", KIND_BITMAP, 8, NORMAL_PADDLE_HEIGHT, USE_SPRITE},
    {"CAPSULE_BROAD_A", KIND_BITMAP, CAPSULE_W, CAPSULE_H, USE_SPRITE},
    {"CAPSULE_BROAD_B", KIND_BITMAP, CAPSULE_W, CAPSULE_H, USE_SPRITE},
    {"CAPSULE_GLUE_A", KIND_BITMAP, CAPSULE_W, CAPSULE_H, USE_SPRITE},
    {"CAPSULE_GLUE_B", KIND_BITMAP, CAPSULE_W, CAPSULE_H, USE_SPRITE},
    {"CAPSULE_LASER_A", KIND_BITMAP, CAPSULE_W, CAPSULE_H, USE_SPRITE},
    {"CAPSULE_LASER_B", KIND_BITMAP, CAPSULE_W, CAPSULE_H, USE_SPRITE},
    {"CAPSULE_EXTRA_BALL_A", KIND_BITMAP, CAPSULE_W, CAPSULE_H, USE_SPRITE},
    {"CAPSULE_EXTRA_BALL_B", KIND_BITMAP, CAPSULE_W, CAPSULE_H, USE_SPRITE},
    {"CAPSULE_TRIPLE_BALL_A", KIND_BITMAP, CAPSULE_W, CAPSULE_H, USE_SPRITE},
    {"CAPSULE_TRIPLE_BALL_B", KIND_BITMAP, CAPSULE_W, CAPSULE_H, USE_SPRITE},
    {"CAPSULE_BOMB_A", KIND_BITMAP, CAPSULE_W, CAPSULE_H, USE_SPRITE},
    {"CAPSULE_BOMB_B", KIND_BITMAP, CAPSULE_W, CAPSULE_H, USE_SPRITE},
    {"CAPSULE_DOUBLE_A", KIND_BITMAP, CAPSULE_W, CAPSULE_H, USE_SPRITE},
    {"CAPSULE_DOUBLE_B", KIND_BITMAP, CAPSULE_W, CAPSULE_H, USE_SPRITE},
    SPARE_ENTRY,
    SPARE_ENTRY,
    SPARE_ENTRY,
    SPARE_ENTRY,
    {"BLAST_1", KIND_BITMAP, BLAST_SIZE, BLAST_SIZE, USE_SPRITE},
    {"BLAST_2", KIND_BITMAP, BLAST_SIZE, BLAST_SIZE, USE_SPRITE},
    {"BLAST_3", KIND_BITMAP, BLAST_SIZE, BLAST_SIZE, USE_SPRITE},
    {"BLAST_4", KIND_BITMAP, BLAST_SIZE, BLAST_SIZE, USE_SPRITE},
    {"BLAST_5", KIND_BITMAP, BLAST_SIZE, BLAST_SIZE, USE_SPRITE},
    {"BLAST_6", KIND_BITMAP, BLAST_SIZE, BLAST_SIZE, USE_SPRITE},
    {"BLAST_7", KIND_BITMAP, BLAST_SIZE, BLAST_SIZE, USE_SPRITE},
    {"BLAST_8", KIND_BITMAP, BLAST_SIZE, BLAST_SIZE, USE_SPRITE},
    {"LASER_SHOT", KIND_BITMAP, 16, 4, USE_SPRITE},
    // Icons stand 5 apart in the HUD: 4 wide leaves a one-pixel gap, so they stay countable.
    {"LIFE_ICON", KIND_BITMAP, 4, 13, USE_SPRITE},
    SPARE_ENTRY,
    {"SND_PADDLE", KIND_SAMPLE, 0, 0, USE_DATA},
    {"SND_WALL", KIND_SAMPLE, 0, 0, USE_DATA},
    {"SND_BOMB", KIND_SAMPLE, 0, 0, USE_DATA},
    {"SND_BRICK", KIND_SAMPLE, 0, 0, USE_DATA},
    {"SND_ARMOURED", KIND_SAMPLE, 0, 0, USE_DATA},
    {"SND_SOLID", KIND_SAMPLE, 0, 0, USE_DATA},
    {"SND_BROAD", KIND_SAMPLE, 0, 0, USE_DATA},
    {"SND_LASER_FIRE", KIND_SAMPLE, 0, 0, USE_DATA},
    {"SND_LASER", KIND_SAMPLE, 0, 0, USE_DATA},
    {"SND_BARRIER_GONE", KIND_SAMPLE, 0, 0, USE_DATA},
    {"SND_BARRIER_HIT", KIND_SAMPLE, 0, 0, USE_DATA},
    {"TITLE", KIND_BITMAP, 280, 344, USE_SPRITE},  // the version label lands on its plate; the menu hint at its foot
};
