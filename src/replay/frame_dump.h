// Pictures of chosen frames for comparing a game with its replay: QUELB_DUMP_FRAMES names the
// frame numbers ("120,600,1800"), QUELB_DUMP_DIR the folder (default: the working folder).
#pragma once

#include <cstdint>

// Saves back_buffer as frame-NNNNNN.bmp when `frame` (1 = the first of the game) is named.
void dump_frame_if_asked(uint32_t frame);
