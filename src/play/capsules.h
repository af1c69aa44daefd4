// Power-up capsules: spawning, collecting, and what each kind does.
#pragma once

void spawn_capsule(int col, int row, int kind);
void clear_capsules();
void reset_capsule_slots();  // frees every slot and gives it the ordinary blink
void update_capsules();
