// The score table: defaults, the file byte for byte, insertion, and saves that fail safely.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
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
#include "support/game_fixture.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

using Bytes = std::vector<unsigned char>;

constexpr char FILE_NAME[] = "qscores.zob";
constexpr char OLD_TEMP_NAME[] = "qscores.zob.tmp";  // the fixed name earlier saves used

// Names in the working folder besides the score file: temporaries a save left behind.
int leftovers() {
    int count = 0;
    // Looks at the top level only, so entries inside a folder that has the score file's name are
    // not counted.
    for (const auto& entry : std::filesystem::directory_iterator("."))
        if (entry.path().filename() != FILE_NAME) count++;
    return count;
}

// One file entry: score little-endian, then the 16 name bytes as given (zero padded).
void put_entry(Bytes& bytes, uint32_t value, const std::string& name) {
    // Lowest byte first: 50000 is 0xC350 and becomes 50 C3 00 00. A name longer than 16 bytes is
    // cut, with no zero after it.
    for (int b = 0; b < 4; b++) bytes.push_back((value >> (8 * b)) & 0xFF);
    for (int i = 0; i < 16; i++) bytes.push_back(i < static_cast<int>(name.size()) ? name[i] : 0);
}

Bytes default_file() {
    Bytes bytes;
    for (int k = 0; k < 10; k++) put_entry(bytes, 50000 - 5000 * k, "Quelb          ");
    return bytes;
}

// A file of ten entries with distinct scores and names.
Bytes sample_file() {
    Bytes bytes;
    // The values are deliberately out of order, so a load that sorted would be noticed. 4000000000
    // does not fit a signed 32-bit number, and 2560, 1050, 13, 10 and 26 contain the bytes 0A, 0D
    // and 1A.
    const uint32_t values[10] = {90000, 80000, 70000, 4000000000u, 2560, 1050, 13, 10, 26, 0};
    for (int k = 0; k < 10; k++) put_entry(bytes, values[k], "player " + std::to_string(k));
    return bytes;
}

// Gives the table in memory in the file's layout, for comparison with the expected bytes. Names
// are copied raw, so bytes after a name's closing zero count too. This relies on entries lying 20
// bytes apart in memory with the name at offset 4.
Bytes table_bytes() {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(score_table);
    Bytes bytes;
    for (int k = 0; k < 10; k++) {
        uint32_t v = score_table[k].score;
        for (int b = 0; b < 4; b++) bytes.push_back((v >> (8 * b)) & 0xFF);
        bytes.insert(bytes.end(), p + 20 * k + 4, p + 20 * k + 20);
    }
    return bytes;
}

// The reverse of table_bytes: fills the table directly, without load_score_table, so a test can
// save or insert from a known state. It needs at least 200 bytes.
void set_table(const Bytes& bytes) {
    std::memset(score_table, 0, sizeof score_table);
    for (int k = 0; k < 10; k++) {
        const unsigned char* e = bytes.data() + 20 * k;
        // The top byte is widened to unsigned before the shift; as a plain int, a byte of 0x80 or
        // more would be shifted into the sign bit.
        score_table[k].score = e[0] | e[1] << 8 | e[2] << 16 | uint32_t{e[3]} << 24;
        std::memcpy(score_table[k].name, e + 4, 16);
    }
}

class ScoreTable : public GameTest {
protected:
    // The score file's name is relative, so each test needs a working folder of its own.
    TempWorkDir dir;
};

TEST_F(ScoreTable, MissingFileGivesTheDefaultsAndCreatesThemByteForByte) {
    load_score_table();
    EXPECT_EQ(table_bytes(), default_file());
    EXPECT_EQ(score_table[0].score, 50000u);
    EXPECT_EQ(score_table[9].score, 5000u);
    EXPECT_STREQ(score_table[4].name, "Quelb          ");
    EXPECT_EQ(dir.read(FILE_NAME), default_file());
    EXPECT_EQ(leftovers(), 0);
}

TEST_F(ScoreTable, ExistingFileIsReadAsItStandsWithoutChangingIt) {
    dir.write(FILE_NAME, sample_file());
    load_score_table();
    // The expected bytes are in the same unsorted order as the file, so loading must not rank the
    // entries.
    EXPECT_EQ(table_bytes(), sample_file());
    EXPECT_EQ(score_table[3].score, 4000000000u);
    EXPECT_STREQ(score_table[5].name, "player 5");
    EXPECT_EQ(dir.read(FILE_NAME), sample_file());
}

