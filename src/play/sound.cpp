// The one way the game plays a sound, and its form for a sound placed at a screen x.
#include "play/sound.h"

#include "base/resources.h"
#include "settings/settings.h"

namespace {

constexpr double PAN_DIVISOR = 2.5;  // screen x 0..639 onto pan 0..255

}  // namespace

void play_sound(int object, int volume, int pan, int frequency) {
    play_sample(res_sample(object), volume * run_settings.volume / MAX_VOLUME, pan, frequency, 0);
}

void play_sample_at(int object, int volume, int frequency, int x) {
    play_sound(object, volume, static_cast<int>(x / PAN_DIVISOR), frequency);
}
