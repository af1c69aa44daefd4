// One line per replay: what was recorded, what playing it back reached, ok or MISMATCH.
#include "replay/verify.h"

#include <cinttypes>

#include "base/file_places.h"
#include "base/state.h"
#include "replay/playback.h"
#include "replay/replay_set.h"
#include "replay/replay_store.h"
#include "stages/stage_set_file.h"

namespace {

// Stages are held from 0 and printed from 1, so stage 0 reads as 1.
void print_result(FILE* out, const ReplayResult& result) {
    std::fprintf(out, "score %" PRIu32 " stage %u lives %d frames %" PRIu32 " state %016" PRIx64,
                 result.score, result.stage + 1u, result.lives, result.frames, result.state_hash);
}

}  // namespace

// Feeds the recorded frames in order until they run out or `lives` drops below 0. `reached` is
// written only when playback could start.
ReplayProblem play_back_whole(const Replay& replay, ReplayResult& reached) {
    ReplayProblem problem = start_playback(replay);
    if (problem != REPLAY_OK) return problem;
    uint32_t played = 0;
    while (played < replay.frames.size()) {
        // `played` goes up before the test for the end, so the frame that lost the last life is
        // counted. A recording of 500 frames whose game ends in the 400th reaches 400 and so does
        // not match.
        play_back_frame(replay, played++, false);  // the field is pictures only
        if (lives < 0) break;  // the game is over, whatever the recording says
    }
    stop_playback();
    reached = reached_result(played);
    return REPLAY_OK;
}

bool same_result(const ReplayResult& a, const ReplayResult& b) {
    return a.score == b.score && a.stage == b.stage && a.lives == b.lives && a.frames == b.frames &&
           a.state_hash == b.state_hash;
}

bool verify_replay_file(const char* path, FILE* out, const char* stages) {
    Replay replay;
    ReplayProblem problem = load_replay(path, replay);
    char message[2 * FILE_PATH_BYTES];
    // The stages must be chosen before playback starts. A replay that failed to load skips this
    // step and is reported with its own text further down.
    if (problem == REPLAY_OK && !use_replay_set(path, replay, stages, message, sizeof message)) {
        std::fprintf(out, "%s: %s\n", path, message);
        return false;
    }
    ReplayResult reached{};
    if (problem == REPLAY_OK) problem = play_back_whole(replay, reached);
    if (problem != REPLAY_OK) {
        std::fprintf(out, "%s: %s\n", path, replay_problem_text(problem));
        return false;
    }
    // The recorded result is compared with the replayed one on all five fields, and both are
    // printed either way.
    bool ok = same_result(replay.result, reached);
    std::fprintf(out, "%s: recorded ", path);
    print_result(out, replay.result);
    std::fprintf(out, "; reached ");
    print_result(out, reached);
    std::fprintf(out, "; %s\n", ok ? "ok" : "MISMATCH");
    return ok;
}
