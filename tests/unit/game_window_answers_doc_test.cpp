// docs/window_events.md's table of screens × window events is the game's own table, cell for cell.
#include <gtest/gtest.h>

#include <string>

#include "game/screen_loop.h"
#include "support/source_table.h"

namespace {

constexpr char TABLE_START[] = "<!-- the table: made from WINDOW_ANSWERS in src/game/screen_loop.cpp -->\n";
constexpr char TABLE_END[] = "<!-- end of the table -->";

// The header and the rule under it grow in the same loop, so their columns agree: one for the
// screen's name, then one per event. The number in WINDOW_ANSWERS for a screen and event picks the
// cell's words from WINDOW_ANSWER_TEXTS.
std::string answers_table() {
    std::string table = "| Screen |";
    std::string rule = "|---|";
    for (const char* event : WINDOW_EVENT_NAMES) {
        table += std::string(" ") + event + " |";
        rule += "---|";
    }
    table += "\n" + rule + "\n";
    for (int kind = 0; kind < SCREEN_KIND_COUNT; kind++) {
        table += std::string("| ") + SCREEN_NAMES[kind] + " |";
        for (int event = 0; event < WINDOW_EVENT_COUNT; event++)
            table += std::string(" ") + WINDOW_ANSWER_TEXTS[WINDOW_ANSWERS[kind][event]] + " |";
        table += "\n";
    }
    return table;
}

TEST(WindowEventsDoc, ItsTableIsTheGamesTable) {
    std::string table;
    ASSERT_TRUE(find_between("docs/window_events.md", TABLE_START, TABLE_END, table));
    // The text found must keep the start marker and stop before the end marker, so TABLE_START is
    // put in front of the built table.
    EXPECT_EQ(table, TABLE_START + answers_table())
        << "docs/window_events.md differs from WINDOW_ANSWERS; the table should read:\n"
        << answers_table();
}

}  // namespace
