// The command line: only an exact "-f" as the first argument asks for full screen.
#include "shell/command_line.h"

#include <cstring>

bool windowed_from_args(int argc, const char* const* argv) {
    return !(argc > 1 && std::strcmp(argv[1], "-f") == 0);
}
