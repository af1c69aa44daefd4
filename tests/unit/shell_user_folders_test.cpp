// The player's folders: the XDG variables when absolute, the home defaults otherwise.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "base/user_folders.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

// Checks how paths are built from HOME and the XDG variables, and how missing folders are made.
// ScopedEnv objects set the variables before a path is asked for. The path functions write into
// the caller's buffer and tell by their return value whether they succeeded, while the last test
// works on real folders in a temporary directory.
TEST(UserFolders, AbsoluteXdgVariablesWinAndRelativeOnesFallBackToHome) {
    struct Case {
        const char* data_home;
        const char* config_home;
        const char* data_path;
        const char* config_path;
    } cases[] = {
        {nullptr, nullptr, "/h/.local/share/quelb/f", "/h/.config/quelb/f"},
        {"/xd", "/xc", "/xd/quelb/f", "/xc/quelb/f"},
        {"relative", "", "/h/.local/share/quelb/f", "/h/.config/quelb/f"},
    };
    ScopedEnv home("HOME", "/h");
    for (const Case& c : cases) {
        ScopedEnv data("XDG_DATA_HOME", c.data_home);
        ScopedEnv config("XDG_CONFIG_HOME", c.config_home);
        char path[256];
        ASSERT_TRUE(user_data_path("f", path, sizeof path));
        EXPECT_STREQ(path, c.data_path);
        ASSERT_TRUE(user_config_path("f", path, sizeof path));
        EXPECT_STREQ(path, c.config_path);
    }
}

TEST(UserFolders, ThePlayersSetsAreInTheSetsFolderOfTheDataFolder) {
    ScopedEnv home("HOME", "/h");
    ScopedEnv data("XDG_DATA_HOME", "/xd");
    char path[256];
    ASSERT_TRUE(sets_folder(path, sizeof path));
    EXPECT_STREQ(path, "/xd/quelb/sets");
}

TEST(UserFolders, APathThatDoesNotFitIsRefusedNotCut) {
    ScopedEnv data("XDG_DATA_HOME", "/a/rather/long/folder");
    // The folder alone has 21 characters, so 16 bytes cannot hold the path. The junk shows that a
    // refusal empties the buffer instead of leaving it untouched.
    char path[16] = "junk";
    EXPECT_FALSE(user_data_path("qscores.zob", path, sizeof path));
    EXPECT_STREQ(path, "");
}

TEST(UserFolders, MakesEveryMissingFolderPrivately) {
    TempWorkDir dir;
    // The last component names the file itself; the folders to make are the three before it.
    std::string file = dir.path() + "/one/two/three/qscores.zob";
    ASSERT_TRUE(make_folders_for(file.c_str()));
    struct stat info;
    ASSERT_EQ(stat((dir.path() + "/one/two/three").c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // The mask drops the file type bits and leaves the permissions: 0700 gives access to the owner
    // alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_TRUE(make_folders_for(file.c_str())) << "a second call finds them there";
    dir.write("plain", {1});
    EXPECT_FALSE(make_folders_for((dir.path() + "/plain/x").c_str())) << "a file in the way";
}

}  // namespace
