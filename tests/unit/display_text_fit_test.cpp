// Lines of news fitted to the screen: a long path loses its middle, the words around it stay
// whole; a line without a long word loses its end; a line that fits is left alone.
#include <gtest/gtest.h>

#include <allegro.h>

#include <string>

#include "display/text_fit.h"

namespace {

constexpr int WIDTH = 624;  // the screen less a margin

std::string fitted(const std::string& text, int width = WIDTH) {
    char out[8192];
    fit_text(text.c_str(), width, out, sizeof out);
    return out;
}

TEST(TextFit, LongPathsLoseTheirMiddleAndTheWordsAroundThemStay) {
    const std::string path = "/home/player/" + std::string(300, 'x') + "/sets/castle.bof";
    struct Case {
        std::string text, starts, ends;
        const char* what;
    };
    const Case cases[] = {
        {"Cannot save the top ten", "Cannot save the top ten", "Cannot save the top ten", "a line that fits"},
        {path + " is missing; the game's own stages are empty", "/home/pl",
         "tle.bof is missing; the game's own stages are empty", "a path first"},
        {"Not listed, could not be read: " + path + ": cut short", "Not listed, could not be read: /home/player/",
         "/sets/castle.bof: cut short", "a path in the middle"},
        {std::string(20, 'w') + " " + std::string(200, 'a') + " end", std::string(20, 'w') + " aaaaaaaa", "aaa end",
         "the longest word is the one shortened"},
    };
    for (const Case& c : cases) {
        const std::string line = fitted(c.text);
        EXPECT_LE(text_length(font, line.c_str()), WIDTH) << c.what;
        EXPECT_EQ(line.rfind(c.starts, 0), 0u) << c.what << ": " << line;
        EXPECT_EQ(line.substr(line.size() - std::min(line.size(), c.ends.size())), c.ends) << c.what << ": " << line;
        EXPECT_EQ(line.find("...") != std::string::npos, c.text != line) << c.what;
    }
}

TEST(TextFit, ALineWithoutALongWordLosesItsEnd) {
    std::string words;
    for (int n = 0; n < 40; n++) words += "word ";
    const std::string line = fitted(words);
    EXPECT_LE(text_length(font, line.c_str()), WIDTH);
    EXPECT_EQ(line.rfind("word word", 0), 0u);
    EXPECT_EQ(line.substr(line.size() - 3), "...");
    EXPECT_LE(fitted(words, 8), "...") << "at worst only the ellipsis is left";
}

}  // namespace
