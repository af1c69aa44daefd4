// The assists a game may be played with: the same frames on a slower clock, and lives beyond
// the three a game begins with. Off by default; replays and the top ten keep them.
#pragma once

#include <cstdint>

constexpr int FULL_SPEED_PERCENT = 100;
constexpr int SLOWEST_SPEED_PERCENT = 60;
constexpr int SPEED_STEP_PERCENT = 10;
constexpr int MOST_EXTRA_LIVES = 5;

struct Assists {
    uint8_t speed_percent;  // of the designed 120 frames a second, SLOWEST..FULL
    uint8_t extra_lives;    // beyond the designed start, 0..MOST_EXTRA_LIVES
};

constexpr Assists NO_ASSISTS{FULL_SPEED_PERCENT, 0};

// The assists of the game being played or watched: set before start_new_game.
extern Assists game_assists;

bool any_assist(const Assists& assists);
bool valid_assists(const Assists& assists);
bool same_assists(const Assists& a, const Assists& b);
// The frames a second the clock gives at the assists' speed.
int assisted_ticks_per_second(const Assists& assists);
