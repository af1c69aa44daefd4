// What a brick does when it is struck, and what it scores.
#pragma once

#include <allegro.h>

#include <cstdint>

void hit_brick(int32_t col, int32_t row);
void play_sample_at(SAMPLE* sample, int volume, int frequency, int x);
