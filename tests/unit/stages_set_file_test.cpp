// Stage-set files: both forms read, saved atomically side by side, and a damaged set refused
// with nothing written over it.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "base/whole_file_save.h"
#include "scores_support.h"
#include "stages/chosen_set.h"
#include "stages/level_text.h"
#include "stages/levels.h"
#include "stages/stage_set_file.h"
#include "support/temp_dir.h"

namespace {

// Saves stage sets in a temporary working folder, reads them back and compares grids, names,
// messages and the files left on disk. The tests share these two sets: fill prepares written,
// save_stage_set_file stores it in a binary and a text form, and read_set leaves its result in
// read_back, where it lasts until the next read. Stage names come from the text form, so an empty
// name after a good read means that the text was not used. The last tests call save_file_whole
// directly, for its temporaries, failures and links.
StageSet written, read_back;

void fill(StageSet& set) {
    std::memset(&set, 0, sizeof set);
    for (int s = 0; s < STAGE_COUNT; s++) {
        // The values stay within 0..15, the range that half a byte can hold. Stage 0 begins 0, 7,
        // 14, 5 and stage 1 begins 1, 8, 15, 6, so shifted cells or swapped neighbouring stages do
        // not compare equal.
        for (int i = 0; i < GRID_CELLS; i++) set.stages[s].grid[i] = static_cast<int8_t>((i * 7 + s) % 16);
        std::snprintf(set.stages[s].name, STAGE_NAME_BYTES, "Stage number %d", s + 1);
    }
}

// The files that belong to a set: its binary form, its text form and its top ten.
TEST(SetFileNames, EachFormAndTheTopTenBesideTheSet) {
    // Just the last dot of the file's own name can begin an extension, so my.castle.bof keeps its
    // inner dot and dir.d/castle has none. In the castle.zob row the text path replaces the
    // ending, while the score path treats it as part of the name and appends another .zob.
    struct Case {
        const char* path;
        bool set_file;
        const char* binary;
        const char* text;
        const char* scores;
    } cases[] = {
        {"castle.bof", true, "castle.bof", "castle.txt", "castle.zob"},
        {"castle.txt", true, "castle.bof", "castle.txt", "castle.zob"},
        {"sets/my.castle.bof", true, "sets/my.castle.bof", "sets/my.castle.txt", "sets/my.castle.zob"},
        {"dir.d/castle", false, "dir.d/castle", "dir.d/castle.txt", "dir.d/castle.zob"},
        {"castle.zob", false, "castle.zob", "castle.txt", "castle.zob.zob"},
        {"qlev.bof", true, "qlev.bof", "qlev.txt", "qlev.zob"},
    };
    for (const Case& c : cases) {
        char out[256];
        EXPECT_EQ(names_a_set_file(c.path), c.set_file) << c.path;
        binary_path_of(c.path, out, sizeof out);
        EXPECT_STREQ(out, c.binary) << c.path;
        text_path_of(c.path, out, sizeof out);
        EXPECT_STREQ(out, c.text) << c.path;
        set_score_path(c.path, out, sizeof out);
        EXPECT_STREQ(out, c.scores) << c.path;
    }
}

SetFileResult read_set(const std::string& path, std::string* message = nullptr) {
    // Starts empty, so a read that writes no message hands back an empty string.
    char text[512] = "";
    SetFileResult result = read_stage_set_file(path.c_str(), read_back, text, sizeof text);
    if (message) *message = text;
    return result;
}

// Names are left out because the binary form has no room for them: 32 stages of 440 cells, two
// cells to a byte, already fill its 7040 bytes. The tests check names separately.
bool same_grids(const StageSet& a, const StageSet& b) {
    for (int s = 0; s < STAGE_COUNT; s++)
        if (std::memcmp(a.stages[s].grid, b.stages[s].grid, GRID_CELLS) != 0) return false;
    return true;
}

TEST(StageSetFile, SavesBothFormsAndEachReadsBackTheSame) {
    TempWorkDir dir;
    fill(written);
    char message[512];
    ASSERT_TRUE(save_stage_set_file("mine.bof", written, message, sizeof message)) << message;
    EXPECT_EQ(dir.read("mine.bof").size(), static_cast<size_t>(LEVEL_FILE_BYTES));
    ASSERT_EQ(read_set("mine.bof"), SET_READ);
    EXPECT_TRUE(same_grids(read_back, written));
    // The last stage's name shows that the text form was read through to its end.
    EXPECT_STREQ(read_back.stages[31].name, "Stage number 32");  // from mine.txt beside it
    ASSERT_EQ(read_set("mine.txt"), SET_READ);
    EXPECT_TRUE(same_grids(read_back, written));
    EXPECT_STREQ(read_back.stages[0].name, "Stage number 1");
    // No temporary file is left behind.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) files += entry.is_regular_file();
    EXPECT_EQ(files, 2);
}

TEST(StageSetFile, ATextSetSavesItsBinaryFormBeside) {
    TempWorkDir dir;
    fill(written);
    char message[512];
    ASSERT_TRUE(save_stage_set_file("castle.txt", written, message, sizeof message)) << message;
    EXPECT_TRUE(dir.exists("castle.bof"));
    EXPECT_TRUE(dir.exists("castle.txt"));
    // A dot in a folder's name is no extension: the set is saved as named, its text beside it.
    std::filesystem::create_directory("a.b");
    // Were the dot in the folder's name taken for an extension, this save would produce a.bof and
    // a.txt, which the last two checks rule out.
    ASSERT_TRUE(save_stage_set_file("a.b/castle", written, message, sizeof message)) << message;
    EXPECT_TRUE(dir.exists("a.b/castle"));
    EXPECT_TRUE(dir.exists("a.b/castle.txt"));
    EXPECT_FALSE(dir.exists("a.bof"));
    EXPECT_FALSE(dir.exists("a.txt"));
}

TEST(StageSetFile, NamesBesideABinarySetAreTakenOnlyWhenTheGridsAgree) {
    TempWorkDir dir;
    fill(written);
    char message[512];
    ASSERT_TRUE(save_stage_set_file("mine.bof", written, message, sizeof message));
    std::vector<unsigned char> bytes = dir.read("mine.bof");
    // Flips the lowest bit of both half-bytes, so two cells change while the file keeps its size
    // and its values stay within 0..15. The set is still readable, but it no longer matches
    // mine.txt.
    bytes[100] ^= 0x11;
    dir.write("mine.bof", bytes);
    ASSERT_EQ(read_set("mine.bof"), SET_READ);
    EXPECT_STREQ(read_back.stages[0].name, "");
}

TEST(StageSetFile, AMissingSetIsToldApart) {
    TempWorkDir dir;
    EXPECT_EQ(read_set("none.bof"), SET_MISSING);
}

TEST(StageSetFile, DamagedSetsAreRefusedWithAClearMessageAndLeftAsTheyAre) {
    TempWorkDir dir;
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        std::string message;
    } cases[] = {
        {"short.bof", std::vector<unsigned char>(LEVEL_FILE_BYTES - 40, 0x11),
         "short.bof: not a stage set: a set is 7040 bytes in the level file's form, or the text form, and this "
         "file has 7000 bytes"},
        {"long.bof", std::vector<unsigned char>(LEVEL_FILE_BYTES + 1, 0),
         "long.bof: not a stage set: a set is 7040 bytes in the level file's form, or the text form, and this "
         "file has 7041 bytes"},
        {"empty.bof", {}, "empty.bof: not a stage set: a set is 7040 bytes in the level file's form, or the text "
                          "form, and this file has 0 bytes"},
        {"bad.txt", std::vector<unsigned char>({'s', 't', 'a', 'g', 'e', ' ', '2', '\n'}),
         "bad.txt:1: expected the header of stage 1, found 'stage 2'"},
    };
    // Sizes just off 7040 are refused as well as an empty file, and the text case must name the
    // line at fault. Reading the bytes again shows that a refusal does not touch the file.
    for (const Case& c : cases) {
        dir.write(c.name, c.bytes);
        std::string message;
        EXPECT_EQ(read_set(c.name, &message), SET_REFUSED) << c.name;
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(dir.read(c.name), c.bytes);
    }
}

