// The ten best scores and the file qscores.zob.
#pragma once

void load_score_table();
int insert_score();
void save_score_table();
