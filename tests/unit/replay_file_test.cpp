// The replay file: what is written is read back the same, and a file that is cut short,
// damaged, of another format or not a replay at all is refused with its reason.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "replay/replay_file.h"
#include "replay/replay_store.h"
#include "support/temp_dir.h"

namespace {

using Bytes = std::vector<unsigned char>;

constexpr size_t FORMAT_AT = 4;  // the format version follows the four magic bytes
// This offset holds only for a replay that names no set. A set name and the one byte that goes
// with it lengthen the header, by 11 bytes for castle.bof, and the frames start that much later.
constexpr size_t FRAMES_AT = 45;  // the frame stream follows the 45 bytes of the header

// Writes the checksum again after a change, as a file made on purpose would carry it: FNV-1a
// over every byte before the last four.
void seal(Bytes& b) {
    // Each step XORs the byte in before it multiplies, and the product wraps modulo 2^32. Testing
    // i + 4 < size keeps a short buffer from underflowing here, but the store below still needs at
    // least four bytes. The sum goes in low byte first, so 0x11223344 is stored as 44 33 22 11.
    uint32_t sum = 2166136261u;
    for (size_t i = 0; i + 4 < b.size(); i++) sum = (sum ^ b[i]) * 16777619u;
    for (int i = 0; i < 4; i++) b[b.size() - 4 + i] = static_cast<unsigned char>(sum >> (8 * i));
}

// The opening run is one frame and 299 repeats of it, which at 128 repeats to a byte needs three
// bytes: 128, 128 and 43. The encoder must therefore carry a run over more than once.
Replay sample_replay() {
    Replay replay{};
    std::strcpy(replay.game_version, "9.8.7");
    replay.level_hash = 0x0123456789ABCDEFull;
    replay.seed = 0xDEADBEEF;
    replay.push_meter = 93;
    replay.paddle_y = 352;
    // Runs longer than one repeat byte holds, every field changing alone and all at once,
    // and the extremes of every field.
    for (int i = 0; i < 300; i++) replay.frames.push_back({200, 0, 0, 0});
    replay.frames.push_back({201, 0, 0, 0});
    replay.frames.push_back({201, 1, 0, 0});
    replay.frames.push_back({201, 1, 130, 0});
    replay.frames.push_back({201, 1, 130, -2});
    // From this frame to the next every field crosses the whole range of int, a step whose size
    // does not itself fit in an int.
    replay.frames.push_back({INT_MIN, INT_MAX, INT_MIN, INT_MAX});
    replay.frames.push_back({INT_MAX, INT_MIN, INT_MAX, INT_MIN});
    // No two of these frames in a row are equal, so none can be folded into a repeat. The last
    // one, at i = 128, is {2, 0, 128, -128} and goes past 127, the largest value of a signed byte.
    for (int i = 0; i < 129; i++) replay.frames.push_back({i % 3, i % 2, i, -i});
    // The frame count is taken from the vector and comes to 300 + 6 + 129 = 435. The lives are -1
    // so that a lost sign shows up in the round trip.
    replay.result = {123456, 17, -1, static_cast<uint32_t>(replay.frames.size()), 0xFEEDFACECAFEBEEFull};
    return replay;
}

// A short game: small enough to cut at every byte.
Replay small_replay() {
    Replay replay{};
    std::strcpy(replay.game_version, "1.1.0");
    replay.level_hash = 42;
    replay.seed = 7;
    // The second frame repeats the first, so even this short stream holds a repeat. The fourth
    // value of the result below is the number of these frames and must change with them.
    replay.frames = {{100, 0, 0, 0}, {100, 0, 0, 0}, {120, 1, 60, 0}, {130, 1, 0, 0}};
    replay.result = {550, 0, 2, 4, 99};
    return replay;
}

// The same game played on a stage set of the player's own.
Replay small_set_replay() {
    Replay replay = small_replay();
    std::strcpy(replay.set_name, "castle.bof");
    return replay;
}

// Compares field by field, so that a failure names the field and the frame. A field added to the
// replay must be added here too, or the round trips will not notice its loss.
void expect_same(const Replay& a, const Replay& b) {
    EXPECT_STREQ(a.game_version, b.game_version);
    EXPECT_STREQ(a.set_name, b.set_name);
    EXPECT_EQ(a.level_hash, b.level_hash);
    EXPECT_EQ(a.seed, b.seed);
    EXPECT_EQ(a.push_meter, b.push_meter);
    EXPECT_EQ(a.paddle_y, b.paddle_y);
    // The sizes must agree before the loop indexes both vectors. A failed ASSERT leaves only this
    // helper, and the calling test runs on.
    ASSERT_EQ(a.frames.size(), b.frames.size());
    for (size_t i = 0; i < a.frames.size(); i++) {
        EXPECT_EQ(a.frames[i].mouse_y, b.frames[i].mouse_y) << "frame " << i;
        EXPECT_EQ(a.frames[i].mouse_b, b.frames[i].mouse_b) << "frame " << i;
        EXPECT_EQ(a.frames[i].mickey_x, b.frames[i].mickey_x) << "frame " << i;
        EXPECT_EQ(a.frames[i].mickey_y, b.frames[i].mickey_y) << "frame " << i;
    }
    EXPECT_EQ(a.result.score, b.result.score);
    EXPECT_EQ(a.result.stage, b.result.stage);
    EXPECT_EQ(a.result.lives, b.result.lives);
    EXPECT_EQ(a.result.frames, b.result.frames);
    EXPECT_EQ(a.result.state_hash, b.result.state_hash);
}

// Drops the decoded replay and keeps the verdict, for the tests that only ask whether and why a
// buffer is refused.
ReplayProblem decode(const Bytes& bytes) {
    Replay out{};
    return decode_replay(bytes.data(), bytes.size(), out);
}

TEST(ReplayFile, EncodingRoundTrips) {
    // The default Replay adds the case of no frames at all, and the last one the header with a set
    // name.
    for (const Replay& replay : {sample_replay(), small_replay(), Replay{}, small_set_replay()}) {
        Bytes bytes = encode_replay(replay);
        Replay back{};
        ASSERT_EQ(decode_replay(bytes.data(), bytes.size(), back), REPLAY_OK);
        expect_same(replay, back);
    }
}

TEST(ReplayFile, RepeatedFramesTakeOneByteInAHundredAndTwentyEight) {
    Replay replay = small_replay();
    size_t before = encode_replay(replay).size();
    // The last frame of the small replay differs from the one before it, so these 12,800 copies
    // start a run of their own and fill exactly 100 bytes of 128 repeats each.
    replay.frames.insert(replay.frames.end(), 128 * 100, replay.frames.back());
    replay.result.frames = static_cast<uint32_t>(replay.frames.size());
    EXPECT_EQ(encode_replay(replay).size(), before + 100);
}

TEST(ReplayFile, EveryCutIsRefusedAsCutShort) {
    for (const Replay& replay : {small_replay(), small_set_replay()}) {
        const Bytes whole = encode_replay(replay);
        // The cuts begin at size 0 and pass through the magic and the header, so a buffer too
        // short to show its magic must also count as cut short and not as something other than a
        // replay.
        for (size_t size = 0; size < whole.size(); size++)
            EXPECT_EQ(decode(Bytes(whole.begin(), whole.begin() + size)), REPLAY_TRUNCATED)
                << "cut after " << size << " bytes";
    }
}

// The header names the set a game was played on; a game on the game's own stages keeps the
// first format byte for byte, so every replay recorded before still reads and verifies.
TEST(ReplayFile, TheHeaderNamesTheSetAndTheGamesOwnStagesKeepTheFirstFormat) {
    const Bytes own = encode_replay(small_replay());
    const Bytes on_set = encode_replay(small_set_replay());
    EXPECT_EQ(own[FORMAT_AT], REPLAY_FORMAT);
    EXPECT_EQ(on_set[FORMAT_AT], REPLAY_FORMAT_WITH_SET);
    EXPECT_EQ(on_set.size(), own.size() + 1 + std::strlen("castle.bof"));
    for (const char* golden : {"clumsy", "fair", "sharp"}) {
        std::FILE* in = std::fopen((std::string(QUELB_SOURCE_DIR "/tests/replays/") + golden + ".qrp").c_str(), "rb");
        ASSERT_NE(in, nullptr) << golden;
        // One MiB is the most that is read. A longer golden file would arrive cut and fail to
        // decode.
        Bytes bytes(1 << 20);
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), in));
        std::fclose(in);
        Replay replay{};
        ASSERT_EQ(decode_replay(bytes.data(), bytes.size(), replay), REPLAY_OK) << golden;
        EXPECT_STREQ(replay.set_name, "");
        // Reading alone would not show that the encoder has changed. Writing the same bytes again
        // pins its choices too, such as how runs are split.
        EXPECT_EQ(encode_replay(replay), bytes) << golden << " is written again byte for byte";
    }
    Bytes with_path = on_set;
    with_path[FORMAT_AT + 2 + 4 + REPLAY_VERSION_BYTES + 8 + 4 + 1 + 2 + 1 + 6] = '/';
    EXPECT_EQ(decode(with_path), REPLAY_DAMAGED) << "a set's name is a file name, never a path";
}

