// Score saves in shared and hostile folders: planted links, closed folders, linked tables,
// group-shared files, a second user, and two games saving at once.
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/state.h"
#include "base/whole_file_save.h"
#include "scores/score_table.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"

namespace {

using Bytes = std::vector<unsigned char>;
namespace fs = std::filesystem;

constexpr char FILE_NAME[] = "qscores.zob";
constexpr char OLD_TEMP_NAME[] = "qscores.zob.tmp";  // the fixed name earlier saves used
constexpr uid_t PLAYER = 65534, OTHER_PLAYER = 4242, KEEPER = 4343;
constexpr gid_t PLAYER_GROUP = 65534, SHARED_GROUP = 4444;

// Table A or B, as the game's save writes it: each entry a little-endian score, 16 name bytes.
Bytes table_file(char which) {
    Bytes bytes;
    for (int k = 0; k < SCORE_ENTRIES; k++) {
        uint32_t value = (which == 'A' ? 0x0A0A0A00u : 0xB0B0B000u) + k;
        for (int b = 0; b < 4; b++) bytes.push_back((value >> (8 * b)) & 0xFF);
        for (int i = 0; i < NAME_BYTES; i++) bytes.push_back(i < 15 ? which : 0);
    }
    return bytes;
}

void set_table(char which) {
    Bytes bytes = table_file(which);
    for (int k = 0; k < SCORE_ENTRIES; k++) {
        const unsigned char* e = bytes.data() + 20 * k;
        score_table[k].score = e[0] | e[1] << 8 | e[2] << 16 | uint32_t{e[3]} << 24;
        std::memcpy(score_table[k].name, e + 4, NAME_BYTES);
    }
}

void save_table(char which) {
    set_table(which);
    save_score_table();
}

// Runs `action` in a child process as user `uid` with group `gid` and the extra `groups`;
// returns its exit code (99: could not become that user).
// Runs `action` in a child process; returns its exit code.
int in_child(const std::function<void()>& action) {
    pid_t child = fork();
    if (child == 0) {
        action();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int as_user(uid_t uid, gid_t gid, std::vector<gid_t> groups, const std::function<void()>& action) {
    return in_child([&] {
        if (setgroups(groups.size(), groups.data()) != 0 || setgid(gid) != 0 || setuid(uid) != 0)
            _exit(99);
        action();
    });
}

struct stat status_of(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
    return st;
}

// The folder holds exactly these names: no temporary left behind.
std::vector<std::string> names_in(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Runs `action` in a child process as a player who may not write in a folder closed with mode
// 0555: as root, which writes everywhere, the player is another user; otherwise the tester.
int as_player_of_closed_folder(const std::function<void()>& action) {
    return geteuid() == 0 ? as_user(PLAYER, PLAYER_GROUP, {}, action) : in_child(action);
}

// Cases any user can set up.
class SharedSave : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    }
    TempWorkDir dir;
};

// Cases with other users' files: only root can make them.
class SharedSaveAsOtherUsers : public SharedSave {
protected:
    void SetUp() override {
        SharedSave::SetUp();
        if (geteuid() != 0) GTEST_SKIP() << "needs root to act as other users";
    }
};

TEST_F(SharedSave, LinkPlantedAtTheOldTemporaryNameIsNeverWrittenThrough) {
    TempWorkDir outside;  // the file the link points at, in another folder
    outside.write("victim", {'k', 'e', 'e', 'p'});
    std::string victim = outside.path() + "/victim";
    std::filesystem::current_path(dir.path());
    dir.write(FILE_NAME, table_file('A'));
    ASSERT_EQ(symlink(victim.c_str(), OLD_TEMP_NAME), 0);
    save_table('B');
    EXPECT_EQ(outside.read("victim"), Bytes({'k', 'e', 'e', 'p'}));
    EXPECT_EQ(dir.read(FILE_NAME), table_file('B'));
    EXPECT_TRUE(S_ISREG(status_of(FILE_NAME).st_mode));
}

TEST_F(SharedSaveAsOtherUsers, AnotherUsersLeftoverAtTheOldTemporaryNameDoesNotStopSaves) {
    ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
    dir.write(FILE_NAME, table_file('A'));
    ASSERT_EQ(chown(FILE_NAME, PLAYER, PLAYER_GROUP), 0);
    dir.write(OLD_TEMP_NAME, {});
    ASSERT_EQ(chmod(OLD_TEMP_NAME, 0600), 0);  // root's, and the player may not open it
    EXPECT_EQ(as_user(PLAYER, PLAYER_GROUP, {}, [] { save_table('B'); }), 0);
    EXPECT_EQ(dir.read(FILE_NAME), table_file('B'));
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>({FILE_NAME, OLD_TEMP_NAME}));
}

// A shared install: the folder is the administrator's, the score file open to the player.
TEST_F(SharedSave, ClosedFolderWithAWritableFileIsSavedInPlace) {
    dir.write(FILE_NAME, table_file('A'));
    ASSERT_EQ(chmod(FILE_NAME, 0666), 0);
    ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);
    EXPECT_EQ(as_player_of_closed_folder([] { save_table('B'); }), 0);
    EXPECT_EQ(dir.read(FILE_NAME), table_file('B'));
    EXPECT_EQ(status_of(FILE_NAME).st_uid, getuid());
    EXPECT_EQ(status_of(FILE_NAME).st_mode & 07777, 0666u);
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>({FILE_NAME}));
}

