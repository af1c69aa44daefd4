// docs/window_events.md's table of screens × window events is the game's own table, cell for cell.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "game/screen_loop.h"

namespace {

constexpr char TABLE_START[] = "<!-- the table: made from WINDOW_ANSWERS in src/game/screen_loop.cpp -->\n";
constexpr char TABLE_END[] = "<!-- end of the table -->";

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

std::string doc() {
    std::ifstream file(QUELB_SOURCE_DIR "/docs/window_events.md");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(WindowEventsDoc, ItsTableIsTheGamesTable) {
    const std::string text = doc();
    const size_t start = text.find(TABLE_START);
    ASSERT_NE(start, std::string::npos) << "docs/window_events.md has no table start marker";
    const size_t end = text.find(TABLE_END, start);
    ASSERT_NE(end, std::string::npos) << "docs/window_events.md's table has no end marker";
    const size_t body = start + sizeof TABLE_START - 1;
    EXPECT_EQ(text.substr(body, end - body), answers_table())
        << "docs/window_events.md differs from WINDOW_ANSWERS; the table should read:\n"
        << answers_table();
}

}  // namespace
