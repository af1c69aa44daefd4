// Keeping and watching the games of the top ten. A kept replay is shown only while its score
// still matches the table's entry, so a table changed by other means never shows a wrong game.
#include "replay/top_ten_replays.h"

#include <allegro.h>

#include <cstdio>

#include "base/file_places.h"
#include "base/state.h"
#include "base/user_folders.h"
#include "display/input.h"
#include "display/release_wait.h"
#include "replay/recorder.h"
#include "replay/replay_places.h"
#include "replay/replay_store.h"
#include "replay/watch.h"
#include "stages/chosen_set.h"

namespace {

bool place_path(int place, char* path) { return replay_path(chosen_stage_set(), place, path, FILE_PATH_BYTES); }

// The key of each place: 1 to 9, then 0 for the tenth.
int place_key(int place) { return place < SCORE_ENTRIES - 1 ? KEY_1 + place : KEY_0; }

int pressed_place() {
    for (int place = 0; place < SCORE_ENTRIES; place++)
        if (input_key_down(place_key(place))) return place;
    return -1;
}

}  // namespace

void keep_top_ten_replay(int place) {
    const Replay* game = take_finished_recording();
    if (!game || place < 0 || place >= SCORE_ENTRIES) return;
    char from[FILE_PATH_BYTES];
    char to[FILE_PATH_BYTES];
    for (int k = SCORE_ENTRIES - 1; k > place; k--) {
        if (!place_path(k - 1, from) || !place_path(k, to)) return;
        if (std::rename(from, to) != 0) std::remove(to);  // no replay above: none here either
    }
    if (place_path(place, to)) save_replay(to, *game);
}

void watch_top_ten_replay_on_key() {
    const int place = pressed_place();
    if (place < 0) return;
    wait_until_key_up(place_key(place));
    char path[FILE_PATH_BYTES];
    Replay replay;
    if (place_path(place, path) && load_replay(path, replay) == REPLAY_OK &&
        replay.result.score == score_table[place].score)
        watch_replay(replay);
    input_forget_typed_keys();
}
