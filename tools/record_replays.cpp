// Records the golden games of tests/replays: the scripted player plays each game headless,
// through the replay's own input, and the game is saved as a replay with what it reached.
// Usage: record_replays OUT_DIR   (run in the folder holding quelbstuff.dat and qlev.bof)
#include <cstdio>
#include <cstring>
#include <string>

#include "base/state.h"
#include "base/ticks.h"
#include "base/version.h"
#include "display/input.h"
#include "replay/playback.h"
#include "replay/replay_store.h"
#include "replay/state_hash.h"
#include "scripted_player.h"
#include "shell/startup.h"

namespace {

// One golden game: the game's seed, the player's seed and how sure its hand is, and a bound
// on its length (a game that reaches it ends there, as a quit game does), and the assists it
// is played with.
struct GoldenGame {
    const char* name;
    uint32_t game_seed;
    unsigned long player_seed;
    double miss_chance;
    uint32_t most_frames;
    Assists assists;
};

constexpr uint32_t MINUTE = 60 * TICKS_PER_SECOND;  // frames

constexpr GoldenGame GOLDEN_GAMES[] = {
    {"sharp", 1301, 17, 0.01, 12 * MINUTE, NO_ASSISTS},
    {"fair", 2702, 23, 0.08, 6 * MINUTE, NO_ASSISTS},
    {"clumsy", 4403, 31, 0.6, 3 * MINUTE, NO_ASSISTS},
    {"assisted", 5507, 41, 0.4, 4 * MINUTE, {70, 3}},
};

const char* const KIND_NAMES[CAPSULE_KINDS] = {"broad", "glue", "laser", "extra ball",
                                               "triple ball", "bomb", "double score"};

// What a game went through, told from the play state before and after each frame.
struct Coverage {
    int advances = 0, retreats = 0, lives_lost = 0, completions = 0, highest_stage = 0;
    int collected[CAPSULE_KINDS] = {};

    void note(uint16_t stage_before, int8_t lives_before, const Capsule* capsules_before) {
        if (current_stage > stage_before) advances++;
        if (current_stage + 1 == stage_before) retreats++;
        if (stage_before == STAGE_COUNT - 1 && current_stage == 0) completions++;
        if (lives < lives_before) lives_lost++;
        if (current_stage > highest_stage) highest_stage = current_stage;
        if (current_stage != stage_before) return;  // capsules left behind are not collected
        for (int c = 0; c < CAPSULE_SLOTS; c++) {
            const Capsule& was = capsules_before[c];
            const Capsule& now = capsules[c];
            if (was.active && (!now.active || now.x != was.x || now.y != was.y)) collected[was.kind]++;
        }
    }

    void print(const char* name, const ReplayResult& result) const {
        std::printf("%s: %u frames, score %u, stage %d (highest %d), %d advances, %d retreats, %d lives lost, "
                    "%d completions; capsules:",
                    name, result.frames, result.score, result.stage + 1, highest_stage + 1, advances,
                    retreats, lives_lost, completions);
        for (int k = 0; k < CAPSULE_KINDS; k++) std::printf(" %s %d;", KIND_NAMES[k], collected[k]);
        std::printf("\n");
    }
};

Replay record(const GoldenGame& game) {
    Replay replay{};
    std::strncpy(replay.game_version, QUELB_VERSION, REPLAY_VERSION_BYTES - 1);
    replay.seed = game.game_seed;
    replay.assists = game.assists;
    start_game_as(replay);
    replay.level_hash = level_set_hash();
    input_source = INPUT_PLAYBACK;

    quelb_tools::ScriptedPlayer player(game.player_seed);
    player.set_miss_chance(game.miss_chance);
    Coverage seen;
    bool returned = false;
    for (uint32_t frame = 0; frame < game.most_frames && lives >= 0; frame++) {
        const quelb_tools::Hand hand = player.act(returned);
        replay.frames.push_back({hand.mouse_y, hand.button, hand.flick_x, 0});
        const quelb_tools::BallSpeeds speeds = quelb_tools::ball_speeds();
        const uint16_t stage_before = current_stage;
        const int8_t lives_before = lives;
        Capsule capsules_before[CAPSULE_SLOTS];
        std::memcpy(capsules_before, capsules, sizeof capsules);
        play_back_frame(replay, frame, false);
        returned = quelb_tools::paddle_returned_since(speeds);
        seen.note(stage_before, lives_before, capsules_before);
    }
    stop_playback();
    replay.result = reached_result(static_cast<uint32_t>(replay.frames.size()));
    seen.print(game.name, replay.result);
    return replay;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: record_replays OUT_DIR\n");
        return 2;
    }
    char message[256];
    if (!start_up_headless(message, sizeof message)) {
        std::fprintf(stderr, "record_replays: %s\n", message);
        return 1;
    }
    for (const GoldenGame& game : GOLDEN_GAMES) {
        const std::string path = std::string(argv[1]) + "/" + game.name + ".qrp";
        if (!save_replay(path.c_str(), record(game))) {
            std::fprintf(stderr, "record_replays: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
