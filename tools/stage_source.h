// Reading a stage source (levels/stages.txt) for the tools, through the game's own text reader.
#pragma once

#include <string>

#include "stages/stage_set.h"

namespace quelb_tools {

// Throws std::runtime_error ("cannot open PATH", or "PATH:LINE: what is wrong").
void read_stage_source(const std::string& path, StageSet& set);

}  // namespace quelb_tools
