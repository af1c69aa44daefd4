// The sets page's list: the game's own set, the player's sets folder and the working folder,
// each set once with its stages holding bricks and its best score; files that are no set left out.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <string>

#include "base/file_places.h"
#include "menu/set_list.h"
#include "stages/levels.h"
#include "stages/stage_set_file.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

StageSet set;

// A set whose first `stages` stages each hold one brick of `type`.
const StageSet& set_with(int stages, int type) {
    std::memset(&set, 0, sizeof set);
    for (int s = 0; s < stages; s++) set.stages[s].grid[s % GRID_CELLS] = static_cast<int8_t>(type);
    return set;
}

void save(const std::string& path, const StageSet& stages) {
    char message[FILE_PATH_BYTES + 64];
    ASSERT_TRUE(save_stage_set_file(path.c_str(), stages, message, sizeof message)) << message;
}

std::vector<unsigned char> table_with_best(uint32_t best) {
    std::vector<unsigned char> bytes(200, 0);
    for (int b = 0; b < 4; b++) bytes[b] = static_cast<unsigned char>(best >> (8 * b));
    return bytes;
}

// A scratch working folder, the player's data folder inside it, with its empty sets folder.
class SetList : public testing::Test {
protected:
    TempWorkDir dir;
    ScopedEnv data{"XDG_DATA_HOME", (dir.path() + "/data").c_str()};
    const std::string sets = dir.path() + "/data/quelb/sets/";
    void SetUp() override {
        use_data_folder(nullptr);
        mkdir((dir.path() + "/data").c_str(), 0700);
        mkdir((dir.path() + "/data/quelb").c_str(), 0700);
        mkdir(sets.c_str(), 0700);
    }
};

TEST_F(SetList, TheGamesOwnThenTheSetsFolderThenTheWorkingFolder) {
    save("qlev.bof", set_with(3, 1));                 // the game's own, beside the data
    save(sets + "zoo.bof", set_with(2, 3));           // with zoo.txt beside it: one set
    save(sets + "castle.txt", set_with(5, 2));         // castle.bof beside it too
    dir.write("data/quelb/sets/castle.zob", table_with_best(777));
    dir.write("data/quelb/sets/short.bof", {1, 2, 3});   // no set
    mkfifo((sets + "pipe.bof").c_str(), 0600);            // must not hang the list
    save("mine.txt", set_with(1, 4));
    unlink("mine.bof");                                   // a text set alone
    dir.write("notes.txt", {'h', 'i', '\n'});            // no set
    dir.write("qscores.zob", table_with_best(1234));

    list_stage_sets();
    ASSERT_EQ(listed_set_count, 4);
    EXPECT_EQ(unreadable_set_count, 2) << "short.bof and pipe.bof; notes.txt in the working folder may be anything";
    struct Expected {
        const char* name;
        SetPlace place;
        int stages;
        int passed_over;  // the game's own set plays even its empty stages
        uint32_t best;
    };
    const Expected expected[] = {
        {nullptr, SET_SHIPPED, 3, 0, 1234},
        {"castle.bof", SET_OWN_FOLDER, 5, 27, 777},
        {"zoo.bof", SET_OWN_FOLDER, 2, 30, 50000},
        {"mine.txt", SET_WORKING, 1, 31, 50000},
    };
    for (int n = 0; n < 4; n++) {
        const ListedSet& listed = listed_sets[n];
        if (expected[n].name) {
            EXPECT_STREQ(listed.name, expected[n].name);
        }
        EXPECT_EQ(listed.place, expected[n].place) << n;
        EXPECT_EQ(listed.stages_with_bricks, expected[n].stages) << n;
        EXPECT_EQ(listed.stages_passed_over, expected[n].passed_over) << n;
        EXPECT_EQ(listed.best_score, expected[n].best) << n;
    }
    EXPECT_STREQ(listed_sets[0].path, "") << "the game's own set has no path of its own";
    EXPECT_EQ(std::string(listed_sets[1].path), sets + "castle.bof");
    EXPECT_EQ(std::string(listed_sets[3].path), dir.path() + "/mine.txt") << "a full path, found again from anywhere";
    EXPECT_EQ(listed_sets[1].first_grid[0], 2) << "stage 1 kept for its picture";
}

// However many sets there are, every one is listed, in order of name, not of the folder's.
TEST_F(SetList, EverySetIsListedSortedHoweverMany) {
    save("qlev.bof", set_with(STAGE_COUNT, 1));
    constexpr int SETS = 200;
    unsigned char bytes[LEVEL_FILE_BYTES];
    pack_levels(set_with(1, 2), bytes);
    for (int n = SETS - 1; n >= 0; n--) {
        char name[32];
        std::snprintf(name, sizeof name, "data/quelb/sets/a%03d.bof", n);
        dir.write(name, std::vector<unsigned char>(bytes, bytes + sizeof bytes));
    }
    list_stage_sets();
    ASSERT_EQ(listed_set_count, SETS + 1);
    for (int n = 0; n < SETS; n++) {
        char name[16];
        std::snprintf(name, sizeof name, "a%03d.bof", n);
        EXPECT_STREQ(listed_sets[n + 1].name, name);
    }
    EXPECT_EQ(unreadable_set_count, 0);
}

}  // namespace
