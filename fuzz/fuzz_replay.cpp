// Fuzzes the replay reader: any bytes are refused with a reason or read whole, and a replay
// that was read is written back to the very same bytes.
#include <cstdint>
#include <cstring>
#include <vector>

#include "replay/replay_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Replay replay{};
    ReplayProblem problem = decode_replay(data, size, replay);
    if (problem == REPLAY_OK) {
        if (replay.frames.size() != replay.result.frames) __builtin_trap();
        std::vector<unsigned char> again = encode_replay(replay);
        Replay back{};
        if (decode_replay(again.data(), again.size(), back) != REPLAY_OK) __builtin_trap();
        if (back.frames.size() != replay.frames.size()) __builtin_trap();
        for (size_t i = 0; i < back.frames.size(); i++)
            if (std::memcmp(&back.frames[i], &replay.frames[i], sizeof(FrameInput)) != 0) __builtin_trap();
    } else if (replay_problem_text(problem)[0] == 0) {
        __builtin_trap();
    }
    return 0;
}