TEST_F(ScoreTable, BytesTenThirteenAndTwentySixRoundTrip) {
    // These are newline, carriage return and Ctrl-Z, which a stream opened in text mode may
    // translate or take for the end of the file on some systems.
    Bytes bytes;
    // 1050 is 1A 04, 2560 is 00 0A, 3338 is 0A 0D; names full of 10, 13 and 26
    put_entry(bytes, 1050, "\x0a\x0d\x1a\x0a\x0d\x1a");
    // The literal is split because a hex escape takes every hex digit after it: unsplit, \x0ab
    // would be read as one number.
    put_entry(bytes, 2560, "a\x0d\x0a" "b");
    put_entry(bytes, 3338, "\x1a");
    for (int k = 3; k < 10; k++) put_entry(bytes, 0x0A0D1A0A, "\x0d\x0a\x0d\x0a\x1a");
    dir.write(FILE_NAME, bytes);
    load_score_table();
    EXPECT_EQ(score_table[0].score, 1050u);
    EXPECT_EQ(score_table[1].score, 2560u);
    EXPECT_EQ(score_table[2].score, 3338u);
    EXPECT_EQ(score_table[9].score, 0x0A0D1A0Au);
    EXPECT_EQ(table_bytes(), bytes);
    std::memset(score_table, 0, sizeof score_table);
    set_table(bytes);
    save_score_table();
    EXPECT_EQ(dir.read(FILE_NAME), bytes);
}

TEST_F(ScoreTable, ShortFilesFillWhatTheyHoldAndLeaveTheRestZero) {
    const Bytes full = sample_file();
    // The cuts fall at different points of an entry: 1 and 3 inside the first score, 20 after one
    // whole entry, 47 three bytes into the third name (40 + 4 + 3), and 199 one byte short of a
    // table. Size 0 shows that an empty file gives zeros, not the defaults a missing file gives.
    for (size_t size : {size_t{0}, size_t{1}, size_t{3}, size_t{20}, size_t{47}, size_t{199}}) {
        std::memset(score_table, 0, sizeof score_table);
        dir.write(FILE_NAME, Bytes(full.begin(), full.begin() + size));
        load_score_table();
        Bytes expected(full.begin(), full.begin() + size);
        expected.resize(200, 0);
        EXPECT_EQ(table_bytes(), expected) << size << " bytes";
        EXPECT_EQ(dir.read(FILE_NAME).size(), size) << "loading never writes";
    }
}

// A longer file is the game's own too: its first 200 bytes are the table, and the save puts
// the 200 bytes of the table in its place; no second table is made elsewhere.
TEST_F(ScoreTable, LongFileIsReadAndTheTableSavedInItsPlace) {
    ScopedEnv data_home("XDG_DATA_HOME", (dir.path() + "/own").c_str());
    Bytes bytes = sample_file();
    Bytes tail(77, 0xEE);
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    dir.write(FILE_NAME, bytes);
    load_score_table();
    EXPECT_EQ(table_bytes(), sample_file());
    score_table[9].score = 5;
    save_score_table();
    EXPECT_EQ(dir.read(FILE_NAME), table_bytes());
    EXPECT_FALSE(dir.exists("own/quelb/qscores.zob"));
    std::memset(score_table, 0, sizeof score_table);
    load_score_table();
    EXPECT_EQ(score_table[9].score, 5u);
}

// A short file (what a crash leaves) gives its entries, the rest zero, and is saved whole in
// its place: the top ten is not split in two.
TEST_F(ScoreTable, ShortFileIsSavedWholeInItsPlace) {
    ScopedEnv data_home("XDG_DATA_HOME", (dir.path() + "/own").c_str());
    const Bytes full = sample_file();
    for (size_t size : {size_t{0}, size_t{20}, size_t{50}, size_t{199}}) {
        dir.write(FILE_NAME, Bytes(full.begin(), full.begin() + size));
        load_score_table();
        save_score_table();
        Bytes expected(full.begin(), full.begin() + size);
        expected.resize(200, 0);
        EXPECT_EQ(dir.read(FILE_NAME), expected) << size << " bytes";
        EXPECT_FALSE(dir.exists("own/quelb/qscores.zob")) << size << " bytes";
    }
}