TEST(ReplayFile, EveryFlippedByteIsRefused) {
    for (const Replay& replay : {small_replay(), small_set_replay()}) {
        const Bytes whole = encode_replay(replay);
        for (size_t at = 0; at < whole.size(); at++) {
            // The flips change the lowest bit, the highest bit and all eight. A single changed
            // byte before the checksum always changes an FNV-1a sum, because XOR and
            // multiplication by an odd number can both be undone. The test asks only for a
            // refusal, since the reason depends on which field was hit.
            for (unsigned char flip : {0x01, 0x80, 0xFF}) {
                Bytes bytes = whole;
                bytes[at] ^= flip;
                EXPECT_NE(decode(bytes), REPLAY_OK) << "byte " << at << " flipped by " << int(flip);
            }
        }
    }
}

// One way to spoil a good file. The damage function edits its own copy in place and may change its
// size; being a plain function pointer, it takes only lambdas that capture nothing.
struct DamageCase {
    const char* name;
    void (*damage)(Bytes&);
    ReplayProblem expected;
};

// The rows without seal also fix the order of the checks: a changed format leaves the checksum
// wrong, yet must be reported as another format. The length is four bytes from offset 6, low byte
// first, so 0x7F at offset 9 claims over two billion bytes. The row that seals an untouched file
// shows that seal computes the sum the reader expects; otherwise the reserved-bit rows could be
// refused for their checksum alone.
const DamageCase DAMAGE_CASES[] = {
    {"another magic", [](Bytes& b) { b[0] = 'X'; }, REPLAY_NOT_A_REPLAY},
    {"a score file", [](Bytes& b) { b.assign(200, 0); }, REPLAY_NOT_A_REPLAY},
    {"a newer format", [](Bytes& b) { b[FORMAT_AT] = REPLAY_FORMAT_ASSISTED_WITH_SET + 1; }, REPLAY_OTHER_FORMAT},
    {"format 0", [](Bytes& b) { b[FORMAT_AT] = 0; }, REPLAY_OTHER_FORMAT},
    {"the format's high byte", [](Bytes& b) { b[FORMAT_AT + 1] ^= 1; }, REPLAY_OTHER_FORMAT},
    {"an extra byte", [](Bytes& b) { b.push_back(0); }, REPLAY_DAMAGED},
    {"a flipped checksum", [](Bytes& b) { b.back() ^= 1; }, REPLAY_DAMAGED},
    {"a frame byte changed", [](Bytes& b) { b[50] ^= 0x10; }, REPLAY_DAMAGED},
    {"a length one byte longer", [](Bytes& b) { b[6]++; }, REPLAY_TRUNCATED},
    {"a huge length", [](Bytes& b) { b[9] = 0x7F; }, REPLAY_DAMAGED},
    {"a length below the smallest file", [](Bytes& b) { std::memset(&b[6], 0, 4); }, REPLAY_DAMAGED},
    // The reader's own checks behind a right checksum.
    {"a sealed change is read", [](Bytes& b) { seal(b); }, REPLAY_OK},
    {"a reserved frame bit 0x10, sealed", [](Bytes& b) { b[FRAMES_AT] |= 0x10; seal(b); }, REPLAY_DAMAGED},
    {"a reserved frame bit 0x40, sealed", [](Bytes& b) { b[FRAMES_AT] |= 0x40; seal(b); }, REPLAY_DAMAGED},
};

