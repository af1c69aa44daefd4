// The stage sets a player can choose: the game's own, those in the player's sets folder and
// those in the working folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/file_places.h"
#include "stages/played_stages.h"
#include "stages/stage_set.h"
#include "stages/stage_set_file.h"

constexpr int SET_NAME_CHARS = 40;  // the longest name a row shows

enum SetPlace {
    SET_SHIPPED = 0,     // qlev.bof, the game's own stages
    SET_OWN_FOLDER = 1,  // in $XDG_DATA_HOME/quelb/sets/
    SET_WORKING = 2,     // in the folder the game was started from
};

struct ListedSet {
    char path[FILE_PATH_BYTES];            // the set's file; "" for the game's own set
    char name[SET_NAME_CHARS + 1];        // its file name without the folder, cut to fit
    SetPlace place;
    int stages_with_bricks;               // 0..32
    int stages_passed_over;               // those play passes over: 0 for the game's own
    uint32_t best_score;                  // the first entry of the set's own top ten
    int8_t first_grid[GRID_CELLS];        // stage 1, for its picture
};

extern std::vector<ListedSet> listed_sets;
extern int listed_set_count;     // the rows in listed_sets
extern int unreadable_set_count;  // files named as sets that could not be read as one

// Fills listed_sets: the game's own set first (even when its file is broken), then the sets folder's, then the working
// folder's, each folder's sorted by name, however many there are. A file that is not a
// readable stage set is left out (counted in unreadable_set_count when it lies in the sets
// folder, or is named .bof in the working folder, whose other .txt files may be anything),
// and so is the text form of a set whose binary form lies beside it.
void list_stage_sets();

