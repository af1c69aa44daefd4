// What a brick does when it is struck, and what it scores.
#pragma once

#include <cstdint>

void hit_brick(int32_t col, int32_t row);
