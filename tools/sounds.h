// The game's eleven sounds, synthesised: 16-bit mono at SOUND_RATE.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/catalogue.h"

namespace quelb_tools {

constexpr int SOUND_RATE = 22050;
constexpr int SOUND_COUNT = 11;

struct Sound {
    int object;  // its index in the resource file, OBJ_SND_PADDLE..OBJ_SND_BARRIER_HIT
    std::vector<int16_t> samples;
};

// In catalogue order: paddle, wall, bomb, brick, armoured, solid, broad, laser fire,
// laser, barrier gone, barrier hit.
std::vector<Sound> make_sounds();

// A 16-bit mono WAV file, for listening to a sound outside the game.
void save_wav(const std::vector<int16_t>& samples, int rate, const std::string& path);

}  // namespace quelb_tools
