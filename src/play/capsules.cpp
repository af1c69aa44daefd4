// PLACEHOLDER: replaced by the real implementation.
#include "play/capsules.h"

void spawn_capsule(int, int, int) {}
void clear_capsules() {}
void update_capsules() {}
void apply_powerup(int, int, int) {}
void add_ball_clone(int) {}
