// The stage sets page: every set with its name, its stages with bricks, its best score and a
// picture of its first stage; the one chosen is played from then on.
#pragma once

#include <allegro.h>

#include <cstdint>

#include "menu/menu_page.h"

PageEnd run_sets_page();

// The picture of a stage grid as play shows it (walls, backdrop, shadows, bricks, barrier),
// made small into `picture`. Uses the play layers and back_buffer: for pages, not for play.
void draw_stage_picture(const int8_t* grid, BITMAP* picture);
