// What a brick does when it is struck, and what it scores.
#pragma once

#include <cstdint>

// points_table filled with what each listed type scores; done once at start-up.
void fill_points_table();

void hit_brick(int32_t col, int32_t row);
