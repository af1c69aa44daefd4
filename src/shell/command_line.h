// The command line: what this run is asked to do.
#pragma once

// What the program does once the command line is read.
enum RunMode {
    RUN_PLAY = 0,     // title screen and games, the normal run
    RUN_HELP = 1,     // print the options and exit 0
    RUN_VERSION = 2,  // print the version and exit 0
    RUN_REPLAY = 3,   // watch the replay `replay_file` in the window
    RUN_VERIFY = 4,   // verify the replays `verify_files` without a display
};

constexpr int NO_CHOICE = -1;  // an option not given: the settings decide

struct CommandLine {
    RunMode mode;         // the last of --help and --version wins; RUN_PLAY without either
    bool windowed;        // false only for an exact "-f" as the first argument
    bool window_asked;    // --window: a window this run, whatever the settings say
    int scale;            // --scale: NO_CHOICE, SCALE_AUTO (0) or 1 to MAX_SCALE
    int volume;           // --volume: NO_CHOICE or 0 to 100 percent
    const char* unknown;  // the first argument not understood or not taken, or nullptr; it is ignored
    bool edit;            // --edit: the stage editor instead of the title screen
    const char* edit_set; // the set --edit opens: the argument after it, or nullptr for the default
    const char* stages;   // --stages SET: the stage set to play, or nullptr for qlev.bof
    const char* replay_file;               // --replay FILE
    const char* const* verify_files;       // --verify FILE...: every argument after it
    int verify_count;
    // When `unknown` is an option whose value is out of range: the option, the value given
    // ("" when none) and the range it takes, for the one line that names them.
    const char* bad_option;
    const char* bad_value;
    const char* bad_range;
};

CommandLine read_command_line(int argc, const char* const* argv);

// The command line's choices override the settings file's (run_settings) for this run only.
void override_settings(const CommandLine& line);

// The line that names an argument not taken: "--scale 9: the scale is 1 to 8 (or auto)" or
// "ignoring unknown argument ..."; empty when every argument was taken.
void command_line_complaint(const CommandLine& line, char* text, int size);

// Answers --help (the usage and every option on standard output) and --version ("quelb
// VERSION") and warns about an argument not understood. True when the
// run is over (the answer was printed), false when the game should start.
bool answer_command_line(const CommandLine& line);