TEST_F(ScoreTable, SaveWritesTheTableAndLeavesNoTemporary) {
    set_table(sample_file());
    save_score_table();
    EXPECT_EQ(dir.read(FILE_NAME), sample_file());
    EXPECT_EQ(leftovers(), 0);
    score_table[2].score = 123456;
    // Without this, "ANNA" and its zero would cover only five bytes of "player 2" and leave "r 2"
    // behind them, while put_entry pads the expected name with zeros.
    std::memset(score_table[2].name, 0, 16);
    std::strcpy(score_table[2].name, "ANNA");
    save_score_table();
    Bytes expected = sample_file();
    Bytes entry;
    put_entry(entry, 123456, "ANNA");
    // Entry 2 starts at byte 2 * 20 = 40.
    std::copy(entry.begin(), entry.end(), expected.begin() + 40);
    EXPECT_EQ(dir.read(FILE_NAME), expected);
}

TEST_F(ScoreTable, SaveKeepsThePermissionsOfTheFile) {
    dir.write(FILE_NAME, default_file());
    // Set after the file is written, since a new file's mode depends on the umask. A save that
    // puts a new file in place has to carry this mode over.
    chmod(FILE_NAME, 0640);
    set_table(sample_file());
    save_score_table();
    struct stat st;
    ASSERT_EQ(stat(FILE_NAME, &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(dir.read(FILE_NAME), sample_file());
}

TEST_F(ScoreTable, LeftoverFolderAtTheOldTemporaryNameDoesNotStopTheSave) {
    dir.write(FILE_NAME, sample_file());
    // A folder cannot be opened for writing as a file, so a save that still used this name would
    // fail here.
    std::filesystem::create_directory(OLD_TEMP_NAME);
    set_table(default_file());
    save_score_table();
    EXPECT_EQ(dir.read(FILE_NAME), default_file());
    EXPECT_TRUE(std::filesystem::is_directory(OLD_TEMP_NAME));
}

TEST_F(ScoreTable, SaveThatRunsOutOfSpacePartWayLeavesTheOldFileAndNoTemporary) {
    dir.write(FILE_NAME, sample_file());
    set_table(default_file());
    // A file size limit of 100 bytes: the write stops half-way, as on a full disk.
    struct rlimit old_limit;
    getrlimit(RLIMIT_FSIZE, &old_limit);
    struct rlimit small = old_limit;
    // Only the soft limit is lowered; a process without privileges may raise it again up to the
    // hard limit, which the restore below depends on.
    small.rlim_cur = 100;
    // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored the write fails with an error instead, so this must come before setrlimit.
    auto old_handler = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    save_score_table();
    // Restored before the checks, so the limit cannot affect anything the test binary writes
    // later, and before the signal handler comes back.
    setrlimit(RLIMIT_FSIZE, &old_limit);
    signal(SIGXFSZ, old_handler);
    EXPECT_EQ(dir.read(FILE_NAME), sample_file());
    EXPECT_EQ(leftovers(), 0);
}

TEST_F(ScoreTable, RenameThatFailsLeavesTheOldFileAndNoTemporary) {
    // A score file that is a directory cannot be replaced by a file.
    std::filesystem::create_directory(FILE_NAME);
    // An entry inside keeps the folder from being empty, so a plain remove of the score file's
    // name would fail as well.
    std::filesystem::create_directory(std::string(FILE_NAME) + "/keep");
    load_score_table();
    EXPECT_EQ(table_bytes(), default_file());
    save_score_table();
    EXPECT_TRUE(std::filesystem::is_directory(FILE_NAME));
    EXPECT_TRUE(std::filesystem::exists(std::string(FILE_NAME) + "/keep"));
    EXPECT_EQ(leftovers(), 0);
}

// A score file the player may read but not write, in a folder anyone may write: the
// defaults are shown, and neither start-up nor shutdown replaces the file. Run as an
// unprivileged user in a child process, since the test binary may run as root.
TEST_F(ScoreTable, ReadOnlyFileStaysUntouchedEvenInAWritableFolder) {
    dir.write(FILE_NAME, sample_file());
    ASSERT_EQ(chmod(FILE_NAME, 0444), 0);
    // In an open folder a save could replace the file by renaming another over it, whatever the
    // file's own mode, so the file's permissions have to be respected by the save itself.
    ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
    if (geteuid() != 0 && access(FILE_NAME, W_OK) == 0) GTEST_SKIP() << "cannot make it read-only";
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first, because after setuid the process no longer has the right to change
        // it. Root has to be given up since it may write a file of mode 0444.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
        load_score_table();
        // The child reports through its exit code, as a failed expectation in it would not reach
        // the parent. _exit also skips the cleanup that belongs to the parent.
        if (table_bytes() != default_file()) _exit(11);
        // Above the top default of 50000, so the table does change and the save has something new
        // to write.
        score = 99999;
        insert_score();
        save_score_table();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10: could not drop privileges, 11: not the defaults";
    EXPECT_EQ(dir.read(FILE_NAME), sample_file());
    EXPECT_EQ(leftovers(), 0);
}

class Insertion : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        set_table(default_file());
        // insert_score gives a new entry this name. The written \0 and the literal's own closing
        // zero complete the 16 bytes copied.
        std::memcpy(placeholder_name, "              \0", 16);
    }
};

