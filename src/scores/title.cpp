// PLACEHOLDER: replaced by the real implementation.
#include "scores/title.h"

bool title_screen() { return true; }
void enter_name(int& pending_entry) { pending_entry = -1; }
void draw_top_ten(int, int) {}
