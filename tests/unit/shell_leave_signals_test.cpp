// Ctrl+C, a logout or kill: the game saves the top ten and ends by the signal, never by abort.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/state.h"
#include "scores/score_table.h"
#include "shell/leave_signals.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"

namespace {

class LeaveSignals : public GameTest {
protected:
    TempWorkDir dir;
};

// In a child game: a name is entered in the top ten, the signal comes, and the game acts on it
// where it waits. The child ends by the signal, the name on disk.
TEST_F(LeaveSignals, EachSavesTheTopTenAndEndsByItsSignal) {
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal_number));
        std::remove("qscores.zob");
        const pid_t child = fork();
        if (child == 0) {
            load_score_table();
            score = 999999;
            const int place = insert_score();
            if (place < 0) _exit(2);
            std::memcpy(score_table[place].name, "KEPT", 5);
            catch_leave_signals();
            std::raise(signal_number);
            leave_if_signalled();
            _exit(3);  // not reached: the signal ends the program
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), signal_number);
        const std::vector<unsigned char> table = dir.read("qscores.zob");
        ASSERT_EQ(table.size(), 200u);
        EXPECT_EQ(std::string(table.begin() + 4, table.begin() + 8), "KEPT");
    }
}

}  // namespace
