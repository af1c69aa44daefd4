// A table kept in a text file of the source tree (a doc, the README), found between its markers.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

// In the source tree's file `path`, the text from the first `start` up to the next `end`
// after it, `start` included; fails, naming the marker, when either is not there.
inline testing::AssertionResult find_between(const char* path, const std::string& start, const std::string& end,
                                             std::string& between) {
    std::ifstream file(std::string(QUELB_SOURCE_DIR "/") + path);
    std::ostringstream read;
    read << file.rdbuf();
    const std::string text = read.str();
    const size_t from = text.find(start);
    if (from == std::string::npos) return testing::AssertionFailure() << path << " has no marker " << start;
    const size_t to = text.find(end, from);
    if (to == std::string::npos) return testing::AssertionFailure() << path << " has no end marker " << end;
    between = text.substr(from, to - from);
    return testing::AssertionSuccess();
}
