// Finding the stage sets on disk, with what the sets page shows of each.
#include "menu/set_list.h"

#include <dirent.h>
#include <unistd.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/file_places.h"
#include "base/regular_file.h"
#include "base/user_folders.h"
#include "scores/score_table.h"
#include "stages/chosen_set.h"
#include "stages/stage_set_file.h"

std::vector<ListedSet> listed_sets;
int listed_set_count;
int unreadable_set_count;

namespace {

StageSet read_set;  // kept off the stack: a set is about 15 KB

bool regular_file(const char* path) {
    struct stat info;
    return stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

// A text set whose binary form lies beside it is the same set, listed once as the binary.
bool text_of_a_binary(const char* path) {
    char binary[FILE_PATH_BYTES];
    binary_path_of(path, binary, sizeof binary);
    return std::strcmp(binary, path) != 0 && regular_file(binary);
}

bool binary_form(const char* name) {
    char binary[FILE_PATH_BYTES];
    binary_path_of(name, binary, sizeof binary);
    return std::strcmp(binary, name) == 0;
}

uint32_t best_score_of(const char* set_path) {
    char score_path[FILE_PATH_BYTES];
    if (set_path[0])
        set_score_path(set_path, score_path, sizeof score_path);
    else if (!score_file_path(score_path, sizeof score_path))
        score_path[0] = 0;
    return best_score_in(score_path);
}

// Adds the set at `path` when it reads, and false when it does not; the game's own (`place`
// SET_SHIPPED) always, as the stages it plays.
bool add_set(const char* path, const char* name, SetPlace place) {
    char file[FILE_PATH_BYTES];
    if (place == SET_SHIPPED) {
        if (!data_file_path(LEVEL_FILE_NAME, file, sizeof file)) return false;
    } else {
        std::snprintf(file, sizeof file, "%s", path);
    }
    char message[FILE_PATH_BYTES + 128];
    const bool read = regular_file(file) && read_stage_set_file(file, read_set, message, sizeof message) == SET_READ;
    if (!read && place != SET_SHIPPED) return false;
    if (!read) std::memset(&read_set, 0, sizeof read_set);  // a broken level file plays as empty stages
    listed_sets.emplace_back();
    ListedSet& listed = listed_sets.back();
    std::snprintf(listed.path, sizeof listed.path, "%s", place == SET_SHIPPED ? "" : path);
    std::snprintf(listed.name, sizeof listed.name, "%s", name);
    listed.place = place;
    listed.stages_with_bricks = stages_with_bricks(read_set);
    listed.stages_passed_over = place == SET_SHIPPED || is_game_level_file(file) ? 0 : stages_passed_over(read_set);
    listed.best_score = best_score_of(listed.path);
    std::memcpy(listed.first_grid, read_set.stages[0].grid, GRID_CELLS);
    return true;
}

bool by_path(const ListedSet& a, const ListedSet& b) { return std::strcmp(a.path, b.path) < 0; }

// Every set file in `folder` ("." for the working folder), sorted by name. A set in the
// working folder gets its full path, so it is found again when remembered.
void add_folder(const char* folder, SetPlace place) {
    DIR* dir = opendir(folder);
    if (!dir) return;
    const size_t first = listed_sets.size();
    char working[FILE_PATH_BYTES];
    const bool here = std::strcmp(folder, ".") == 0;
    if (here && !getcwd(working, sizeof working)) {
        closedir(dir);
        return;
    }
    while (const dirent* entry = readdir(dir)) {
        const char* name = entry->d_name;
        if (name[0] == '.' || !names_a_set_file(name)) continue;
        if (here && data_in_working_folder() && std::strcmp(name, LEVEL_FILE_NAME) == 0) continue;  // the game's own
        char path[FILE_PATH_BYTES];
        const int length = std::snprintf(path, sizeof path, "%s/%s", here ? working : folder, name);
        if (length < 0 || static_cast<size_t>(length) >= sizeof path) {
            unreadable_set_count++;
            continue;
        }
        if (text_of_a_binary(path)) continue;
        if (!add_set(path, name, place) && (!here || binary_form(name))) unreadable_set_count++;
    }
    closedir(dir);
    std::sort(listed_sets.begin() + static_cast<long>(first), listed_sets.end(), by_path);
}

}  // namespace

void list_stage_sets() {
    listed_sets.clear();
    unreadable_set_count = 0;
    add_set("", "Quelb: the game's own stages", SET_SHIPPED);
    char folder[FILE_PATH_BYTES];
    const bool own = sets_folder(folder, sizeof folder);
    if (own) add_folder(folder, SET_OWN_FOLDER);
    if (!own || !same_file(folder, ".")) add_folder(".", SET_WORKING);
    listed_set_count = static_cast<int>(listed_sets.size());
}
