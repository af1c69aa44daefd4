// The player's data and configuration folders, found as the XDG base directories say: the
// variable when it holds an absolute path, else the default under the home folder.
#include "base/user_folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/file_places.h"

namespace {

constexpr char GAME_FOLDER[] = "quelb";
constexpr mode_t PRIVATE_FOLDER = 0700;

const char* home_folder() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return home;
    const passwd* entry = getpwuid(getuid());
    return entry && entry->pw_dir && entry->pw_dir[0] == '/' ? entry->pw_dir : nullptr;
}

// A relative or empty XDG variable is to be ignored, as the base directory rules say.
bool user_path(const char* variable, const char* default_below_home, const char* name, char* out,
               size_t size) {
    if (size == 0) return false;
    out[0] = 0;
    const char* base = std::getenv(variable);
    int length;
    if (base && base[0] == '/') {
        length = std::snprintf(out, size, "%s/%s/%s", base, GAME_FOLDER, name);
    } else {
        const char* home = home_folder();
        if (!home) return false;
        length = std::snprintf(out, size, "%s/%s/%s/%s", home, default_below_home, GAME_FOLDER, name);
    }
    if (length < 0 || static_cast<size_t>(length) >= size) {
        out[0] = 0;
        return false;
    }
    return true;
}

}  // namespace

bool user_data_path(const char* name, char* out, size_t size) {
    return user_path("XDG_DATA_HOME", ".local/share", name, out, size);
}

bool user_config_path(const char* name, char* out, size_t size) {
    return user_path("XDG_CONFIG_HOME", ".config", name, out, size);
}

bool sets_folder(char* out, size_t size) { return user_data_path(SETS_FOLDER_NAME, out, size); }

bool make_folders_for(const char* path) {
    char folder[FILE_PATH_BYTES];
    size_t length = std::strlen(path);
    if (length >= sizeof folder) return false;
    std::memcpy(folder, path, length + 1);
    char* last_slash = std::strrchr(folder, '/');
    if (!last_slash || last_slash == folder) return true;  // a file in the root or the working folder
    *last_slash = 0;
    for (char* p = folder + 1; *p; p++) {
        if (*p != '/') continue;
        *p = 0;
        if (mkdir(folder, PRIVATE_FOLDER) != 0 && errno != EEXIST) return false;
        *p = '/';
    }
    if (mkdir(folder, PRIVATE_FOLDER) != 0 && errno != EEXIST) return false;
    struct stat info;
    return stat(folder, &info) == 0 && S_ISDIR(info.st_mode);
}