TEST(ReplayFile, DamagedFilesGetTheirReason) {
    const Bytes whole = encode_replay(small_replay());
    // The reserved-bit rows rely on this byte: 0x81 has neither 0x10 nor 0x40 set, so OR-ing them
    // in gives 0x91 and 0xC1 and really changes the file.
    ASSERT_EQ(whole[FRAMES_AT], 0x81) << "the first frame names its mouse y alone";
    for (const DamageCase& c : DAMAGE_CASES) {
        Bytes bytes = whole;
        c.damage(bytes);
        EXPECT_EQ(decode(bytes), c.expected) << c.name;
    }
}

TEST(ReplayFile, EveryProblemHasItsOwnLine) {
    // The list is kept by hand, so a new problem is checked only once it is added here.
    const ReplayProblem problems[] = {REPLAY_UNREADABLE, REPLAY_NOT_A_REPLAY, REPLAY_OTHER_FORMAT,
                                      REPLAY_TRUNCATED,  REPLAY_DAMAGED,      REPLAY_OTHER_LEVELS};
    std::vector<std::string> seen;
    for (ReplayProblem p : problems) {
        std::string text = replay_problem_text(p);
        EXPECT_FALSE(text.empty());
        EXPECT_EQ(text.find('\n'), std::string::npos);
        for (const std::string& other : seen) EXPECT_NE(text, other);
        seen.push_back(text);
    }
}

