// Changing the set played: the old top ten saved, the new set and its top ten read, the
// choice kept in the settings.
#include "menu/current_set.h"

#include <cstdio>

#include "base/save_failure.h"
#include "scores/score_table.h"
#include "settings/settings.h"
#include "stages/chosen_set.h"

namespace {

void remember(const char* path) {
    std::snprintf(saved_settings.stage_set, sizeof saved_settings.stage_set, "%s", path);
    std::snprintf(run_settings.stage_set, sizeof run_settings.stage_set, "%s", path);
    save_settings();
}

}  // namespace

bool make_set_current(const char* path, char* message, size_t message_size) {
    save_score_table();
    if (path[0]) {
        if (!choose_stage_set(path, message, message_size)) {
            load_score_table();
            return false;
        }
    } else {
        choose_shipped_set();
    }
    load_score_table();
    remember(chosen_set_path);  // "" when `path` was the game's own file by another name
    return true;
}

void choose_remembered_set() {
    const char* path = run_settings.stage_set;
    if (!path[0]) return;
    char message[FILE_PATH_BYTES + 128];
    if (choose_stage_set(path, message, sizeof message)) {
        load_score_table();
        return;
    }
    char line[sizeof message + 64], notice[FILE_PATH_BYTES + 64];
    std::snprintf(line, sizeof line, "%s; playing the game's own stages", message);
    std::snprintf(notice, sizeof notice, "Playing the game's own stages; cannot play %s", path);
    report_refusal(line, notice);
}
