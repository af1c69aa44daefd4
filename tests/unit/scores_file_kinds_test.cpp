// What the score file's name may hold: a table is read and replaced (through a deliberate link
// too); anything else is left as it is and the table kept in the player's own folder. And
// saves merge: two games on one file keep both their entries.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/state.h"
#include "scores/score_table.h"
#include "stages/chosen_set.h"
#include "support/game_fixture.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

using Bytes = std::vector<unsigned char>;
namespace fs = std::filesystem;

constexpr char FILE_NAME[] = "qscores.zob";

Bytes table_file(uint32_t top) {
    Bytes bytes;
    for (int k = 0; k < SCORE_ENTRIES; k++) {
        uint32_t value = top - 10 * k;
        for (int b = 0; b < 4; b++) bytes.push_back((value >> (8 * b)) & 0xFF);
        for (int i = 0; i < NAME_BYTES; i++) bytes.push_back(i < 5 ? 'a' + k : 0);
    }
    return bytes;
}

const Bytes BASHRC = {'a', 'l', 'i', 'a', 's', ' ', 'l', 's', '\n'};

class ScoreFileKinds : public GameTest {
protected:
    TempWorkDir dir;
    ScopedEnv data_home{"XDG_DATA_HOME", (dir.path() + "/own").c_str()};
    std::string own_table() const { return "own/quelb/" + std::string(FILE_NAME); }
    void TearDown() override {
        chosen_set_path[0] = 0;
        GameTest::TearDown();
    }
    // This game reads the table of 900 down to 810; another game then saves its `their_score`,
    // named THEIRS, at `their_place`; this game's 885 takes the third place, named MINE, and is
    // saved.
    void save_mine_after_theirs(uint32_t their_score, int their_place) {
        dir.write(FILE_NAME, table_file(900));
        load_score_table();
        Bytes theirs = table_file(900);
        Bytes entry = {static_cast<unsigned char>(their_score & 0xFF), static_cast<unsigned char>(their_score >> 8),
                       0, 0, 'T', 'H', 'E', 'I', 'R', 'S'};
        entry.resize(4 + NAME_BYTES);
        theirs.insert(theirs.begin() + their_place * entry.size(), entry.begin(), entry.end());
        theirs.resize(SCORE_ENTRIES * entry.size());
        dir.write(FILE_NAME, theirs);
        score = 885;
        const int place = insert_score();
        ASSERT_EQ(place, 2);
        std::memcpy(score_table[place].name, "MINE", 5);
        ASSERT_TRUE(save_score_table());
    }
};

// What is planted at the score file's name, and whether it is a table the game may replace.
struct Planted {
    const char* what;
    const char* link_to;  // the name is a link to this; nullptr: the file itself
    Bytes bytes;          // what the link's target (or the file) holds; empty with no target
    bool is_table;
    bool hard_link = false;  // link_to is linked to by a second name, not a symbolic link
};

TEST_F(ScoreFileKinds, OnlyATableIsReplacedAnythingElseIsLeftAndTheTableKeptApart) {
    const Planted cases[] = {
        {"a table", nullptr, table_file(900), true},
        {"a link to a table", "shared.zob", table_file(900), true},
        {"a link to a text file", "../home/.bashrc", BASHRC, false},
        {"a link to an empty file", "empty", {}, false},
        {"a link to nothing", "gone", {}, false},
        {"a link to a folder", "folder", {}, false},
        // A regular file of its own is the table whatever its size: a short one (what a crash
        // left) gives its entries, a longer one its first 200 bytes, and 200 are saved.
        {"an empty file", nullptr, {}, true},
        {"a file of 20 bytes", nullptr, Bytes(20, 0), true},
        {"a file of 50 bytes", nullptr, Bytes(50, 0), true},
        {"a file of 199 bytes", nullptr, Bytes(199, 0), true},
        {"a file of 300 bytes", nullptr, Bytes(300, 0), true},
        {"a link to a file of 199 bytes", "short.zob", Bytes(199, 0), false},
        {"a link to a file of 300 bytes", "long.zob", Bytes(300, 0), false},
        {"a second name of a text file", "../home/.bashrc", BASHRC, false, true},
        {"a second name of a table", "shared.zob", table_file(900), true, true},
    };
    for (const Planted& planted : cases) {
        SCOPED_TRACE(planted.what);
        fs::remove_all(dir.path() + "/t");
        fs::remove_all(dir.path() + "/own");
        fs::create_directories(dir.path() + "/t/home");
        fs::create_directories(dir.path() + "/t/game/folder");
        fs::current_path(dir.path() + "/t/game");
        std::string target = FILE_NAME;
        if (planted.link_to && !planted.hard_link) {
            ASSERT_EQ(symlink(planted.link_to, FILE_NAME), 0);
            target = planted.link_to;
        }
        if (planted.link_to && planted.hard_link) target = planted.link_to;
        if (!planted.bytes.empty() || std::string(planted.what).find("empty") != std::string::npos)
            dir.write("t/game/" + target, planted.bytes);
        if (planted.hard_link) {
            ASSERT_EQ(link(planted.link_to, FILE_NAME), 0);
        }

        testing::internal::CaptureStderr();
        load_score_table();
        score = 100000;
        int place = insert_score();
        ASSERT_EQ(place, 0);
        std::memcpy(score_table[0].name, "NEW", 4);
        const bool saved = save_score_table();
        const std::string said = testing::internal::GetCapturedStderr();

        EXPECT_TRUE(saved);
        if (planted.is_table) {
            const std::string saved_at = "t/game/" + (planted.hard_link ? FILE_NAME : target);
            EXPECT_EQ(dir.read(saved_at).size(), 200u);
            EXPECT_EQ(dir.read(saved_at)[0], 100000 & 0xFF) << "the table was saved through";
            EXPECT_FALSE(dir.exists("own/quelb/qscores.zob"));
            EXPECT_EQ(said, "");
        } else {
            if (!planted.bytes.empty()) {
                EXPECT_EQ(dir.read("t/game/" + target), planted.bytes);
            }
            if (planted.link_to && !planted.hard_link) {
                struct stat st;
                ASSERT_EQ(lstat(FILE_NAME, &st), 0);
                EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays a link";
            }
            EXPECT_EQ(dir.read(own_table()).size(), 200u);
            EXPECT_EQ(said, "quelb: qscores.zob is not a score table; the top ten is kept in " + dir.path() +
                                "/own/quelb/qscores.zob\n")
                << "one line, once";
        }
        fs::current_path(dir.path());
    }
}

