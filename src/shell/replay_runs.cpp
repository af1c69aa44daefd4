// quelb --replay and quelb --verify: the program started for a recorded game, then the replay
// code does the rest.
#include "shell/replay_runs.h"

#include <cstdio>

#include "base/file_places.h"
#include "replay/replay_set.h"
#include "replay/replay_store.h"
#include "replay/verify.h"
#include "replay/watch.h"
#include "scores/score_table.h"
#include "shell/startup.h"

int watch_replay_file(const char* path, const CommandLine& line) {
    Replay replay;
    ReplayProblem problem = load_replay(path, replay);
    if (problem != REPLAY_OK) {
        std::fprintf(stderr, "quelb: %s: %s\n", path, replay_problem_text(problem));
        return 1;
    }
    char message[2 * FILE_PATH_BYTES];
    if (!use_replay_set(path, replay, line.stages, message, sizeof message)) {
        std::fprintf(stderr, "quelb: %s: %s\n", path, message);
        return 1;
    }
    keep_score_file_as_it_is();  // watching is no game: the table on disk is not this run's
    start_up(line);
    problem = watch_replay(replay);
    shut_down();
    if (problem != REPLAY_OK) {
        std::fprintf(stderr, "quelb: %s: %s\n", path, replay_problem_text(problem));
        return 1;
    }
    return 0;
}

int verify_replays(const char* const* files, int count, const char* stages) {
    if (count == 0) {
        std::fprintf(stderr, "quelb: --verify needs at least one replay file\n");
        return 2;
    }
    keep_score_file_as_it_is();
    char message[256];
    if (!start_up_headless(message, sizeof message)) {
        std::fprintf(stderr, "quelb: %s\n", message);
        return 2;
    }
    bool all_ok = true;
    for (int i = 0; i < count; i++) all_ok = verify_replay_file(files[i], stdout, stages) && all_ok;
    return all_ok ? 0 : 1;
}
