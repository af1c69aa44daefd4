// The command line. Only an exact "-f" as the first argument asks for full screen; any other
// argument not understood (or an option's value out of range) is named on stderr and
// ignored, so the game still starts.
#include "shell/command_line.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/help_line.h"
#include "base/version.h"
#include "display/display.h"
#include "help/key_help.h"
#include "settings/settings.h"

namespace {

// Every option, in the order the help lists them. Add a row with each new option.
constexpr HelpLine OPTION_HELP[] = {
    {"-f", "full screen (only as the first argument)"},
    {"--window", "a window, even if the settings ask for full screen"},
    {"--scale N|auto", "window of 640x480 times N (1 to 8, at most what fits); auto: the largest that fits"},
    {"--volume PERCENT", "loudness of the sounds, 0 to 100"},
    {"-h, --help", "print these options and exit"},
    {"--version", "print the version and exit"},
    {"--edit [SET]", "edit the stage set SET, new if missing (default qlev.bof; installed: a copy in the sets folder)"},
    {"--stages SET", "play the stage set SET, with a top ten of its own beside it"},
    {"--replay FILE", "watch a recorded game (space pauses, right arrow 4x, Escape or right-click stops)"},
    {"--verify FILE...", "play recorded games back without a display and check their results"},
};

bool same(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

// A whole number from `lowest` to `highest`, written in full, or NO_CHOICE.
int whole_number(const char* text, int lowest, int highest) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end || value < lowest || value > highest) return NO_CHOICE;
    return static_cast<int>(value);
}

int scale_choice(const char* text) {
    return same(text, "auto") ? SCALE_AUTO : whole_number(text, 1, MAX_SCALE);
}

int volume_choice(const char* text) { return whole_number(text, 0, MAX_VOLUME); }

constexpr char SCALE_RANGE[] = "the scale is 1 to 8 (or auto)";
constexpr char VOLUME_RANGE[] = "the volume is 0 to 100";
static_assert(MAX_SCALE == 8 && MAX_VOLUME == 100, "the ranges above name these limits");

// The first argument not taken is the one named; an option's value out of range is named with
// the range the option takes.
void refuse_value(CommandLine& line, const char* arg, const char* option, const char* value,
                  const char* range) {
    if (line.unknown) return;
    line.unknown = arg;
    line.bad_option = option;
    line.bad_value = value;
    line.bad_range = range;
}

// An option with a value, as "--name VALUE" or "--name=VALUE". Returns the value text (and
// steps `i` past a separate value), or nullptr when `arg` is not this option.
const char* option_value(const char* name, int argc, const char* const* argv, int& i) {
    const char* arg = argv[i];
    const size_t length = std::strlen(name);
    if (std::strncmp(arg, name, length) != 0) return nullptr;
    if (arg[length] == '=') return arg + length + 1;
    if (arg[length] != 0) return nullptr;
    if (i + 1 >= argc) return "";
    return argv[++i];
}

CommandLine watching(CommandLine line, const char* replay_file) {
    line.mode = RUN_REPLAY;
    line.replay_file = replay_file;
    return line;
}

// Every argument from `first` on is a replay to verify.
CommandLine verify_the_rest(CommandLine line, int argc, const char* const* argv, int first) {
    line.mode = RUN_VERIFY;
    line.verify_files = argv + first;
    line.verify_count = argc - first;
    return line;
}

}  // namespace

CommandLine read_command_line(int argc, const char* const* argv) {
    CommandLine line{RUN_PLAY, true, false, NO_CHOICE, NO_CHOICE, nullptr, false, nullptr,
                     nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr};
    for (int i = 1; i < argc; i++) {
        const char* arg = argv[i];
        const char* value = nullptr;
        if (i == 1 && same(arg, "-f")) {
            line.windowed = false;
        } else if (same(arg, "--window")) {
            line.window_asked = true;
        } else if ((value = option_value("--scale", argc, argv, i))) {
            line.scale = scale_choice(value);
            if (line.scale == NO_CHOICE) refuse_value(line, arg, "--scale", value, SCALE_RANGE);
        } else if ((value = option_value("--volume", argc, argv, i))) {
            line.volume = volume_choice(value);
            if (line.volume == NO_CHOICE) refuse_value(line, arg, "--volume", value, VOLUME_RANGE);
        } else if (same(arg, "-h") || same(arg, "--help")) {
            line.mode = RUN_HELP;
        } else if (same(arg, "--version")) {
            line.mode = RUN_VERSION;
        } else if (same(arg, "--edit")) {
            line.edit = true;
            if (i + 1 < argc && argv[i + 1][0] != '-') line.edit_set = argv[++i];
        } else if (same(arg, "--stages") && i + 1 < argc) {
            line.stages = argv[++i];
        } else if (same(arg, "--replay") && i + 1 < argc) {
            line = watching(line, argv[++i]);
        } else if (same(arg, "--verify")) {
            return verify_the_rest(line, argc, argv, i + 1);
        } else if (!line.unknown) {
            line.unknown = arg;
        }
    }
    return line;
}

namespace {

void print_help() {
    std::printf("Usage: quelb [-f] [OPTION]...\n"
                "A brick-breaking arcade game turned on its side.\n\nOptions:\n");
    for (const HelpLine& help : OPTION_HELP) std::printf("  %-22s %s\n", help.what, help.meaning);
    std::printf("\nControls:\n");
    for (const HelpLine& help : KEY_HELP) std::printf("  %-22s %s\n", help.what, help.meaning);
}

void print_version() { std::printf("quelb %s\n", QUELB_VERSION); }

}  // namespace

void command_line_complaint(const CommandLine& line, char* text, int size) {
    text[0] = 0;
    if (!line.unknown) return;
    if (!line.bad_option)
        std::snprintf(text, size, "ignoring unknown argument \"%s\"", line.unknown);
    else if (!line.bad_value[0])
        std::snprintf(text, size, "%s needs a value: %s", line.bad_option, line.bad_range);
    else
        std::snprintf(text, size, "%s %s: %s", line.bad_option, line.bad_value, line.bad_range);
}

bool answer_command_line(const CommandLine& line) {
    if (line.mode == RUN_HELP) {
        print_help();
        return true;
    }
    if (line.mode == RUN_VERSION) {
        print_version();
        return true;
    }
    char complaint[256];
    command_line_complaint(line, complaint, sizeof complaint);
    if (complaint[0]) std::fprintf(stderr, "quelb: %s\n", complaint);
    return false;
}

void override_settings(const CommandLine& line) {
    if (!line.windowed)
        run_settings.full_screen = true;
    else if (line.window_asked)
        run_settings.full_screen = false;
    if (line.scale != NO_CHOICE) run_settings.scale = line.scale;
    if (line.volume != NO_CHOICE) run_settings.volume = line.volume;
}
