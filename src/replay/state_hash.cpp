// FNV-1a fingerprints of the level set and of the play state, field by field so that the
// padding inside the records never counts.
#include "replay/state_hash.h"

#include <cstring>

#include "shell/state.h"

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

void mix_ball(uint64_t& hash, const Ball& ball) {
    bool in_use = ball.active || ball.carried || ball.held;
    mix_value(hash, in_use);
    if (!in_use) return;
    mix_value(hash, ball.active);
    mix_value(hash, ball.carried);
    mix_value(hash, ball.held);
    mix_value(hash, ball.x);
    mix_value(hash, ball.y);
    mix_value(hash, ball.vx);
    mix_value(hash, ball.vy);
}

void mix_capsule(uint64_t& hash, const Capsule& capsule) {
    mix_value(hash, capsule.active);
    if (!capsule.active) return;
    mix_value(hash, capsule.x);
    mix_value(hash, capsule.y);
    mix_value(hash, capsule.kind);
    mix_value(hash, capsule.blink_a);
    mix_value(hash, capsule.blink_b);
    mix_value(hash, capsule.blink_counter);
}

void mix_effect(uint64_t& hash, const Effect& effect) {
    bool in_use = effect.counter >= 0;
    mix_value(hash, in_use);
    if (!in_use) return;
    mix_value(hash, effect.counter);
    mix_value(hash, effect.col);
    mix_value(hash, effect.row);
    mix_value(hash, effect.kind);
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
    mix_value(hash, score);
    mix_value(hash, lives);
    mix_value(hash, current_stage);
    mix_value(hash, balls_in_play);
    mix_value(hash, paddle_y);
    mix_value(hash, paddle_height);
    mix_value(hash, paddle_mode);
    mix_value(hash, push_meter);
    mix_value(hash, banner_timer);
    if (banner_timer > 0 && banner_text) mix(hash, banner_text, std::strlen(banner_text));
    mix_value(hash, double_timer);
    mix_value(hash, laser_x);
    mix_value(hash, laser_y);
    return hash;
}
