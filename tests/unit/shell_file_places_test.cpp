// Where files live: data from the working folder first, then the installed data folder; the
// score file beside working-folder data, else in the player's data folder; messages that name
// the file as it was looked for.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/file_places.h"
#include "base/resources.h"
#include "base/state.h"
#include "scores/score_table.h"
#include "shell/resource_check.h"
#include "shell/startup.h"
#include "stages/levels.h"
#include "support/game_fixture.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// The program's own name is dropped from its path, then the relative parts are applied one by one.
// For "/a/b/c/quelb" with "../.././x//./y/" the start is /a/b/c, the two ".." leave /a, the "."
// and the empty parts change nothing, and x and y give /a/x/y.
TEST(FolderBeside, ResolvesTheInstallFoldersFromTheProgramsFolder) {
    struct Case {
        const char* program;
        const char* relative;
        const char* folder;  // nullptr: refused
    } cases[] = {
        {"/usr/bin/quelb", "../share/quelb", "/usr/share/quelb"},
        {"/opt/games/bin/quelb", "../share/quelb", "/opt/games/share/quelb"},
        {"/usr/games/quelb", "../share/games/quelb", "/usr/share/games/quelb"},
        {"/a/b/c/quelb", "../.././x//./y/", "/a/x/y"},
        {"/usr/bin/quelb", "../..", "/"},
        {"/bin/quelb", "../../../x", "/x"},  // never above the root
        {"/quelb", "share/quelb", "/share/quelb"},
        {"/usr/bin/quelb", "", "/usr/bin"},
        {"quelb", "../share/quelb", nullptr},  // only a full path says where the program lies
    };
    for (const Case& c : cases) {
        // Filled beforehand, so a call that returns true without writing a folder fails the
        // comparison.
        char out[64] = "junk";
        bool found = folder_beside(c.program, c.relative, out, sizeof out);
        EXPECT_EQ(found, c.folder != nullptr) << c.program << " + " << c.relative;
        // A refused row has no folder to compare with, so only the return value counts there.
        if (c.folder) {
            EXPECT_STREQ(out, c.folder) << c.program << " + " << c.relative;
        }
    }
}

TEST(FolderBeside, AFolderThatDoesNotFitIsRefusedNotCut) {
    char out[16] = "junk";
    // The full answer, "/usr/share/a-long-folder-name", is 29 characters and a closing zero, far
    // over 16 bytes. The buffer must come back empty, with neither a cut path nor the old "junk"
    // in it.
    EXPECT_FALSE(folder_beside("/usr/bin/quelb", "../share/a-long-folder-name", out, sizeof out));
    EXPECT_STREQ(out, "");
}

// A working folder and an installed data folder side by side, HOME a third folder, the
// player's XDG variables cleared.
class FilePlaces : public GameTest {
protected:
    // Members are built in the order they are declared: the three folder names need dir, and
    // home_env needs home. Keep dir first.
    TempWorkDir dir;
    std::string working = dir.path() + "/working";
    std::string installed = dir.path() + "/share/quelb";
    std::string home = dir.path() + "/home";
    ScopedEnv home_env{"HOME", home.c_str()};
    ScopedEnv data_env{"XDG_DATA_HOME", nullptr};

    void SetUp() override {
        GameTest::SetUp();
        fs::create_directories(working);
        fs::create_directories(installed);
        fs::create_directories(home);
        // From here a bare file name means a file in working. The folder has to exist by now, as
        // current_path throws if it does not.
        fs::current_path(working);
    }
    void TearDown() override {
        // The chosen data folder is kept outside the fixture, so it would carry over into the next
        // test if it were not reset here.
        use_data_folder(nullptr);
        // Step out of working while it still exists; dir is destroyed only after TearDown.
        fs::current_path(dir.path());
        GameTest::TearDown();
    }

    static void write(const std::string& path, const Bytes& bytes) {
        FILE* out = std::fopen(path.c_str(), "wb");
        // A failed ASSERT returns from this helper only; the calling test runs on with the failure
        // recorded. ASSERT also needs a function returning void, which is why the two path helpers
        // below use EXPECT.
        ASSERT_NE(out, nullptr) << path;
        if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), out);  // an empty one has no data
        std::fclose(out);
    }
    static std::string data_path(const char* name) {
        char path[FILE_PATH_BYTES];
        EXPECT_TRUE(data_file_path(name, path, sizeof path));
        return path;
    }
    static std::string score_path() {
        char path[FILE_PATH_BYTES];
        EXPECT_TRUE(score_file_path(path, sizeof path));
        return path;
    }
    // Every file below a folder with its size, to see that nothing was added or changed.
    static std::vector<std::string> listing(const std::string& folder) {
        std::vector<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            files.push_back(entry.path().string() + " " +
                            (entry.is_regular_file() ? std::to_string(entry.file_size()) : "/"));
        // The iterator promises no order, and two listings are compared element by element.
        std::sort(files.begin(), files.end());
        return files;
    }
};

