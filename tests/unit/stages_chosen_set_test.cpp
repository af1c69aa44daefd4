// The game's own stages are known by the file they are, whatever name reaches them: chosen by
// another name they are played as the game's own, with the game's own top ten, and remembered
// as such; a copy of them elsewhere is a set of the player's.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/file_places.h"
#include "base/save_failure.h"
#include "menu/current_set.h"
#include "settings/settings.h"
#include "stages/chosen_set.h"
#include "stages/levels.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

std::vector<unsigned char> some_levels() {
    std::vector<unsigned char> bytes(LEVEL_FILE_BYTES);
    for (size_t i = 0; i < bytes.size(); i++) bytes[i] = static_cast<unsigned char>(i * 7 & 0x33);
    return bytes;
}

TEST(ChosenSet, TheGamesOwnLevelFileByAnyNameIsTheGamesOwnSet) {
    TempWorkDir dir;
    ScopedEnv data("XDG_DATA_HOME", (dir.path() + "/home").c_str());
    ScopedEnv config("XDG_CONFIG_HOME", (dir.path() + "/home").c_str());
    mkdir("share", 0700);
    mkdir("home", 0700);
    dir.write("share/qlev.bof", some_levels());
    dir.write("copy.bof", some_levels());
    ASSERT_EQ(symlink((dir.path() + "/share/qlev.bof").c_str(), "home/link.bof"), 0);
    ASSERT_EQ(link("share/qlev.bof", "hard.bof"), 0);
    use_data_folder((dir.path() + "/share").c_str());

    struct Case {
        std::string path;
        bool own;
    };
    const Case cases[] = {
        {dir.path() + "/share/qlev.bof", true},
        {"share/../share/qlev.bof", true},
        {"home/link.bof", true},
        {"hard.bof", true},
        {"copy.bof", false},
    };
    char message[FILE_PATH_BYTES + 128];
    for (const Case& c : cases) {
        choose_shipped_set();
        EXPECT_EQ(is_game_level_file(c.path.c_str()), c.own) << c.path;
        ASSERT_TRUE(make_set_current(c.path.c_str(), message, sizeof message)) << message;
        EXPECT_EQ(chosen_stage_set() == nullptr, c.own) << c.path;
        EXPECT_EQ(levels_in_memory == nullptr, c.own) << c.path;
        EXPECT_EQ(std::string(saved_settings.stage_set), c.own ? "" : c.path) << "remembered: " << c.path;
    }
    EXPECT_FALSE(dir.exists("share/qlev.zob")) << "the game's own stages keep the game's own top ten";
    EXPECT_FALSE(dir.exists("home/link.zob"));
    EXPECT_FALSE(dir.exists("share/qlev.txt"));
    EXPECT_EQ(dir.read("share/qlev.bof"), some_levels());
    choose_shipped_set();
    use_data_folder(nullptr);
}

// Started from the desktop the player sees no stderr: a remembered set that cannot be played
// is said on the title too.
TEST(ChosenSet, ARememberedSetThatCannotBePlayedIsSaidOnTheScreen) {
    TempWorkDir dir;
    use_data_folder(nullptr);
    dir.write("short.bof", {1, 2, 3});
    while (take_save_failure_notice()) {
    }
    for (const char* path : {"gone.bof", "short.bof"}) {
        std::snprintf(run_settings.stage_set, sizeof run_settings.stage_set, "%s", path);
        testing::internal::CaptureStderr();
        choose_remembered_set();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(std::string("quelb: ") + path), std::string::npos) << said;
        const char* notice = take_save_failure_notice();
        ASSERT_NE(notice, nullptr) << path;
        EXPECT_EQ(std::string(notice), std::string("Playing the game's own stages; cannot play ") + path);
        EXPECT_EQ(chosen_stage_set(), nullptr);
    }
    run_settings = DEFAULT_SETTINGS;
}

}  // namespace
