// The ten best scores and the file qscores.zob.
#pragma once

#include <cstddef>
#include <cstdint>

void load_score_table();
// The row of the table a game's `points` would take, 0..9; -1 when they make no row.
int score_place(uint32_t points);
// The running score into the table at its place, under the placeholder name; the place or -1.
int insert_score();
// Saves the table, merged under a lock with what another game saved meanwhile: entries this
// run added go into the table on disk. The merged table becomes the table shown. A failure
// is reported (see save_failure.h); false then.
bool save_score_table();
// For watching and verifying replays: the table is read as usual but never written.
void keep_score_file_as_it_is();

// The best score a score file holds (its first entry); the default table's best when the file
// is missing or too short to hold one.
uint32_t best_score_in(const char* path);
