// The game's files when something else stands at their names: a FIFO, a device, a file the
// player may not read, a file swapped after it was checked. Nothing may hang or read forever.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>

#include "base/regular_file.h"
#include "base/state.h"
#include "scores/score_table.h"
#include "shell/resource_check.h"
#include "stages/levels.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"

namespace {

// The tests put something other than a plain file under a game file's name, or swap the file, and
// compare the text or bytes that come back. Calls that might block or read without end go through
// in_child, which forks, limits the child and carries its string home over a pipe, so a hang
// becomes a failed comparison. Globals the child changes die with it, so the returned string must
// hold whatever the test wants to know.
constexpr int CHILD_SECONDS = 10;
// 1 GiB of address space: a loader that kept buffering /dev/zero would run out here, not exhaust
// the machine.
constexpr rlim_t CHILD_MEMORY = rlim_t{1} << 30;

// Runs `action` in a child process with a time and memory limit, as user 65534 when asked
// (and allowed); returns what it wrote, or how it ended when it did not end normally.
std::string in_child(const std::function<std::string()>& action, bool as_player = false) {
    int out[2];
    if (pipe(out) != 0) return "no pipe";
    pid_t child = fork();
    if (child == 0) {
        close(out[0]);
        // SIGALRM kills the child by default, so a blocked open comes back as "ended by signal 14"
        // on Linux.
        alarm(CHILD_SECONDS);
        struct rlimit memory = {CHILD_MEMORY, CHILD_MEMORY};
        setrlimit(RLIMIT_AS, &memory);
        // The group goes first, because once setuid has given up root, setgid would be refused.
        if (as_player && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(99);
        std::string said = action();
        if (write(out[1], said.data(), said.size()) < 0) _exit(98);
        _exit(0);
    }
    // While the parent held a write end, read would never see end of file and the loop below would
    // not finish.
    close(out[1]);
    std::string said;
    char block[256];
    ssize_t n;
    while ((n = read(out[0], block, sizeof block)) > 0) said.append(block, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    // Waiting comes after the pipe is drained; a child with more output than the pipe holds would
    // otherwise block in write while the parent waits for it.
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) return "ended by signal " + std::to_string(WTERMSIG(status));
    if (WEXITSTATUS(status) != 0) return "exit code " + std::to_string(WEXITSTATUS(status));
    return said;
}

std::string check_file(const char* path) {
    char message[256] = "";
    return check_resource_file(path, message, sizeof message) ? "ok" : message;
}

class NotRegularFiles : public GameTest {
protected:
    TempWorkDir dir;
};

TEST_F(NotRegularFiles, ResourceFileThatIsNotARegularFileIsRefusedAtOnce) {
    const struct {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"a link to /dev/zero", [] { ASSERT_EQ(symlink("/dev/zero", "quelbstuff.dat"), 0); }},
        {"a FIFO", [] { ASSERT_EQ(mkfifo("quelbstuff.dat", 0644), 0); }},
        {"a folder", [] { ASSERT_EQ(mkdir("quelbstuff.dat", 0755), 0); }},
    };
    for (const auto& c : cases) {
        c.make();
        EXPECT_EQ(in_child([] { return check_file("quelbstuff.dat"); }),
                  "quelbstuff.dat: is not a regular file.")
            << c.what;
        char message[256] = "";
        // The child fills its own copy of message, so the text has to travel back as the returned
        // string.
        EXPECT_EQ(in_child([&] {
                      return std::string(load_resource_file("quelbstuff.dat", message, sizeof message)
                                             ? "loaded" : message);
                  }),
                  "quelbstuff.dat: is not a regular file.")
            << c.what;
        // remove also deletes an empty folder, which frees the name; the next case's mkfifo or
        // mkdir would fail on an existing one.
        std::remove("quelbstuff.dat");
    }
}

TEST_F(NotRegularFiles, ResourceFileThePlayerMayNotReadIsReportedAsSuch) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    // User 65534 needs search permission on the folder, so that the refusal comes from the file's
    // own 0600 mode.
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    dir.write("quelbstuff.dat", {'s', 'l', 'h', '.', 'A', 'L', 'L', '.'});
    ASSERT_EQ(chmod("quelbstuff.dat", 0600), 0);
    EXPECT_EQ(in_child([] { return check_file("quelbstuff.dat"); }, true),
              "quelbstuff.dat: cannot be read: Permission denied.");
    std::remove("quelbstuff.dat");
    EXPECT_EQ(check_file("quelbstuff.dat"), "quelbstuff.dat missing.");
}

TEST_F(NotRegularFiles, ScoreFileThatIsAFifoCountsAsNoFileAndIsLeftAlone) {
    ASSERT_EQ(mkfifo("qscores.zob", 0644), 0);
    EXPECT_EQ(in_child([] {
                  load_score_table();
                  save_score_table();
                  return std::to_string(score_table[0].score) + " " + std::to_string(score_table[9].score);
              }),
              "50000 5000");
    struct stat st;
    // Still a FIFO after the save: the child neither wrote a new file over the name nor removed
    // it.
    ASSERT_EQ(lstat("qscores.zob", &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(NotRegularFiles, LevelFileThatIsAFifoGivesEmptyStages) {
    ASSERT_EQ(mkfifo("qlev.bof", 0644), 0);
    EXPECT_EQ(in_child([] {
                  // Every cell starts nonzero, so a count of 0 shows that load_levels cleared the
                  // grids itself.
                  std::memset(stages, 0x11, sizeof stages);
                  load_levels();
                  int standing = 0;
                  for (const StageRecord& stage : stages)
                      for (int8_t cell : stage.grid) standing += cell != 0;
                  return std::to_string(standing);
              }),
              "0");
}

TEST_F(NotRegularFiles, AnOpenFileIsReadAsItWasEvenIfItsNameIsReplaced) {
    dir.write("checked", {'o', 'l', 'd'});
    dir.write("other", {'n', 'e', 'w'});
    int fd = open_regular_file("checked", O_RDONLY);
    ASSERT_GE(fd, 0);
    char path[64];
    path_of_open_file(fd, "checked", path, sizeof path);
    // The name now leads to "new"; the old contents live on only through fd, which must stay open
    // until path has been opened again.
    ASSERT_EQ(std::rename("other", "checked"), 0);
    int again = open(path, O_RDONLY);
    ASSERT_GE(again, 0) << path;
    char bytes[4] = {};
    EXPECT_EQ(read(again, bytes, 3), 3);
    EXPECT_STREQ(bytes, "old");
    close(again);
    close(fd);
}

}  // namespace