TEST(ReplayStore, SavesWholeIntoNewFoldersAndLoadsBack) {
    TempWorkDir dir;
    const std::string path = dir.path() + "/deep/replays/last.qrp";
    const Replay replay = sample_replay();
    ASSERT_TRUE(save_replay(path.c_str(), replay));
    Replay back{};
    ASSERT_EQ(load_replay(path.c_str(), back), REPLAY_OK);
    expect_same(replay, back);

    ASSERT_TRUE(save_replay(path.c_str(), small_replay())) << "a second save replaces the first";
    // The target still holds the 435 frames and the fields of the first load, so loading must
    // replace old contents and not append to them.
    ASSERT_EQ(load_replay(path.c_str(), back), REPLAY_OK);
    expect_same(small_replay(), back);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path() + "/deep/replays")) {
        (void)entry;
        files++;
    }
    EXPECT_EQ(files, 1) << "no temporary file is left behind";
}

TEST(ReplayStore, AFailedSaveLeavesTheOldFile) {
    TempWorkDir dir;
    const std::string path = dir.path() + "/last.qrp";
    ASSERT_TRUE(save_replay(path.c_str(), small_replay()));
    const Bytes before = dir.read("last.qrp");
    // Without write permission on the folder no file can be created or renamed in it, though
    // last.qrp itself stays writable. A save that overwrote the old file in place would therefore
    // succeed and be caught.
    chmod(dir.path().c_str(), 0500);
    const bool saved = save_replay(path.c_str(), sample_replay());
    // The permission comes back before anything is checked, so the folder can be cleaned up even
    // when a check fails.
    chmod(dir.path().c_str(), 0700);
    // Root is not held back by permission bits, so under root the save may succeed and nothing is
    // expected.
    if (geteuid() != 0) {
        EXPECT_FALSE(saved);
        EXPECT_EQ(dir.read("last.qrp"), before);
    }
}

