// FNV-1a fingerprints of the level set and of the play state, field by field so that the
// padding inside the records never counts.
#include "replay/state_hash.h"

#include <cstring>
#include <type_traits>

#include "base/state.h"
#include "stages/stage_set.h"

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

// A record's fields, in the order its list gives them.
#define QUELB_MIX_FIELD(type, name, extent, hashing) \
    if (hashing == HASHED) mix(hash, &record.name, sizeof record.name);

void mix_record(uint64_t& hash, const Ball& record) { BALL_FIELDS(QUELB_MIX_FIELD) }
void mix_record(uint64_t& hash, const Capsule& record) { CAPSULE_FIELDS(QUELB_MIX_FIELD) }
void mix_record(uint64_t& hash, const Effect& record) { EFFECT_FIELDS(QUELB_MIX_FIELD) }
void mix_record(uint64_t& hash, const StageRecord& record) { STAGE_RECORD_FIELDS(QUELB_MIX_FIELD) }
#undef QUELB_MIX_FIELD

void mix_current_stage_fields(uint64_t& hash, const StageRecord& record) {
#define QUELB_MIX_CURRENT(type, name, extent, hashing) \
    if (hashing == CURRENT_STAGE) mix(hash, &record.name, sizeof record.name);
    STAGE_RECORD_FIELDS(QUELB_MIX_CURRENT)
#undef QUELB_MIX_CURRENT
}

// How each item of the play state is taken. Free slots count only as free: what an earlier
// game left in them plays no part.
void mix_item(uint64_t& hash, const StageRecord (&all)[STAGE_COUNT]) {
    for (const StageRecord& stage : all) mix_record(hash, stage);
    // Only the current stage's count is kept up: the others are counted again when built.
    mix_current_stage_fields(hash, all[current_stage]);
}

void mix_item(uint64_t& hash, const Ball (&all)[BALL_SLOTS]) {
    for (const Ball& ball : all) {
        bool in_use = ball.active || ball.carried || ball.held;
        mix_value(hash, in_use);
        if (in_use) mix_record(hash, ball);
    }
}

void mix_item(uint64_t& hash, const Capsule (&all)[CAPSULE_SLOTS]) {
    for (const Capsule& capsule : all) {
        if (capsule.active)
            mix_record(hash, capsule);  // `active` comes first
        else
            mix_value(hash, capsule.active);
    }
}

void mix_item(uint64_t& hash, const Effect (&all)[EFFECT_SLOTS]) {
    for (const Effect& effect : all) {
        bool in_use = effect.counter >= 0;
        mix_value(hash, in_use);
        if (in_use) mix_record(hash, effect);
    }
}

// The banner's text counts while the banner shows.
void mix_item(uint64_t& hash, const char* const& text) {
    if (banner_timer > 0 && text) mix(hash, text, std::strlen(text));
}

template <typename T>
void mix_item(uint64_t& hash, const T& value) {
    static_assert(std::is_arithmetic_v<T>, "a record array or a pointer needs a mix_item of its own");
    mix_value(hash, value);
}

template <Hashing hashing, typename T>
void mix_if_hashed(uint64_t& hash, const T& item) {
    if constexpr (hashing == HASHED) mix_item(hash, item);
}

}  // namespace

uint64_t level_set_hash() {
    uint64_t hash = FNV_OFFSET;
    for (const StageRecord& stage : stages) mix(hash, stage.grid, sizeof stage.grid);
    return hash;
}

uint64_t stage_set_hash(const StageSet& set) {
    static_assert(sizeof set.stages[0].grid == sizeof stages[0].grid, "one grid, one hash");
    uint64_t hash = FNV_OFFSET;
    for (const StageLayout& stage : set.stages) mix(hash, stage.grid, sizeof stage.grid);
    return hash;
}

uint64_t play_state_hash() {
    uint64_t hash = FNV_OFFSET;
#define QUELB_MIX_ITEM(type, name, extent, hashing, start) mix_if_hashed<hashing>(hash, name);
    PLAY_STATE(QUELB_MIX_ITEM)
#undef QUELB_MIX_ITEM
    return hash;
}
