// FNV-1a fingerprints of the level set and of the play state, field by field so that the
// padding inside the records never counts.
#include "replay/state_hash.h"

#include <cstring>

#include "base/state.h"

namespace {

constexpr uint64_t FNV_OFFSET = 14695981039346656037ull;
constexpr uint64_t FNV_PRIME = 1099511628211ull;

void mix(uint64_t& hash, const void* data, size_t size) {
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; i++) {
        hash ^= bytes[i];
        hash *= FNV_PRIME;
    }
}

template <typename T>
void mix_value(uint64_t& hash, T value) {
    mix(hash, &value, sizeof value);
}

// Each value mixed in the order given.
template <typename... T>
void mix_values(uint64_t& hash, T... values) {
    (mix_value(hash, values), ...);
}

void mix_ball(uint64_t& hash, const Ball& ball) {
    bool in_use = ball.active || ball.carried || ball.held;
    mix_value(hash, in_use);
    if (in_use)
        mix_values(hash, ball.active, ball.carried, ball.held, ball.x, ball.y, ball.vx, ball.vy);
}

void mix_capsule(uint64_t& hash, const Capsule& capsule) {
    mix_value(hash, capsule.active);
    if (capsule.active)
        mix_values(hash, capsule.x, capsule.y, capsule.kind, capsule.blink_a, capsule.blink_b,
                   capsule.blink_counter);
}

void mix_effect(uint64_t& hash, const Effect& effect) {
    bool in_use = effect.counter >= 0;
    mix_value(hash, in_use);
    if (in_use) mix_values(hash, effect.counter, effect.col, effect.row, effect.kind);
}

}  // namespace

uint64_t level_set_hash() {
    uint64_t hash = FNV_OFFSET;
    for (const StageRecord& stage : stages) mix(hash, stage.grid, sizeof stage.grid);
    return hash;
}

uint64_t play_state_hash() {
    uint64_t hash = FNV_OFFSET;
    for (const StageRecord& stage : stages) {
        mix(hash, stage.grid, sizeof stage.grid);
        mix(hash, stage.wall_tiles, sizeof stage.wall_tiles);
        mix_value(hash, stage.barrier_hits);
    }
    // Only the current stage's count is kept up: the others are counted again when built.
    mix_value(hash, stages[current_stage].bricks_left);
    for (const Ball& ball : balls) mix_ball(hash, ball);
    for (const Capsule& capsule : capsules) mix_capsule(hash, capsule);
    for (const Effect& effect : effects) mix_effect(hash, effect);
    mix_values(hash, score, lives, current_stage, balls_in_play, paddle_y, paddle_height,
               paddle_mode, push_meter, banner_timer);
    if (banner_timer > 0 && banner_text) mix(hash, banner_text, std::strlen(banner_text));
    mix_values(hash, double_timer, laser_x, laser_y);
    return hash;
}