TEST(ReplayStore, ASaveThatCannotTakeThePlaceFailsAndLeavesNoTemporaryFile) {
    TempWorkDir dir;
    // The folder at the replay's name is not empty, so a rename cannot take its place. It is also
    // the single entry counted below.
    std::filesystem::create_directories(dir.path() + "/last.qrp/inside");
    EXPECT_FALSE(save_replay((dir.path() + "/last.qrp").c_str(), small_replay()));
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        (void)entry;
        files++;
    }
    EXPECT_EQ(files, 1);
    dir.write("plain", {1});
    EXPECT_FALSE(save_replay((dir.path() + "/plain/last.qrp").c_str(), small_replay()))
        << "a file where the folder should be";
}

// Only a replay, or nothing, is replaced by a replay: a file without a replay's header at its
// name, or a link to one, stays as it is; a link to a replay is saved through.
TEST(ReplayStore, OnlyAReplayOrNothingIsReplaced) {
    TempWorkDir dir;
    const Bytes text = {'a', 'l', 'i', 'a', 's', '\n'};
    dir.write("bashrc", text);
    ASSERT_TRUE(save_replay((dir.path() + "/real.qrp").c_str(), small_replay()));
    // Link names and targets are relative, which works because the temporary folder is also the
    // working folder.
    ASSERT_EQ(symlink("bashrc", "to_text.qrp"), 0);
    ASSERT_EQ(symlink("real.qrp", "to_replay.qrp"), 0);
    ASSERT_EQ(symlink("nowhere", "dangling.qrp"), 0);
    dir.write("text.qrp", text);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(save_replay("to_text.qrp", sample_replay()));
    EXPECT_FALSE(save_replay("text.qrp", sample_replay()));
    EXPECT_FALSE(save_replay("dangling.qrp", sample_replay()));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(dir.read("bashrc"), text);
    EXPECT_EQ(dir.read("text.qrp"), text);
    // Writing through the dangling link would have created its target, so the target must still be
    // absent.
    EXPECT_FALSE(dir.exists("nowhere"));
    EXPECT_NE(said.find("quelb: cannot save the replay in to_text.qrp: a file that is no replay is in its place\n"),
              std::string::npos) << said;

    ASSERT_TRUE(save_replay("to_replay.qrp", sample_replay()));
    Replay back{};
    ASSERT_EQ(load_replay("real.qrp", back), REPLAY_OK);
    expect_same(sample_replay(), back);
    const Bytes whole = dir.read("real.qrp");
    // Nine bytes hold the magic, the format and three of the four length bytes, which is enough to
    // be taken for a replay though it cannot be loaded.
    dir.write("cut.qrp", Bytes(whole.begin(), whole.begin() + 9));
    EXPECT_TRUE(save_replay("cut.qrp", small_replay())) << "a replay cut short is still a replay";
}

TEST(ReplayStore, WhatIsNoReadableFileIsRefused) {
    TempWorkDir dir;
    Replay out{};
    EXPECT_EQ(load_replay((dir.path() + "/missing.qrp").c_str(), out), REPLAY_UNREADABLE);
    EXPECT_EQ(load_replay(dir.path().c_str(), out), REPLAY_UNREADABLE) << "a folder";
    const std::string fifo = dir.path() + "/pipe.qrp";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Opening a pipe for reading normally waits for a writer, and there is none here, so a plain
    // open would hang the test.
    EXPECT_EQ(load_replay(fifo.c_str(), out), REPLAY_UNREADABLE) << "a pipe, without hanging";
    dir.write("empty.qrp", {});
    EXPECT_EQ(load_replay((dir.path() + "/empty.qrp").c_str(), out), REPLAY_TRUNCATED);
}

}  // namespace
