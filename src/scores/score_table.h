// The ten best scores and the file qscores.zob.
#pragma once

void load_score_table();
int insert_score();
// Saves the table, merged under a lock with what another game saved meanwhile: entries this
// run added go into the table on disk. The merged table becomes the table shown. A failure
// is reported (see save_failure.h); false then.
bool save_score_table();
// For watching and verifying replays: the table is read as usual but never written.
void keep_score_file_as_it_is();