// A stage set shipped with its score file linked to a file of the player's: the file is safe.
TEST_F(ScoreFileKinds, ASetsScoreFileLinkedElsewhereIsLeftAlone) {
    fs::create_directories("home");
    fs::create_directories("shipped");
    dir.write("home/.bashrc", BASHRC);
    ASSERT_EQ(symlink("../home/.bashrc", "shipped/mystages.zob"), 0);
    std::snprintf(chosen_set_path, sizeof chosen_set_path, "shipped/mystages.bof");
    testing::internal::CaptureStderr();
    load_score_table();
    EXPECT_TRUE(save_score_table());
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(dir.read("home/.bashrc"), BASHRC);
    EXPECT_EQ(dir.read("own/quelb/mystages.zob").size(), 200u);
}

// Another game saved an entry since this one read the file: both entries are kept.
TEST_F(ScoreFileKinds, ASaveMergesWithWhatAnotherGameSavedMeanwhile) {
    ASSERT_NO_FATAL_FAILURE(save_mine_after_theirs(895, 1));  // theirs in second place
    EXPECT_EQ(score_table[0].score, 900u);
    EXPECT_EQ(score_table[1].score, 895u);
    EXPECT_STREQ(score_table[1].name, "THEIRS");
    EXPECT_EQ(score_table[2].score, 890u);
    EXPECT_EQ(score_table[3].score, 885u);
    EXPECT_STREQ(score_table[3].name, "MINE");
    EXPECT_EQ(score_table[9].score, 830u);
    Bytes saved = dir.read(FILE_NAME);
    ASSERT_EQ(saved.size(), 200u);
    EXPECT_EQ(saved[60], 885 & 0xFF);

    // Quitting afterwards with nothing new keeps the other game's later entries too.
    Bytes theirs = saved;
    theirs[9 * 20] = 0xFF;  // a change another game made
    dir.write(FILE_NAME, theirs);
    ASSERT_TRUE(save_score_table());
    EXPECT_EQ(dir.read(FILE_NAME), theirs);
}

// A merged entry goes above the equal scores on disk, as a new entry goes above equal scores.
TEST_F(ScoreFileKinds, AMergedEntryGoesAboveEqualScores) {
    ASSERT_NO_FATAL_FAILURE(save_mine_after_theirs(885, 2));  // theirs in third place
    EXPECT_EQ(score_table[2].score, 885u);
    EXPECT_STREQ(score_table[2].name, "MINE");
    EXPECT_EQ(score_table[3].score, 885u);
    EXPECT_STREQ(score_table[3].name, "THEIRS");
    EXPECT_EQ(score_table[4].score, 880u);
    const Bytes saved = dir.read(FILE_NAME);
    ASSERT_EQ(saved.size(), 200u);
    EXPECT_EQ(std::string(saved.begin() + 44, saved.begin() + 48), "MINE");
}

// Every save of the table holds the lock, so a temporary found beside it is a killed save's.
TEST_F(ScoreFileKinds, ATemporaryOfAKilledSaveIsRemovedAtTheNextSave) {
    dir.write(FILE_NAME, table_file(900));
    dir.write("qscores.zob.0a1b2c", {1, 2});
    load_score_table();
    ASSERT_TRUE(save_score_table());
    EXPECT_FALSE(dir.exists("qscores.zob.0a1b2c"));
    EXPECT_EQ(dir.read(FILE_NAME), table_file(900));
}

// Two games on one file, each entering names one after another: every entry is kept.
TEST_F(ScoreFileKinds, TwoGamesSavingTogetherKeepEveryEntry) {
    dir.write(FILE_NAME, table_file(100));
    constexpr int ENTRIES_EACH = 5;
    pid_t games[2];
    for (int g = 0; g < 2; g++) {
        games[g] = fork();
        if (games[g] == 0) {
            load_score_table();
            for (int n = 0; n < ENTRIES_EACH; n++) {
                score = 1000 + 10 * n + g;
                int place = insert_score();
                if (place < 0) _exit(2);
                std::snprintf(score_table[place].name, NAME_BYTES, "game %d entry %d", g, n);
                if (!save_score_table()) _exit(3);
            }
            _exit(0);
        }
    }
    for (pid_t game : games) {
        int status = 0;
        waitpid(game, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    load_score_table();
    for (int k = 0; k < SCORE_ENTRIES; k++) {
        const uint32_t expected = 1000 + 10 * ((SCORE_ENTRIES - 1 - k) / 2) + (k % 2 == 0 ? 1 : 0);
        EXPECT_EQ(score_table[k].score, expected) << "place " << k + 1;
    }
}

}  // namespace