TEST_F(FilePlaces, DataInTheWorkingFolderKeepsEveryFileThereByItsBareName) {
    // Different bytes in the two copies, though only the place matters here: the working folder
    // wins even when the installed folder has the file too.
    write(working + "/quelbstuff.dat", {1});
    write(installed + "/quelbstuff.dat", {2});
    ASSERT_TRUE(choose_data_folder(installed.c_str()));
    EXPECT_TRUE(data_in_working_folder());
    EXPECT_EQ(data_path(RESOURCE_FILE_NAME), "quelbstuff.dat");
    // No level file was written in either folder. Its path follows from the folder chosen by the
    // resource file, without a look at whether the level file is there.
    EXPECT_EQ(data_path(LEVEL_FILE_NAME), "qlev.bof");
    EXPECT_EQ(score_path(), "qscores.zob");
}

TEST_F(FilePlaces, WithoutDataInTheWorkingFolderTheInstalledDataIsReadAndScoresGoHome) {
    write(installed + "/quelbstuff.dat", {2});
    ASSERT_TRUE(choose_data_folder(installed.c_str()));
    EXPECT_FALSE(data_in_working_folder());
    EXPECT_EQ(data_path(RESOURCE_FILE_NAME), installed + "/quelbstuff.dat");
    EXPECT_EQ(data_path(LEVEL_FILE_NAME), installed + "/qlev.bof");
    EXPECT_EQ(score_path(), home + "/.local/share/quelb/qscores.zob");
    // Set after the data folder was chosen, yet the next score_path() follows it: the environment
    // is read at each call. The value replaces the whole of HOME/.local/share, and only
    // quelb/qscores.zob is added.
    ScopedEnv data_home("XDG_DATA_HOME", "/elsewhere/data");
    EXPECT_EQ(score_path(), "/elsewhere/data/quelb/qscores.zob");
}

TEST_F(FilePlaces, DataFoundNowhereIsNamedWithBothFoldersSearched) {
    EXPECT_FALSE(choose_data_folder(installed.c_str()));
    // With no data anywhere the choice fails but still falls back to the working folder.
    EXPECT_TRUE(data_in_working_folder());
    // Room for two full folder paths and the words around them.
    char message[3 * FILE_PATH_BYTES];
    describe_missing_data(installed.c_str(), message, sizeof message);
    EXPECT_EQ(std::string(message),
              "quelbstuff.dat missing.\nLooked in the working folder " + working + " and in " + installed + ".");
}

TEST_F(FilePlaces, ADamagedFileInTheWorkingFolderIsStillTheOneUsed) {
    // An empty file is enough to be found. The choice looks at presence, not content, so a broken
    // file is not passed over for the good installed one.
    write(working + "/quelbstuff.dat", {});
    write(installed + "/quelbstuff.dat", {2});
    ASSERT_TRUE(choose_data_folder(installed.c_str()));
    EXPECT_TRUE(data_in_working_folder());
}

TEST_F(FilePlaces, TheLevelFileIsReadFromTheInstalledDataFolder) {
    write(installed + "/quelbstuff.dat", {2});
    // Each byte holds two cells: the low half of 0x31 gives the 1 in grid[0], the high half the 3
    // in grid[GRID_ROWS]. Looking at stage 31 as well shows that the read goes on well past the
    // first stage.
    write(installed + "/qlev.bof", Bytes(LEVEL_FILE_BYTES, 0x31));
    ASSERT_TRUE(choose_data_folder(installed.c_str()));
    load_levels();
    EXPECT_EQ(stages[0].grid[0], 1);
    EXPECT_EQ(stages[31].grid[GRID_ROWS], 3);
}