// A disk that fills up part-way (here a file size limit that takes the binary form but not the
// text form): neither form is replaced, so the two still agree and the names stay.
TEST(StageSetFile, BothFormsAreReplacedTogetherOrNeither) {
    TempWorkDir dir;
    fill(written);
    char message[512];
    ASSERT_TRUE(save_stage_set_file("mine.bof", written, message, sizeof message)) << message;
    const std::vector<unsigned char> old_binary = dir.read("mine.bof"), old_text = dir.read("mine.txt");
    StageSet changed = written;
    // Cell 0 was 0 in written, so the old and new grids differ and a half-finished save would
    // leave two forms that disagree.
    changed.stages[0].grid[0] = 9;
    std::snprintf(changed.stages[0].name, STAGE_NAME_BYTES, "Renamed");

    struct rlimit old_limit;
    getrlimit(RLIMIT_FSIZE, &old_limit);
    struct rlimit small = old_limit;
    // 7140 bytes: the binary form needs 7040, while the text form has 14080 cells to write and
    // runs past the limit.
    small.rlim_cur = LEVEL_FILE_BYTES + 100;
    // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write fails with an error that the save can report.
    auto old_handler = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = save_stage_set_file("mine.bof", changed, message, sizeof message);
    // The limit holds for the whole process, so it is lifted before the checks and before later
    // tests write files.
    setrlimit(RLIMIT_FSIZE, &old_limit);
    signal(SIGXFSZ, old_handler);

    EXPECT_FALSE(saved);
    EXPECT_NE(std::string(message).find("Cannot save mine.bof"), std::string::npos) << message;
    EXPECT_EQ(dir.read("mine.bof"), old_binary);
    EXPECT_EQ(dir.read("mine.txt"), old_text);
    // If the binary form alone had been replaced, its grids would disagree with the old text and
    // this name would come back empty.
    ASSERT_EQ(read_set("mine.bof"), SET_READ);
    EXPECT_STREQ(read_back.stages[0].name, "Stage number 1");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(".")) names.push_back(entry.path().filename());
    EXPECT_EQ(names.size(), 2u) << "no temporary left";
}

