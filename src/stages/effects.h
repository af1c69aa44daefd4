// Short frame-counted effects: brick flash, armoured rebuild, barrier spark, bomb blast.
#pragma once

bool add_effect(int col, int row, int counter, int kind);
void clear_effects();
void update_effects();
