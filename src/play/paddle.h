// The paddle, the push meter, the laser shot and the power-up banner.
#pragma once

void update_paddle();
