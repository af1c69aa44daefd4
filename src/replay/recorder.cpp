// Every game is recorded: the seed it is given, the push meter and paddle it starts with, the
// input of each frame, and at its end what it reached. The last game is kept as the
// set's last game (see replay_places.h).
#include "replay/recorder.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "base/file_places.h"
#include "base/state.h"
#include "base/user_folders.h"
#include "base/version.h"
#include "game/game_loop.h"
#include "replay/frame_dump.h"
#include "replay/playback.h"
#include "replay/replay_places.h"
#include "replay/replay_store.h"
#include "replay/state_hash.h"
#include "settings/settings.h"
#include "stages/chosen_set.h"

namespace {

constexpr uint32_t SEED_STEP = 0x9E3779B9u;  // two games in the same second get far-apart seeds

Replay recording;
bool recording_on;
bool finished_unclaimed;
uint32_t games_started;

// A fresh seed for every game, so a recording needs no earlier game to be played back.
uint32_t next_game_seed() {
    games_started++;
    return static_cast<uint32_t>(std::time(nullptr)) ^ (games_started * SEED_STEP);
}

// Keeps the input the frame's rules have just read: the loop's frame listener while a game is
// recorded.
void record_frame() {
    if (!recording_on) return;
    if (recording.frames.size() < MOST_REPLAY_FRAMES) recording.frames.push_back(frame_input);
    dump_frame_if_asked(static_cast<uint32_t>(recording.frames.size()));
}

}  // namespace

void start_recorded_game() {
    recording = Replay{};
    std::strncpy(recording.game_version, QUELB_VERSION, REPLAY_VERSION_BYTES - 1);
    recording.seed = next_game_seed();
    // What the previous game left here reaches the first frame: the push meter launches a
    // ball held under a pressed button before the frame recomputes it.
    recording.push_meter = push_meter;
    recording.paddle_y = paddle_y;
    recording.assists = chosen_assists();
    start_game_as(recording);
    recording.level_hash = level_set_hash();
    if (chosen_stage_set()) {
        const char* slash = std::strrchr(chosen_set_path, '/');
        const char* name = slash ? slash + 1 : chosen_set_path;
        const size_t length = std::strlen(name);  // a file name: at most 255 bytes
        if (length < REPLAY_SET_NAME_BYTES) std::memcpy(recording.set_name, name, length + 1);
    }
    recording_on = true;
    finished_unclaimed = false;
    frame_listener = record_frame;
}

void finish_recording() {
    if (!recording_on) return;
    recording_on = false;
    frame_listener = nullptr;
    if (recording.frames.size() >= MOST_REPLAY_FRAMES) return;  // too long to keep
    recording.result = {score, current_stage, lives, static_cast<uint32_t>(recording.frames.size()),
                        play_state_hash()};
    finished_unclaimed = true;
    char path[FILE_PATH_BYTES];
    if (const StageSet* set = chosen_stage_set()) keep_set_with_its_replays(*set, recording.set_name);
    if (replay_path(chosen_stage_set(), LAST_GAME_REPLAY, path, sizeof path)) save_replay(path, recording);
}

bool recording_game() { return recording_on; }

const Replay* take_finished_recording() {
    if (!finished_unclaimed) return nullptr;
    finished_unclaimed = false;
    return &recording;
}
