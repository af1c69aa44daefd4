// Reading a stage source for the tools.
#include "stage_source.h"

#include <stdexcept>

#include "datafile.h"
#include "stages/level_text.h"

namespace quelb_tools {

void read_stage_source(const std::string& path, StageSet& set) {
    std::string text = read_text_file(path);
    char message[512];
    if (!read_level_text(text.data(), text.size(), path.c_str(), set, message, sizeof message))
        throw std::runtime_error(message);
}

}  // namespace quelb_tools
