// quelb.cfg: read whole and checked to be a text of settings at all, so a damaged file can be
// told from a good one, then handed to the library's configuration routines; written whole.
#include "settings/settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <allegro.h>

#include "base/file_places.h"
#include "base/regular_file.h"
#include "base/save_failure.h"
#include "base/user_folders.h"
#include "base/whole_file_save.h"
#include "settings/path_setting.h"

Settings saved_settings = DEFAULT_SETTINGS;
Settings run_settings = DEFAULT_SETTINGS;

namespace {

enum SettingsRead {
    SETTINGS_READ = 0,     // read and valid
    SETTINGS_MISSING = 1,  // no file yet: the defaults
    SETTINGS_DAMAGED = 2,  // unreadable or not a settings file: the defaults
};

constexpr char SETTINGS_FILE[] = "quelb.cfg";
constexpr long MAX_FILE_BYTES = 32768;  // far more than any settings file; more is not one

// A line the library's reader understands: blank, a comment, a [section] or name = value.
bool settings_line(const char* line, size_t length) {
    size_t i = 0;
    while (i < length && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) i++;
    if (i == length || line[i] == '#') return true;
    if (line[i] == '[') return std::memchr(line + i, ']', length - i) != nullptr;
    return std::memchr(line + i, '=', length - i) != nullptr;
}

// The settings file's text as read_settings_text last read it.
char text[MAX_FILE_BYTES + 1];

// Reads the file into `text`, its length then in `length`. 1: a text of settings lines; 0: no
// such file; -1: unreadable, not a regular file, empty, too large or not text. An empty file is
// what a save cut short leaves, never a save.
int read_settings_text(const char* path, size_t& length) {
    bool not_regular = false;
    int fd = open_regular_file(path, O_RDONLY, &not_regular);
    if (fd < 0) return !not_regular && errno == ENOENT ? 0 : -1;
    length = 0;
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

// One setting's text read into its field. False when it is not a value of the setting's kind and
// range; the field keeps its default then.
bool read_value(const char* text, SettingNumber& value, int lowest, int highest) {
    char* end = nullptr;
    errno = 0;
    const long number = std::strtol(text, &end, 10);
    if (end == text || *end || errno || number < lowest || number > highest) return false;
    value = static_cast<int>(number);
    return true;
}

bool read_value(const char* text, SettingFlag& value, int lowest, int highest) {
    int number = value ? 1 : 0;
    if (!read_value(text, number, lowest, highest)) return false;
    value = number != 0;
    return true;
}

// A path: absolute, and short enough to keep; an empty one is no path.
bool read_value(const char* text, SettingPath& value, int, int) {
    if (!text[0]) return true;
    char path[sizeof value];
    if (!path_from_setting(text, path, sizeof path) || path[0] != '/') return false;
    std::snprintf(value, sizeof value, "%s", path);
    return true;
}

// Reads one setting of the current configuration; one that is absent keeps its default.
template <typename Value>
bool read_setting(const char* section, const char* name, Value& value, int lowest, int highest) {
    const char* text = get_config_string(section, name, nullptr);
    return !text || read_value(text, value, lowest, highest);
}

// A setting's value as the file holds it; a path that is "" is not written at all.
bool written(SettingNumber) { return true; }
bool written(const char* path) { return path[0] != 0; }
std::string value_text(SettingNumber number) { return std::to_string(number); }
std::string value_text(const char* path) { return path_as_setting(path); }

// How the settings file read at start: a file that did not read is someone's to mend, and no
// save replaces it.
SettingsRead file_as_read = SETTINGS_MISSING;

bool settings_path(char* path, size_t size) {
    return user_config_path(SETTINGS_FILE, path, size);
}

// Reads a settings file; every setting it does not give keeps its default.
SettingsRead read_settings_file(const char* path, Settings& out) {
    out = DEFAULT_SETTINGS;
    size_t length = 0;
    const int kind = read_settings_text(path, length);
    if (kind == 0) return SETTINGS_MISSING;
    if (kind < 0) return SETTINGS_DAMAGED;
    Settings read = DEFAULT_SETTINGS;
    push_config_state();
    // The text, not the name: the library would re-encode a name that is not plain ASCII (a
    // home folder named in another language) and the values of a file it opens itself.
    set_config_data(text, static_cast<int>(length));
#define QUELB_READ_SETTING(kind, field, section, name, initial, lowest, highest, display) \
    && read_setting(section, name, read.field, lowest, highest)
    const bool good = true SETTINGS_LIST(QUELB_READ_SETTING);
#undef QUELB_READ_SETTING
    pop_config_state();
    if (!good) return SETTINGS_DAMAGED;
    out = read;
    return SETTINGS_READ;
}

// Writes a settings file whole (save_file_whole): a reader sees the old file or the new.
bool write_settings_file(const char* path, const Settings& settings) {
    // The text the library's reader takes: each section's name, then its settings.
    std::string text;
    const char* section = nullptr;
    const auto write = [&](const char* key_section, const char* name, const auto& value) {
        if (!written(value)) return;
        if (!section || std::strcmp(section, key_section) != 0) {
            section = key_section;
            text += text.empty() ? "[" : "\n[";
            text += section;
            text += "]\n";
        }
        text += name;
        text += " = " + value_text(value) + "\n";
    };
#define QUELB_WRITE_SETTING(kind, field, section, name, initial, lowest, highest, display) \
    write(section, name, settings.field);
    SETTINGS_LIST(QUELB_WRITE_SETTING)
#undef QUELB_WRITE_SETTING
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
    controls = chosen_controls();
}

void save_settings() {
    char path[FILE_PATH_BYTES];
    if (file_as_read == SETTINGS_DAMAGED) return;
    if (!settings_path(path, sizeof path) || !make_folders_for(path) ||
        !write_settings_file(path, saved_settings))
        report_failed_save("the settings", path, errno ? std::strerror(errno) : nullptr);
}

Assists chosen_assists() {
    return {static_cast<uint8_t>(run_settings.game_speed), static_cast<uint8_t>(run_settings.extra_lives)};
}

Controls chosen_controls() {
    const Settings& s = run_settings;
    return {{s.key_up, s.key_up_too, s.key_down, s.key_down_too, s.key_launch, s.key_launch_too, s.key_push,
             s.key_push_too},
            s.key_speed,
            s.sensitivity,
            s.inverted};
}

bool assisted_play() { return any_assist(chosen_assists()); }

DisplayChoice chosen_display() {
    DisplayChoice choice{};
#define QUELB_DISPLAY_true(field) choice.field = run_settings.field;
#define QUELB_DISPLAY_false(field)
#define QUELB_DISPLAY_SETTING(kind, field, section, name, initial, lowest, highest, display) \
    QUELB_DISPLAY_##display(field)
    SETTINGS_LIST(QUELB_DISPLAY_SETTING)
#undef QUELB_DISPLAY_SETTING
#undef QUELB_DISPLAY_false
#undef QUELB_DISPLAY_true
    return choice;
}

namespace {

bool same_value(SettingNumber a, SettingNumber b) { return a == b; }
bool same_value(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

}  // namespace

bool same_settings(const Settings& a, const Settings& b) {
#define QUELB_SAME_SETTING(kind, field, section, name, initial, lowest, highest, display) \
    &&same_value(a.field, b.field)
    return true SETTINGS_LIST(QUELB_SAME_SETTING);
#undef QUELB_SAME_SETTING
}