// The same, over a longer file (an older table with more after it): nothing of it stays.
// A longer file rewritten in place (a closed folder) is cut to the new bytes, whether the top
// ten saves it or another file's save.
TEST_F(SharedSave, ALongerFileSavedInPlaceIsCutToTheNewTable) {
    Bytes longer = table_file('A');
    longer.insert(longer.end(), 60, 'Z');
    dir.write(FILE_NAME, longer);
    ASSERT_EQ(chmod(FILE_NAME, 0666), 0);
    ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);
    EXPECT_EQ(as_player_of_closed_folder([] { save_table('B'); }), 0);
    EXPECT_EQ(dir.read(FILE_NAME), table_file('B')) << "the game's own file, saved in its place";
    EXPECT_EQ(status_of(FILE_NAME).st_uid, getuid()) << "rewritten in place, not replaced";
    dir.write(FILE_NAME, longer);
    EXPECT_EQ(as_player_of_closed_folder([] {
                  const Bytes table = table_file('B');
                  if (!save_file_whole(FILE_NAME, table.data(), table.size())) _exit(1);
              }),
              0);
    EXPECT_EQ(dir.read(FILE_NAME), table_file('B'));
    EXPECT_EQ(status_of(FILE_NAME).st_uid, getuid()) << "rewritten in place, not replaced";
}

TEST_F(SharedSave, LinkedScoreFileUpdatesTheSharedTableAndStaysALink) {
    fs::create_directory("shared");
    dir.write("shared/table", table_file('A'));
    ASSERT_EQ(chmod("shared/table", 0640), 0);
    ASSERT_EQ(symlink("shared/table", FILE_NAME), 0);
    save_table('B');
    EXPECT_TRUE(S_ISLNK(status_of(FILE_NAME).st_mode));
    EXPECT_EQ(dir.read("shared/table"), table_file('B'));
    EXPECT_EQ(status_of("shared/table").st_mode & 07777, 0640u);
    EXPECT_EQ(names_in(dir.path() + "/shared"), std::vector<std::string>({"table"}));
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>({FILE_NAME, "shared"}));
}

// Folder and file shared by a group: every member saves, and the file stays the keeper's.
TEST_F(SharedSaveAsOtherUsers, GroupSharedFileKeepsItsOwnerGroupAndModeForEveryPlayer) {
    ASSERT_EQ(chown(dir.path().c_str(), KEEPER, SHARED_GROUP), 0);
    ASSERT_EQ(chmod(dir.path().c_str(), 02775), 0);
    dir.write(FILE_NAME, table_file('A'));
    ASSERT_EQ(chown(FILE_NAME, KEEPER, SHARED_GROUP), 0);
    ASSERT_EQ(chmod(FILE_NAME, 0664), 0);
    const struct {
        uid_t uid;
        char table;
    } saves[] = {{PLAYER, 'B'}, {OTHER_PLAYER, 'A'}, {PLAYER, 'B'}};
    for (const auto& save : saves) {
        char table = save.table;
        EXPECT_EQ(as_user(save.uid, PLAYER_GROUP, {SHARED_GROUP}, [table] { save_table(table); }), 0);
        EXPECT_EQ(dir.read(FILE_NAME), table_file(save.table)) << "saved by user " << save.uid;
        struct stat st = status_of(FILE_NAME);
        EXPECT_EQ(st.st_uid, KEEPER);
        EXPECT_EQ(st.st_gid, SHARED_GROUP);
        EXPECT_EQ(st.st_mode & 07777, 0664u);
    }
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>({FILE_NAME}));
}

TEST_F(SharedSaveAsOtherUsers, SaveByTheAdministratorKeepsThePlayersOwnership) {
    dir.write(FILE_NAME, table_file('A'));
    ASSERT_EQ(chown(FILE_NAME, PLAYER, SHARED_GROUP), 0);
    ASSERT_EQ(chmod(FILE_NAME, 0620), 0);
    save_table('B');
    struct stat st = status_of(FILE_NAME);
    EXPECT_EQ(st.st_uid, PLAYER);
    EXPECT_EQ(st.st_gid, SHARED_GROUP);
    EXPECT_EQ(st.st_mode & 07777, 0620u);
    EXPECT_EQ(dir.read(FILE_NAME), table_file('B'));
}

// Two games saving in one folder at once: whenever anyone looks, the file is one table whole.
TEST_F(SharedSave, TwoGamesSavingAtOnceAlwaysLeaveOneTableWhole) {
    dir.write(FILE_NAME, table_file('A'));
    constexpr int SAVES = 300;
    pid_t savers[2];
    for (int s = 0; s < 2; s++) {
        savers[s] = fork();
        if (savers[s] == 0) {
            for (int n = 0; n < SAVES; n++) save_table(n % 2 == s ? 'A' : 'B');
            _exit(0);
        }
    }
    int mixed = 0, looks = 0;
    for (bool running = true; running; looks++) {
        running = false;
        for (pid_t saver : savers) running = running || waitpid(saver, nullptr, WNOHANG) == 0;
        Bytes now = dir.read(FILE_NAME);
        if (now != table_file('A') && now != table_file('B')) mixed++;
    }
    EXPECT_EQ(mixed, 0) << "of " << looks << " looks";
    Bytes last = dir.read(FILE_NAME);
    EXPECT_TRUE(last == table_file('A') || last == table_file('B'));
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>({FILE_NAME}));
}

}  // namespace
