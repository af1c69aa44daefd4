// "Stages: castle.bof" under the top ten while a chosen stage set is played.
#include "scores/set_label.h"

#include <allegro.h>

#include <cstring>

#include "base/state.h"
#include "stages/chosen_set.h"

namespace {

constexpr int LABEL_X = 320, LABEL_Y = 370;
constexpr int LABEL_COLOUR = 0xFFE500;
constexpr int GLYPHS_ONLY = -1;
constexpr int SHOWN_CHARS = 60;

}  // namespace

void draw_set_label() {
    if (!chosen_set_path[0]) return;
    const char* slash = std::strrchr(chosen_set_path, '/');
    textprintf_centre_ex(back_buffer, font, LABEL_X, LABEL_Y, LABEL_COLOUR, GLYPHS_ONLY, "Stages: %.*s", SHOWN_CHARS,
                         slash ? slash + 1 : chosen_set_path);
}
