// The replay options: --replay takes the file after it, --verify every argument after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/command_line.h"

namespace {

// Turns a list of arguments into the count and pointer array that read_command_line expects, so
// the tests can check the mode, the files and the unknown argument it reports. The array dies with
// this call, while the string literals live on, so a result that points into the array itself must
// not be used afterwards.
CommandLine read(std::vector<const char*> args) {
    return read_command_line(static_cast<int>(args.size()), args.data());
}

TEST(ReplayOptions, ReplayTakesTheNextArgument) {
    CommandLine line = read({"quelb", "-f", "--replay", "game.qrp"});
    EXPECT_EQ(line.mode, RUN_REPLAY);
    EXPECT_STREQ(line.replay_file, "game.qrp");
    EXPECT_FALSE(line.windowed);
    EXPECT_EQ(line.unknown, nullptr);

    // A missing file makes the option itself the unknown argument.
    line = read({"quelb", "--replay"});
    EXPECT_EQ(line.mode, RUN_PLAY) << "without a file the game starts as usual";
    EXPECT_STREQ(line.unknown, "--replay");
}

TEST(ReplayOptions, VerifyTakesEveryArgumentAfterIt) {
    // The file names point into the arguments, which must outlive the command line record.
    std::vector<const char*> args = {"quelb", "--verify", "a.qrp", "--help", "c.qrp"};
    CommandLine line = read_command_line(static_cast<int>(args.size()), args.data());
    EXPECT_EQ(line.mode, RUN_VERIFY);
    // Five arguments less the program name and --verify leave three, and --help counts as a file
    // name here.
    ASSERT_EQ(line.verify_count, 3);
    EXPECT_STREQ(line.verify_files[0], "a.qrp");
    EXPECT_STREQ(line.verify_files[1], "--help");
    EXPECT_STREQ(line.verify_files[2], "c.qrp");

    // Only the mode and the count are checked, as read's array is already gone.
    line = read({"quelb", "--verify"});
    EXPECT_EQ(line.mode, RUN_VERIFY);
    EXPECT_EQ(line.verify_count, 0);
}

TEST(ReplayOptions, HelpNamesBoth) {
    // Capturing has to start before the call that prints the help.
    testing::internal::CaptureStdout();
    EXPECT_TRUE(answer_command_line(read({"quelb", "--help"})));
    const std::string help = testing::internal::GetCapturedStdout();
    EXPECT_NE(help.find("--replay FILE"), std::string::npos);
    EXPECT_NE(help.find("--verify FILE..."), std::string::npos);
}

}  // namespace
