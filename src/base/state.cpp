// Storage for the play state, made from its one list; reset_play_state puts every item back
// to its start.
#include "base/state.h"

#include <cstring>

#include "base/ticks.h"

#define QUELB_DEFINE(type, name, extent, hashing, start) type name extent = start;
PLAY_STATE(QUELB_DEFINE)
#undef QUELB_DEFINE

DATAFILE* resources;

BITMAP* back_buffer;
BITMAP* brick_layer;
BITMAP* shadow_layer;
BITMAP* backdrop_layer;
BITMAP* barrier_strip;
BITMAP* top_wall;
BITMAP* bottom_wall;

namespace {

// Each item's start, kept aside to copy back.
#define QUELB_START(type, name, extent, hashing, start) type start_##name extent = start;
PLAY_STATE(QUELB_START)
#undef QUELB_START

}  // namespace

void reset_play_state() {
#define QUELB_RESET(type, name, extent, hashing, start) std::memcpy(&name, &start_##name, sizeof name);
    PLAY_STATE(QUELB_RESET)
#undef QUELB_RESET
    tick_counter = 0;
}