// The form saved beside the set may be a link or a second name: it is written through only to
// a file of its own form; anything else is left as it is, and the save refused with a message.
TEST(StageSetFile, AFormBesideThatLinksElsewhereIsWrittenOnlyToAFileOfItsForm) {
    fill(written);
    char message[512];
    const std::vector<unsigned char> victim = {'a', 'l', 'i', 'a', 's', ' ', 'l', 's', '\n'};
    struct Case {
        const char* what;
        const char* set;     // the set's own file, saved
        const char* beside;  // the other form's name, planted as a link or second name
        bool hard;           // a second name rather than a symbolic link
        bool to_a_set;       // the file it names is a set's file of the beside form's kind
    } cases[] = {
        {"text form linked to a text file", "castle.bof", "castle.txt", false, false},
        {"text form, a second name of a text file", "castle.bof", "castle.txt", true, false},
        {"binary form linked to a text file", "keep.txt", "keep.bof", false, false},
        {"text form linked to a set's text form", "castle.bof", "castle.txt", false, true},
        {"binary form linked to a level file", "keep.txt", "keep.bof", false, true},
        {"binary form, a second name of a level file", "keep.txt", "keep.bof", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempWorkDir dir;
        std::filesystem::create_directory("elsewhere");
        // This one save creates both set.bof and set.txt, so either can serve as the target of the
        // matching form.
        ASSERT_TRUE(save_stage_set_file("elsewhere/set.bof", written, message, sizeof message)) << message;
        const bool text = std::string(c.beside).find(".txt") != std::string::npos;
        const std::string target = c.to_a_set ? (text ? "elsewhere/set.txt" : "elsewhere/set.bof") : "victim.rc";
        if (!c.to_a_set) dir.write("victim.rc", victim);
        const std::vector<unsigned char> before = dir.read(target);
        if (c.hard) {
            ASSERT_EQ(link(target.c_str(), c.beside), 0);
        } else {
            ASSERT_EQ(symlink(target.c_str(), c.beside), 0);
        }
        // A changed cell makes a save that goes through visible in the bytes.
        StageSet changed = written;
        changed.stages[0].grid[0] = 9;
        const bool saved = save_stage_set_file(c.set, changed, message, sizeof message);
        EXPECT_EQ(saved, c.to_a_set) << message;
        if (c.to_a_set) {
            EXPECT_NE(dir.read(c.beside), before) << "saved through";
            continue;
        }
        EXPECT_EQ(dir.read(target), before) << "left as it is";
        EXPECT_FALSE(dir.exists(c.set)) << "neither form saved";
        // The message opens with the set's binary name, whichever form was saved: castle.bof with
        // castle.txt beside it gives "Cannot save castle.bof: castle.txt is a link...", and
        // keep.txt gives "Cannot save keep.bof: keep.bof is a link...".
        EXPECT_EQ(std::string(message), "Cannot save " + std::string(text ? c.set : c.beside) + ": " + c.beside +
                                            " is a link to a file that is not a stage set; it is left as it is");
        struct stat st;
        // lstat looks at the name itself, where stat would follow it. A second name is an ordinary
        // directory entry for the file, so it does not count as a symbolic link.
        ASSERT_EQ(lstat(c.beside, &st), 0);
        EXPECT_EQ(S_ISLNK(st.st_mode), !c.hard) << "the link stays";
    }
}

// A FIFO is refused at once as a set, and passed over as the text form beside a good set.
TEST(StageSetFile, AFifoNeverHoldsTheReadUp) {
    // Opening a FIFO for reading normally waits for a writer, and none ever comes here. The
    // watchdog is declared first and so destroyed last, which keeps it in force while the folder
    // is cleaned up.
    Watchdog watchdog{30};
    TempWorkDir dir;
    ASSERT_EQ(mkfifo("pipe.bof", 0600), 0);
    std::string message;
    EXPECT_EQ(read_set("pipe.bof", &message), SET_REFUSED);
    EXPECT_EQ(message, "pipe.bof: cannot be read: not a regular file");
    fill(written);
    char text[512];
    ASSERT_TRUE(save_stage_set_file("mine.bof", written, text, sizeof text)) << text;
    // A FIFO takes the place of the text form, so the grids can come only from mine.bof and the
    // names stay empty.
    ASSERT_EQ(unlink("mine.txt"), 0);
    ASSERT_EQ(mkfifo("mine.txt", 0600), 0);
    ASSERT_EQ(read_set("mine.bof"), SET_READ);
    EXPECT_TRUE(same_grids(read_back, written));
    EXPECT_STREQ(read_back.stages[0].name, "");
}

// Temporaries that a killed save left beside a file go at a later save once they are old.
TEST(FileSave, OldTemporariesOfAKilledSaveAreRemoved) {
    TempWorkDir dir;
    dir.write("mine.bof", {1});
    dir.write("mine.bof.0a1b2c", {2});  // killed long ago
    dir.write("mine.bof.3d4e5f", {3});  // maybe a save going on now
    dir.write("mine.bof.backup", {4});  // not a temporary of the game's
    // Access and modification times one hour back. The backup file is made just as old, so it is
    // its name that spares it: its ending also has six characters, but k, u and p are not
    // hexadecimal digits. The fresh 3d4e5f file is spared by its age.
    struct timeval old_times[2] = {{std::time(nullptr) - 3600, 0}, {std::time(nullptr) - 3600, 0}};
    ASSERT_EQ(utimes("mine.bof.0a1b2c", old_times), 0);
    ASSERT_EQ(utimes("mine.bof.backup", old_times), 0);
    const unsigned char bytes[] = {7};
    ASSERT_TRUE(save_file_whole("mine.bof", bytes, sizeof bytes));
    EXPECT_FALSE(dir.exists("mine.bof.0a1b2c"));
    EXPECT_TRUE(dir.exists("mine.bof.3d4e5f"));
    EXPECT_TRUE(dir.exists("mine.bof.backup"));
}

TEST(FileSave, AFailedSaveLeavesTheOldFileAndNoTemporary) {
    TempWorkDir dir;
    dir.write("kept", {1, 2, 3});
    ASSERT_EQ(mkdir("locked", 0500), 0);
    const unsigned char bytes[] = {9, 9};
    // Root may write to a folder whatever its permission bits say, so the locked folder proves
    // nothing in that case.
    if (geteuid() != 0) {
        EXPECT_FALSE(save_file_whole("locked/new", bytes, sizeof bytes));
    }
    EXPECT_FALSE(save_file_whole("missing/folder/new", bytes, sizeof bytes));
    EXPECT_EQ(dir.read("kept"), std::vector<unsigned char>({1, 2, 3}));
    chmod("locked", 0700);
}

TEST(FileSave, ALinkKeepsPointingAtTheSavedFileAndItsModeStays) {
    TempWorkDir dir;
    dir.write("real.bof", {1});
    chmod("real.bof", 0600);
    ASSERT_EQ(symlink("real.bof", "link.bof"), 0);
    const unsigned char bytes[] = {4, 5};
    // Renaming a temporary over link.bof would turn the link into a regular file. The save has to
    // find the file behind the link and replace that one, keeping its mode.
    ASSERT_TRUE(save_file_whole("link.bof", bytes, sizeof bytes));
    struct stat link_info, real_info;
    ASSERT_EQ(lstat("link.bof", &link_info), 0);
    EXPECT_TRUE(S_ISLNK(link_info.st_mode));
    EXPECT_EQ(dir.read("real.bof"), std::vector<unsigned char>({4, 5}));
    ASSERT_EQ(stat("real.bof", &real_info), 0);
    EXPECT_EQ(real_info.st_mode & 0777, 0600u);
}

}  // namespace
