// Setting up a run of the 32 stages: at a new game, and again after the 32nd is completed.
#pragma once

// The barrier of stage s takes 10 + s / step hits: the step is 4 stages at a new game and 1
// after a completion, so a second round is harder.
enum RunStart { RUN_NEW_GAME, RUN_AFTER_COMPLETION };

// Stages loaded, their barriers and wall tiles drawn, stage 1 built, one ball served on a
// normal paddle; capsules, effects, power-ups and the laser shot cleared. Score and lives are
// the caller's.
void set_up_run(RunStart start);
