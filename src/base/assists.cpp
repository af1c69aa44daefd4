// The assists' values and the clock rate a speed gives.
#include "base/assists.h"

#include "base/ticks.h"

// Assists are compared by speed and extra lives together, and the speed alone scales the tick
// rate.
Assists game_assists = NO_ASSISTS;

bool any_assist(const Assists& assists) { return !same_assists(assists, NO_ASSISTS); }

bool valid_assists(const Assists& assists) {
    return assists.speed_percent >= SLOWEST_SPEED_PERCENT && assists.speed_percent <= FULL_SPEED_PERCENT &&
           assists.extra_lives <= MOST_EXTRA_LIVES;
}

bool same_assists(const Assists& a, const Assists& b) {
    return a.speed_percent == b.speed_percent && a.extra_lives == b.extra_lives;
}

int assisted_ticks_per_second(const Assists& assists) {
    // Multiplying first keeps the fraction: half of full speed gives half the ticks, where
    // dividing first would give 0.
    return TICKS_PER_SECOND * assists.speed_percent / FULL_SPEED_PERCENT;
}
