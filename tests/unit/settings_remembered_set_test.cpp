// A set chosen in the menu is remembered across a restart whatever its file is named: a line
// break or a name in another language is kept in the settings and found again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "menu/current_set.h"
#include "settings/settings.h"
#include "stages/chosen_set.h"
#include "stages/levels.h"
#include "support/game_fixture.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

class RememberedSet : public GameTest {
protected:
    TempWorkDir dir;
    ScopedEnv config{"XDG_CONFIG_HOME", (dir.path() + "/config").c_str()};
    ScopedEnv data{"XDG_DATA_HOME", (dir.path() + "/data").c_str()};
    void TearDown() override {
        choose_shipped_set();
        saved_settings = run_settings = DEFAULT_SETTINGS;
        GameTest::TearDown();
    }
};

TEST_F(RememberedSet, ASetOfAnyNameIsFoundAgainAfterARestart) {
    const char* names[] = {"castle.bof", "ch\xC3\xA2teau.bof", "mine\nx.bof", "tab\tand \"quotes\".bof"};
    std::filesystem::create_directories(dir.path() + "/sets");
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const std::string path = dir.path() + "/sets/" + name;
        dir.write("sets/" + std::string(name), std::vector<unsigned char>(LEVEL_FILE_BYTES, 0x11));
        char message[FILE_PATH_BYTES + 128] = "";
        ASSERT_TRUE(make_set_current(path.c_str(), message, sizeof message)) << message;

        // The next start: the settings read from the file, the remembered set chosen again.
        choose_shipped_set();
        saved_settings = run_settings = DEFAULT_SETTINGS;
        testing::internal::CaptureStderr();
        load_settings();
        choose_remembered_set();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(std::string(saved_settings.stage_set), path);
        EXPECT_EQ(std::string(chosen_set_path), path);
    }
}

}  // namespace