TEST_F(Insertion, PlacesAtTheFirstScoreReachedNewestAboveEqual) {
    struct Case {
        uint32_t score;
        // The place is the first entry whose score is not above the new one: 27500 passes 30000 at
        // index 4 and stops at 25000, index 5. 4990 is below the last entry, 5000, and gets -1.
        // 4294967295 comes first only if scores compare as unsigned.
        int index;
    } cases[] = {{5000, 9}, {4990, -1}, {50000, 0}, {50001, 0}, {27500, 5}, {25000, 5},
                 {0, -1}, {4294967295u, 0}};
    for (const Case& c : cases) {
        // Filled again for each case, since the insertion before it moved entries down and dropped
        // the last.
        set_table(default_file());
        score = c.score;
        int index = insert_score();
        ASSERT_EQ(index, c.index) << c.score;
        Bytes expected = default_file();
        if (index >= 0) {
            Bytes entry;
            put_entry(entry, c.score, "              ");
            expected.insert(expected.begin() + 20 * index, entry.begin(), entry.end());
            expected.resize(200);  // the old tenth entry falls out
        }
        EXPECT_EQ(table_bytes(), expected) << c.score;
    }
}

TEST_F(Insertion, EqualScoreGoesAboveTheOldOne) {
    score = 5000;
    ASSERT_EQ(insert_score(), 9);
    EXPECT_STREQ(score_table[9].name, "              ");
    // The old 5000 fell out of the table, and the entry above it did not move.
    EXPECT_EQ(score_table[8].score, 10000u);
    score = 50000;
    ASSERT_EQ(insert_score(), 0);
    EXPECT_STREQ(score_table[0].name, "              ");
    EXPECT_STREQ(score_table[1].name, "Quelb          ");
    EXPECT_EQ(score_table[1].score, 50000u);
}

TEST_F(Insertion, UnsortedTableIsNotSorted) {
    const uint32_t values[10] = {100, 900, 50, 800, 20, 700, 10, 5, 3, 1};
    // Inserting 60 passes 100 and 900 and stops at 50, index 2. The entries from there move down
    // one place in their old order, and the final 1 drops out.
    for (int k = 0; k < 10; k++) score_table[k].score = values[k];
    score = 60;
    ASSERT_EQ(insert_score(), 2);  // 900 below stays below
    const uint32_t expected[10] = {100, 900, 60, 50, 800, 20, 700, 10, 5, 3};
    for (int k = 0; k < 10; k++) EXPECT_EQ(score_table[k].score, expected[k]) << k;
}

TEST_F(Insertion, FirstTitleOfARunOffersZeroWithAnEmptyName) {
    std::memset(placeholder_name, 0, 16);
    score = 0;
    set_table(sample_file());  // entry 9 has score 0
    // A score of 0 reaches the 0 in the last entry, because equal is enough.
    ASSERT_EQ(insert_score(), 9);
    EXPECT_EQ(score_table[9].score, 0u);
    // Checks all 16 bytes, so nothing of the replaced "player 9" may remain.
    for (char c : score_table[9].name) EXPECT_EQ(c, 0);

    std::memset(score_table, 0, sizeof score_table);  // an empty file
    // With every score 0, the first entry is already reached.
    ASSERT_EQ(insert_score(), 0);
    set_table(default_file());  // every score at least 1: no entry
    EXPECT_EQ(insert_score(), -1);
    EXPECT_EQ(table_bytes(), default_file());
}

}  // namespace
