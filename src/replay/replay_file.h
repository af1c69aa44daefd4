// The replay file (.qrp): what a recorded game started from, the input of every frame and
// what the game reached, under a checksum.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/assists.h"
#include "display/input.h"

constexpr uint16_t REPLAY_FORMAT = 1;           // a game on the game's own stages
constexpr uint16_t REPLAY_FORMAT_WITH_SET = 2;  // the same, and the name of the set played on
// Formats 1 and 2 of a game played with an assist, the assists after the header's fields;
// an unassisted game keeps its format, byte for byte.
constexpr uint16_t REPLAY_FORMAT_ASSISTED = 3;
constexpr uint16_t REPLAY_FORMAT_ASSISTED_WITH_SET = 4;
constexpr int REPLAY_VERSION_BYTES = 16;
constexpr int REPLAY_SET_NAME_BYTES = 256;  // up to 255 bytes and a zero byte
constexpr uint32_t MOST_REPLAY_FRAMES = 120u * 60 * 60 * 12;  // twelve hours of play
constexpr size_t MOST_REPLAY_BYTES = 64u << 20;  // a larger file is refused unread

// Where a game ended up. A replay verifies when playing it back reaches the same.
struct ReplayResult {
    uint32_t score;       // points
    uint16_t stage;       // current_stage, 0..31
    int8_t lives;         // spare lives; -1 when the game ended by losing the last
    uint32_t frames;      // frames played, the last one included
    uint64_t state_hash;  // play_state_hash after the last frame
};

struct Replay {
    char game_version[REPLAY_VERSION_BYTES];  // QUELB_VERSION of the recording game, zero padded
    uint64_t level_hash;     // level_set_hash of the stages it was played on
    char set_name[REPLAY_SET_NAME_BYTES];  // file name of the stage set; "" for the game's own
    uint32_t seed;           // given to srand just before the game was set up
    int8_t push_meter;       // as the game began: what the previous game left, 0..127
    uint16_t paddle_y;       // likewise
    Assists assists = NO_ASSISTS;
    std::vector<FrameInput> frames;  // one per frame, in order
    ReplayResult result;
};

// Why a replay cannot be played. Each has a one-line text.
enum ReplayProblem {
    REPLAY_OK = 0,
    REPLAY_UNREADABLE,    // no such file, no permission, not a regular file, too large
    REPLAY_NOT_A_REPLAY,  // the file does not begin as a replay does
    REPLAY_OTHER_FORMAT,  // written in a format version this game does not read
    REPLAY_TRUNCATED,     // shorter than its header says
    REPLAY_DAMAGED,       // checksum, lengths or frame data wrong
    REPLAY_OTHER_LEVELS,  // recorded on another level set
};

const char* replay_problem_text(ReplayProblem problem);

std::vector<unsigned char> encode_replay(const Replay& replay);
// Fills `out` only when the whole file is sound; otherwise says why not.
ReplayProblem decode_replay(const unsigned char* bytes, size_t size, Replay& out);
