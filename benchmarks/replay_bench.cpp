// What verifying a recorded game costs: each golden game of tests/replays played back whole,
// headless, as quelb --verify plays it. "x_real_time" is game time verified per second.
#include <allegro.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "bench_start.h"
#include "base/ticks.h"
#include "replay/replay_store.h"
#include "replay/verify.h"

namespace {

// Each benchmark argument picks one of these names; its replay is loaded once, outside the timing,
// then played whole in each pass and its result compared with the recorded one. The game must be
// started before the benchmarks run.
const char* const GOLDEN_GAMES[] = {"sharp", "fair", "clumsy"};

void BM_VerifyGoldenGame(benchmark::State& state) {
    const char* name = GOLDEN_GAMES[state.range(0)];
    const std::string path = std::string(QUELB_SOURCE_DIR "/tests/replays/") + name + ".qrp";
    Replay replay;
    if (load_replay(path.c_str(), replay) != REPLAY_OK) {
        state.SkipWithError(("cannot read " + path).c_str());
        return;
    }
    bool ok = true;
    for (auto _ : state) {
        ReplayResult reached{};
        // The earlier ok stands last, so every pass still plays the whole game after a failure,
        // and one failure sticks.
        ok = play_back_whole(replay, reached) == REPLAY_OK && same_result(replay.result, reached) && ok;
    }
    if (!ok) state.SkipWithError("the replay did not verify");
    state.SetLabel(name);
    state.counters["frames"] = static_cast<double>(replay.frames.size());
    // The rate divides by the measured time: 60 s of game played 10 times in 2 s gives 300.
    state.counters["x_real_time"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * replay.frames.size() / double(TICKS_PER_SECOND),
        benchmark::Counter::kIsRate);
}
// Both ends are included, so the range must match the indices of GOLDEN_GAMES.
BENCHMARK(BM_VerifyGoldenGame)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (!start_bench_game()) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
