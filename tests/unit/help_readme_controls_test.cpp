// The README's table of controls is the game's own list of them, line for line.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "help/key_help.h"

namespace {

constexpr char TABLE_START[] = "| Control | What it does |\n|---|---|\n";
constexpr char TABLE_END[] = "<!-- end of controls -->";

std::string controls_table() {
    std::string table = TABLE_START;
    for (const HelpLine& control : KEY_HELP) table += std::string("| ") + control.what + " | " + control.meaning + " |\n";
    return table;
}

std::string readme() {
    std::ifstream file(QUELB_SOURCE_DIR "/README.md");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(ReadmeControls, AreTheHelpLinesOfTheGame) {
    const std::string text = readme();
    const size_t start = text.find(TABLE_START);
    ASSERT_NE(start, std::string::npos) << "README.md has no table of controls";
    const size_t end = text.find(TABLE_END, start);
    ASSERT_NE(end, std::string::npos) << "README.md's table of controls has no end marker";
    EXPECT_EQ(text.substr(start, end - start), controls_table() + "\n")
        << "README.md's controls differ from src/help/key_help.h; the table should read:\n"
        << controls_table();
}

}  // namespace