TEST_F(FilePlaces, AnInstalledGameKeepsItsScoresInThePlayersFolderMadeOnFirstSave) {
    write(installed + "/quelbstuff.dat", {2});
    write(installed + "/qlev.bof", Bytes(LEVEL_FILE_BYTES, 0x31));
    ASSERT_TRUE(choose_data_folder(installed.c_str()));
    // Taken before the score code runs, for the comparison at the end.
    std::vector<std::string> installed_before = listing(installed);

    load_score_table();
    std::string folder = home + "/.local/share/quelb";
    std::string file = folder + "/qscores.zob";
    ASSERT_TRUE(fs::exists(file)) << "the default table is written at once, folder and all";
    // Ten entries of 20 bytes: a four-byte score, then the name.
    EXPECT_EQ(fs::file_size(file), 200u);
    struct stat info;
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    // The mask drops the file type that st_mode also carries; what remains lets the player alone
    // into the folder.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(score_table[0].score, 50000u);

    score = 60000;
    // Nine letters, six written zeros and the literal's own closing zero make 16 bytes; the
    // literal must be at least NAME_BYTES long for this copy.
    std::memcpy(placeholder_name, "Installed\0\0\0\0\0\0", NAME_BYTES);
    // 60000 beats the default best of 50000, so the entry lands in place 0. It reaches the file
    // only with the save that follows.
    ASSERT_EQ(insert_score(), 0);
    save_score_table();
    FILE* in = std::fopen(file.c_str(), "rb");
    ASSERT_NE(in, nullptr);
    unsigned char entry[20] = {};
    ASSERT_EQ(std::fread(entry, 1, sizeof entry, in), sizeof entry);
    std::fclose(in);
    // The score is stored low byte first: 60000 is 0xEA60, so the file starts 0x60, 0xEA, 0, 0.
    // The cast keeps the shift by 24 out of the sign bit of an int.
    EXPECT_EQ(entry[0] | entry[1] << 8 | entry[2] << 16 | static_cast<uint32_t>(entry[3]) << 24, 60000u);
    EXPECT_STREQ(reinterpret_cast<const char*>(entry + 4), "Installed");

    EXPECT_TRUE(fs::is_empty(working)) << "nothing is written into the working folder";
    EXPECT_EQ(listing(installed), installed_before);
}

TEST_F(FilePlaces, AScoreFileWithNoPlaceIsNeverWrittenIntoTheWorkingFolder) {
    write(installed + "/quelbstuff.dat", {2});
    ASSERT_TRUE(choose_data_folder(installed.c_str()));
    // One character more than FILE_PATH_BYTES even before the file name is added, so no score path
    // can be built.
    std::string too_long = "/" + std::string(FILE_PATH_BYTES, 'a');
    ScopedEnv data_home("XDG_DATA_HOME", too_long.c_str());
    load_score_table();
    EXPECT_EQ(score_table[9].score, 5000u) << "the default table all the same";
    // Must write nothing: falling back to the bare name would put the file into the working
    // folder.
    save_score_table();
    EXPECT_TRUE(fs::is_empty(working));
}

// The whole lookup and load of start-up, on the game's own resource file and on damaged ones.
class ResourceLookup : public FilePlaces {
protected:
    // Holds the fixture's own resources while a test runs with the global pointer empty.
    DATAFILE* test_resources = nullptr;
    std::string game_file = std::string(QUELB_GAME_DIR) + "/quelbstuff.dat";

    void SetUp() override {
        FilePlaces::SetUp();
        test_resources = resources;
        resources = nullptr;
    }
    void TearDown() override {
        // Free what the test loaded before the pointer is put back; the base TearDown then finds
        // the resources its SetUp left.
        if (resources) unload_datafile(resources);
        resources = test_resources;
        FilePlaces::TearDown();
    }
    std::string load() {
        // The result is copied into the returned string before this buffer goes away.
        char message[3 * FILE_PATH_BYTES] = "";
        return load_resources_from(installed.c_str(), message, sizeof message) ? "ok" : message;
    }
};

TEST_F(ResourceLookup, LoadsTheInstalledFileWhenTheWorkingFolderHasNone) {
    if (!fs::exists(game_file)) GTEST_SKIP() << "the build has not made quelbstuff.dat";
    fs::copy_file(game_file, installed + "/quelbstuff.dat");
    EXPECT_EQ(load(), "ok");
    EXPECT_NE(resources, nullptr);
    EXPECT_FALSE(data_in_working_folder());
}

TEST_F(ResourceLookup, MessagesNameTheFileAsItWasLookedFor) {
    std::string path = installed + "/quelbstuff.dat";
    // The three loads build on each other: no file, then an empty installed one, then an empty one
    // in the working folder that hides it. Files stay in place between the steps, so the order
    // matters.
    EXPECT_EQ(load(), "quelbstuff.dat missing.\nLooked in the working folder " + working + " and in " +
                          installed + ".");
    write(path, {});
    EXPECT_EQ(load(), path + ": is not a datafile.") << "the installed file by its full path";
    write(working + "/quelbstuff.dat", {});
    EXPECT_EQ(load(), "quelbstuff.dat: is not a datafile.") << "the working folder's by its bare name";
    // Failed loads leave nothing behind in the global pointer.
    EXPECT_EQ(resources, nullptr);

    // A datafile is an array closed by a DAT_END entry, so one holding just that entry counts as 0
    // objects.
    DATAFILE end[1] = {};
    end[0].type = DAT_END;
    char message[3 * FILE_PATH_BYTES] = "";
    EXPECT_FALSE(check_resources(end, message, sizeof message, path.c_str()));
    EXPECT_EQ(std::string(message), path + ": holds 0 objects, the game needs " + std::to_string(RESOURCE_COUNT) + ".");
}

}  // namespace
