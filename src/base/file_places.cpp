// Where the game's files live. A folder holding quelbstuff.dat as the working folder plays as
// it always has, every file beside the data; an installed game reads the installed data and
// keeps the player's files in the player's own folder.
#include "base/file_places.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "base/user_folders.h"

// The build passes both in from its install folders; these are its defaults.
#ifndef QUELB_DATA_FROM_PROGRAM
#define QUELB_DATA_FROM_PROGRAM "../share/quelb"
#endif
#ifndef QUELB_INSTALLED_DATA
// The fallback when the running program's own path cannot be read or the folder beside it does not
// fit.
#define QUELB_INSTALLED_DATA "/usr/local/share/quelb"
#endif

namespace {

// The folder the data is read from; empty for the working folder.
char data_folder[FILE_PATH_BYTES];

// Copies whole or not at all: a path cut short would name some other file, so one that does not
// fit leaves `out` empty.
bool copy_path(const char* text, char* out, size_t size) {
    if (size == 0) return false;
    size_t length = std::strlen(text);
    if (length >= size) {
        out[0] = 0;
        return false;
    }
    std::memcpy(out, text, length + 1);
    return true;
}

bool present(const char* path) {
    struct stat info;
    return stat(path, &info) == 0;
}

}  // namespace

// A folder that does not fit ends as the working folder, just like nullptr; an empty data_folder
// is all that data_in_working_folder tests.
void use_data_folder(const char* folder) {
    if (!folder || !copy_path(folder, data_folder, sizeof data_folder)) data_folder[0] = 0;
}

bool data_in_working_folder() { return data_folder[0] == 0; }

bool choose_data_folder(const char* installed) {
    // Cleared first, so that a false return below leaves the working folder chosen whatever an
    // earlier call had set.
    use_data_folder(nullptr);
    if (present(RESOURCE_FILE_NAME)) return true;
    char path[FILE_PATH_BYTES];
    int length = std::snprintf(path, sizeof path, "%s/%s", installed, RESOURCE_FILE_NAME);
    // snprintf returns the length it needed, not what it wrote, so a value of the buffer's size or
    // more means the path was cut.
    if (length < 0 || static_cast<size_t>(length) >= sizeof path || !present(path)) return false;
    use_data_folder(installed);
    return true;
}

bool choose_program_data_folder() {
    char installed[FILE_PATH_BYTES];
    if (!installed_data_folder(installed, sizeof installed)) installed[0] = 0;
    return choose_data_folder(installed);
}

bool data_file_path(const char* name, char* out, size_t size) {
    if (data_in_working_folder()) return copy_path(name, out, size);
    int length = std::snprintf(out, size, "%s/%s", data_folder, name);
    if (length >= 0 && static_cast<size_t>(length) < size) return true;
    if (size > 0) out[0] = 0;
    return false;
}

// Works on the text alone and never asks whether the folders exist. With "/usr/local/bin/quelb"
// and "../share/quelb", `out` starts as "/usr/local/bin", ".." cuts it to "/usr/local", and the
// two names make it "/usr/local/share/quelb". `length` has to mark the end of `out` after each
// part.
bool folder_beside(const char* program, const char* relative, char* out, size_t size) {
    const char* last_slash = std::strrchr(program, '/');
    if (program[0] != '/' || !last_slash || size == 0) return false;
    size_t length = static_cast<size_t>(last_slash - program);  // "" stands for the root
    if (length >= size) return false;
    std::memcpy(out, program, length);
    out[length] = 0;
    for (const char* part = relative; *part;) {
        const char* end = std::strchr(part, '/');
        size_t part_length = end ? static_cast<size_t>(end - part) : std::strlen(part);
        if (part_length == 2 && part[0] == '.' && part[1] == '.') {
            // At the root `out` is already empty, so no slash is found and a further ".." stays
            // there.
            char* up = std::strrchr(out, '/');
            length = up ? static_cast<size_t>(up - out) : 0;
            out[length] = 0;
        } else if (part_length > 0 && !(part_length == 1 && part[0] == '.')) {
            // Counts the slash put before the part; `>=` keeps a byte for the terminating zero.
            if (length + 1 + part_length >= size) {
                out[0] = 0;
                return false;
            }
            out[length++] = '/';
            std::memcpy(out + length, part, part_length);
            length += part_length;
            out[length] = 0;
        }
        part += part_length + (end ? 1 : 0);
    }
    // When the parts cancel out to nothing the root gets its slash back, since use_data_folder
    // takes an empty folder for the working one.
    if (length == 0) copy_path("/", out, size);
    return true;
}

bool installed_data_folder(char* out, size_t size) {
    char program[FILE_PATH_BYTES];
    // readlink adds no terminating zero, so one byte is held back for it.
    ssize_t length = readlink("/proc/self/exe", program, sizeof program - 1);
    if (length > 0) {
        program[length] = 0;
        if (folder_beside(program, QUELB_DATA_FROM_PROGRAM, out, size)) return true;
    }
    return copy_path(QUELB_INSTALLED_DATA, out, size);
}

bool player_file_path(const char* name, char* out, size_t size) {
    if (data_in_working_folder()) return copy_path(name, out, size);
    return user_data_path(name, out, size);
}

bool score_file_path(char* out, size_t size) { return player_file_path(SCORE_FILE_NAME, out, size); }

void describe_missing_data(const char* installed, char* out, size_t size) {
    char working[FILE_PATH_BYTES];
    if (!getcwd(working, sizeof working)) copy_path("?", working, sizeof working);
    std::snprintf(out, size, "%s missing.\nLooked in the working folder %s and in %s.",
                  RESOURCE_FILE_NAME, working, installed);
}
