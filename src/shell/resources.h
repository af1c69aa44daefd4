// Indices of the objects in quelbstuff.dat; the game addresses its resources by position only.
#pragma once

#include "shell/state.h"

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

constexpr int RESOURCE_COUNT = 54;  // the file holds at least objects 0..53

// Typed views of a loaded object. start_up refuses a file whose used indices hold other kinds.
inline BITMAP* res_bitmap(int index) { return static_cast<BITMAP*>(resources[index].dat); }
inline SAMPLE* res_sample(int index) { return static_cast<SAMPLE*>(resources[index].dat); }
