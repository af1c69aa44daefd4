// The command line: only an exact "-f" as the first argument asks for full screen.
#pragma once

bool windowed_from_args(int argc, const char* const* argv);
