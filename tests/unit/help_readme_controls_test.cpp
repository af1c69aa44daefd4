// The README's table of controls is the game's own list of them, line for line.
#include <gtest/gtest.h>

#include <string>

#include "help/key_help.h"
#include "support/source_table.h"

namespace {

constexpr char TABLE_START[] = "| Control | What it does |\n|---|---|\n";
constexpr char TABLE_END[] = "<!-- end of controls -->";

std::string controls_table() {
    std::string table = TABLE_START;
    for (const HelpLine& control : KEY_HELP) table += std::string("| ") + control.what + " | " + control.meaning + " |\n";
    return table;
}

TEST(ReadmeControls, AreTheHelpLinesOfTheGame) {
    std::string table;
    ASSERT_TRUE(find_between("README.md", TABLE_START, TABLE_END, table));
    EXPECT_EQ(table, controls_table() + "\n")
        << "README.md's controls differ from src/help/key_help.h; the table should read:\n"
        << controls_table();
}

}  // namespace
