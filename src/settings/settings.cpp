// quelb.cfg: read with the library's configuration routines, after a check that the file is a
// text of settings at all, so a damaged file can be told from a good one; written whole.
#include "settings/settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include <allegro.h>

#include "base/file_places.h"
#include "base/regular_file.h"
#include "base/save_failure.h"
#include "base/user_folders.h"
#include "base/whole_file_save.h"

Settings saved_settings = DEFAULT_SETTINGS;
Settings run_settings = DEFAULT_SETTINGS;

namespace {

enum SettingsRead {
    SETTINGS_READ = 0,     // read and valid
    SETTINGS_MISSING = 1,  // no file yet: the defaults
    SETTINGS_DAMAGED = 2,  // unreadable or not a settings file: the defaults
};

constexpr char SETTINGS_FILE[] = "quelb.cfg";
constexpr long MAX_FILE_BYTES = 16384;  // far more than any settings file; more is not one

// One setting: where it lives in the file and the integers it may hold.
struct SettingKey {
    const char* section;
    const char* name;
    int lowest;
    int highest;
};

constexpr SettingKey SCALE_KEY{"display", "scale", SCALE_AUTO, MAX_SCALE};
constexpr SettingKey FULL_SCREEN_KEY{"display", "full_screen", 0, 1};
constexpr SettingKey FITTED_KEY{"display", "fitted", 0, 1};
constexpr SettingKey VOLUME_KEY{"sound", "volume", 0, MAX_VOLUME};
constexpr SettingKey STAGE_SET_KEY{"play", "stages", 0, 0};  // a path, not a number

// A line the library's reader understands: blank, a comment, a [section] or name = value.
bool settings_line(const char* line, size_t length) {
    size_t i = 0;
    while (i < length && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) i++;
    if (i == length || line[i] == '#') return true;
    if (line[i] == '[') return std::memchr(line + i, ']', length - i) != nullptr;
    return std::memchr(line + i, '=', length - i) != nullptr;
}

// 1: a text of settings lines; 0: no such file; -1: unreadable, not a regular file, empty,
// too large or not text. An empty file is what a save cut short leaves, never a save.
int check_settings_text(const char* path) {
    bool not_regular = false;
    int fd = open_regular_file(path, O_RDONLY, &not_regular);
    if (fd < 0) return !not_regular && errno == ENOENT ? 0 : -1;
    static char text[MAX_FILE_BYTES + 1];
    size_t length = 0;
    ssize_t n = 0;
    while (length < sizeof text && (n = read(fd, text + length, sizeof text - length)) != 0) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        length += static_cast<size_t>(n);
    }
    close(fd);
    if (n < 0 || length == 0 || length > static_cast<size_t>(MAX_FILE_BYTES)) return -1;
    if (std::memchr(text, 0, length)) return -1;
    for (size_t start = 0; start < length;) {
        const char* end = static_cast<const char*>(std::memchr(text + start, '\n', length - start));
        const size_t line_end = end ? static_cast<size_t>(end - text) : length;
        if (!settings_line(text + start, line_end - start)) return -1;
        start = line_end + 1;
    }
    return 1;
}

// Reads one integer setting of the current configuration. False when it is there but is not
// a whole number in range; `value` is left as it is when the setting is absent.
bool read_key(const SettingKey& key, int& value) {
    const char* text = get_config_string(key.section, key.name, nullptr);
    if (!text) return true;
    char* end = nullptr;
    errno = 0;
    const long number = std::strtol(text, &end, 10);
    if (end == text || *end || errno || number < key.lowest || number > key.highest) return false;
    value = static_cast<int>(number);
    return true;
}

bool read_flag(const SettingKey& key, bool& value) {
    int number = value ? 1 : 0;
    if (!read_key(key, number)) return false;
    value = number != 0;
    return true;
}

// How the settings file read at start: a file that did not read is someone's to mend, and no
// save replaces it.
SettingsRead file_as_read = SETTINGS_MISSING;

// A path: absolute, and short enough to keep; an empty one is the game's own set.
bool read_path(const SettingKey& key, char* value, size_t size) {
    const char* text = get_config_string(key.section, key.name, nullptr);
    if (!text || !text[0]) return true;
    if (text[0] != '/' || std::strlen(text) >= size) return false;
    std::snprintf(value, size, "%s", text);
    return true;
}

bool settings_path(char* path, size_t size) {
    return user_config_path(SETTINGS_FILE, path, size);
}

// Reads a settings file; every setting it does not give keeps its default.
SettingsRead read_settings_file(const char* path, Settings& out) {
    out = DEFAULT_SETTINGS;
    const int text = check_settings_text(path);
    if (text == 0) return SETTINGS_MISSING;
    if (text < 0) return SETTINGS_DAMAGED;
    Settings read = DEFAULT_SETTINGS;
    push_config_state();
    set_config_file(path);
    const bool good = read_key(SCALE_KEY, read.scale) && read_flag(FULL_SCREEN_KEY, read.full_screen) &&
                      read_flag(FITTED_KEY, read.fitted) && read_key(VOLUME_KEY, read.volume) &&
                      read_path(STAGE_SET_KEY, read.stage_set, sizeof read.stage_set);
    pop_config_state();
    if (!good) return SETTINGS_DAMAGED;
    out = read;
    return SETTINGS_READ;
}

// Writes a settings file whole (save_file_whole): a reader sees the old file or the new.
bool write_settings_file(const char* path, const Settings& settings) {
    const std::pair<const SettingKey&, int> written[] = {
        {SCALE_KEY, settings.scale},
        {FULL_SCREEN_KEY, settings.full_screen ? 1 : 0},
        {FITTED_KEY, settings.fitted ? 1 : 0},
        {VOLUME_KEY, settings.volume},
    };
    // The text the library's reader takes: each section's name, then its settings.
    std::string text;
    const char* section = nullptr;
    for (const auto& [key, value] : written) {
        if (!section || std::strcmp(section, key.section) != 0) {
            section = key.section;
            text += text.empty() ? "[" : "\n[";
            text += section;
            text += "]\n";
        }
        text += key.name;
        text += " = " + std::to_string(value) + "\n";
    }
    if (settings.stage_set[0]) text += std::string("\n[") + STAGE_SET_KEY.section + "]\n" + STAGE_SET_KEY.name + " = " + settings.stage_set + "\n";
    return save_file_whole(path, text.data(), text.size());
}

}  // namespace

void load_settings() {
    char path[FILE_PATH_BYTES];
    if (!settings_path(path, sizeof path)) return;
    file_as_read = read_settings_file(path, saved_settings);
    if (file_as_read == SETTINGS_DAMAGED) {
        char line[FILE_PATH_BYTES + 96], notice[FILE_PATH_BYTES + 64];
        std::snprintf(line, sizeof line, "%s is damaged or unreadable; using the default settings, and it is not replaced",
                      path);
        std::snprintf(notice, sizeof notice, "Settings damaged, defaults used, file kept: %s", path);
        report_refusal(line, notice);
    }
    run_settings = saved_settings;
}

void save_settings() {
    char path[FILE_PATH_BYTES];
    if (file_as_read == SETTINGS_DAMAGED) return;
    if (!settings_path(path, sizeof path) || !make_folders_for(path) ||
        !write_settings_file(path, saved_settings))
        report_failed_save("the settings", path, errno ? std::strerror(errno) : nullptr);
}

DisplayChoice chosen_display() {
    return DisplayChoice{run_settings.full_screen, run_settings.scale, run_settings.fitted};
}
