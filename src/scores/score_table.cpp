// PLACEHOLDER: replaced by the real implementation.
#include "scores/score_table.h"

void load_score_table() {}
int insert_score() { return -1; }
void save_score_table() {}
