// The game's pictures, drawn by code in one style: bevelled blocks on dark, cool scenery.
#pragma once

#include "base/catalogue.h"
#include "canvas.h"

namespace quelb_tools {

constexpr int TILE = 32;
constexpr int PADDLE_MODES = 4;
constexpr int CAPSULE_KINDS = 7;
// Picture sizes and counts come from the game's catalogue (BALL_SIZE and BLAST_SIZE too).
constexpr int BRICK_W = 16;
constexpr int BRICK_H = RESOURCE_CATALOGUE[OBJ_BRICK_SHEET].h;
constexpr int BRICK_IMAGES = RESOURCE_CATALOGUE[OBJ_BRICK_SHEET].w / BRICK_W;  // brick types 1..15
constexpr int BACKDROP_THEMES = RESOURCE_CATALOGUE[OBJ_BACKDROP_TILES].h / TILE;
constexpr int WALL_VARIANTS = RESOURCE_CATALOGUE[OBJ_WALL_TILES].w / TILE;
constexpr int BLAST_FRAMES = OBJ_BLAST_LAST - OBJ_BLAST_FIRST + 1;
constexpr int PADDLE_W = RESOURCE_CATALOGUE[OBJ_PADDLE_FIRST].w;
constexpr int PADDLE_H = NORMAL_PADDLE_HEIGHT;
constexpr int BROAD_PADDLE_H = BROAD_PADDLE_HEIGHT;
constexpr int LASER_SHOT_W = RESOURCE_CATALOGUE[OBJ_LASER_SHOT].w;
constexpr int LASER_SHOT_H = RESOURCE_CATALOGUE[OBJ_LASER_SHOT].h;
constexpr int LIFE_ICON_W = RESOURCE_CATALOGUE[OBJ_LIFE_ICON].w;
constexpr int LIFE_ICON_H = RESOURCE_CATALOGUE[OBJ_LIFE_ICON].h;
constexpr int TITLE_W = RESOURCE_CATALOGUE[OBJ_TITLE].w;
constexpr int TITLE_H = RESOURCE_CATALOGUE[OBJ_TITLE].h;

Canvas make_ball(bool double_score);
Canvas make_brick_sheet();              // BRICK_IMAGES images side by side
Canvas make_backdrop_tiles();           // 64 x 128: per theme row, fill tile then top tile
Canvas make_wall_tiles();               // 96 x 64: upper tiles in row 0, lower tiles in row 1
Canvas make_barrier_segment();          // 16 x 32, stacks seamlessly
Canvas make_paddle(int mode);           // 0 normal, 1 broad, 2 glue, 3 laser
Canvas make_capsule(int kind, int phase);
Canvas make_blast(int frame);           // 0 first (smallest) .. 7 last (faded)
Canvas make_laser_shot();
Canvas make_life_icon();
Canvas make_title();
Canvas make_spare();                    // filler for the indices the game never reads

}  // namespace quelb_tools
