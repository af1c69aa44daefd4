// The ten best scores and the file qscores.zob.
#pragma once

#include <cstddef>
#include <cstdint>

void load_score_table();
int insert_score();
void save_score_table();

// The best score a score file holds (its first entry); the default table's best when the file
// is missing or too short to hold one.
uint32_t best_score_in(const char* path);
