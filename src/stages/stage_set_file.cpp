// Reading and saving stage-set files in either form.
#include "stages/stage_set_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/file_places.h"
#include "base/regular_file.h"
#include "base/whole_file_save.h"
#include "stages/level_text.h"
#include "stages/levels.h"

namespace {

constexpr long MOST_TEXT_BYTES = 1 << 20;  // a real text set is about 16 KB

char file_bytes[MOST_TEXT_BYTES + 2];  // one byte more than a text may have, and a zero byte
char text_bytes[LEVEL_TEXT_BYTES];
StageSet beside_set;

// The whole file into file_bytes; -1 (errno set) when it cannot be read or is not a regular
// file, MOST_TEXT_BYTES + 1 when longer.
long read_whole(const char* path) {
    bool not_regular = false;
    int fd = open_regular_file(path, O_RDONLY, &not_regular);
    if (fd < 0) {
        // EINVAL carries "not a regular file" out through errno, where read_stage_set_file turns
        // it into its own wording.
        if (not_regular) errno = EINVAL;
        return -1;
    }
    size_t got = 0;
    ssize_t n = 0;
    // The loop ends at end of file or after 1048577 bytes, so a text of exactly 1048576 bytes
    // passes the later limit while a longer one is seen to exceed it.
    while (got < sizeof file_bytes - 1 && (n = read(fd, file_bytes + got, sizeof file_bytes - 1 - got)) != 0) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        got += static_cast<size_t>(n);
    }
    // Saved before close, which may change errno, and put back afterwards for the caller's
    // message.
    const int read_error = n < 0 ? errno : 0;
    close(fd);
    file_bytes[got] = 0;
    errno = read_error;
    return read_error ? -1 : static_cast<long>(got);
}

bool looks_like_text(long length) {
    // A zero byte rules out text, and the search below would stop at it.
    if (std::memchr(file_bytes, 0, length)) return false;
    return std::strstr(file_bytes, "stage ") != nullptr;
}

// The form saved beside the set's own file may be a link, or a second name, to a file
// elsewhere: it is written through only when that file is of its own form (a level file of
// 7040 bytes, or a set's text form). Anything else is someone else's file, left as it is.
bool beside_form_may_be_written(const char* path, bool text_form) {
    struct stat st;
    if (lstat(path, &st) != 0) return errno == ENOENT;
    if (S_ISREG(st.st_mode) && st.st_nlink == 1) return true;
    const long length = read_whole(path);
    if (!text_form) return length == LEVEL_FILE_BYTES;
    char ignored[8];
    return length >= 0 && length <= MOST_TEXT_BYTES && looks_like_text(length) &&
           read_level_text(file_bytes, length, path, beside_set, ignored, sizeof ignored);
}

// `path` with its extension (if any) replaced by `extension`.
bool has_extension(const char* path, const char* extension) {
    size_t n = std::strlen(path), e = std::strlen(extension);
    return n > e && std::strcmp(path + n - e, extension) == 0;
}

}  // namespace

// `path` with its extension (if any) replaced by `extension`.
void with_extension(const char* path, const char* extension, char* out, size_t size) {
    const char* slash = std::strrchr(path, '/');
    const char* dot = std::strrchr(path, '.');
    // A dot counts only in the last path component: "dir/set.bof" has a 7-character stem and
    // becomes "dir/set.txt", while "a.b/set" keeps its whole length and becomes "a.b/set.txt".
    size_t stem = dot && (!slash || dot > slash + 1) ? static_cast<size_t>(dot - path) : std::strlen(path);
    std::snprintf(out, size, "%.*s%s", static_cast<int>(stem), path, extension);
}

bool names_a_set_file(const char* path) {
    return has_extension(path, SET_FILE_EXTENSION) || has_extension(path, SET_TEXT_EXTENSION);
}

// Expects the grids in `set` already, since this overwrites file_bytes. Names are optional: a
// missing, overlong or malformed text file just leaves `set` as it was.
void take_names_from_text_beside(const char* path, StageSet& set) {
    char text_path[FILE_PATH_BYTES];
    text_path_of(path, text_path, sizeof text_path);
    long length = read_whole(text_path);
    if (length < 0 || length > MOST_TEXT_BYTES) return;
    char ignored[8];
    if (!read_level_text(file_bytes, length, text_path, beside_set, ignored, sizeof ignored)) return;
    // All grids are compared before a name is copied, so one differing stage rejects every name
    // rather than mixing two sets.
    for (int s = 0; s < STAGE_COUNT; s++)
        if (std::memcmp(beside_set.stages[s].grid, set.stages[s].grid, GRID_CELLS) != 0) return;
    for (int s = 0; s < STAGE_COUNT; s++) std::memcpy(set.stages[s].name, beside_set.stages[s].name, STAGE_NAME_BYTES);
}

SetFileResult read_stage_set_file(const char* path, StageSet& set, char* message, size_t message_size) {
    long length = read_whole(path);
    if (length < 0) {
        // A missing file has its own result and leaves both `set` and `message` untouched.
        if (errno == ENOENT) return SET_MISSING;
        std::snprintf(message, message_size, "%s: cannot be read: %s", path,
                      errno == EINVAL ? "not a regular file" : std::strerror(errno));
        return SET_REFUSED;
    }
    std::memset(&set, 0, sizeof set);
    if (length == LEVEL_FILE_BYTES) {
        unpack_levels(reinterpret_cast<const unsigned char*>(file_bytes), set);
        take_names_from_text_beside(path, set);
        return SET_READ;
    }
    // The length test comes first; for an overlong file the true size is unknown, so the message
    // says "over" the limit.
    if (length > MOST_TEXT_BYTES || !looks_like_text(length)) {
        std::snprintf(message, message_size,
                      "%s: not a stage set: a set is %d bytes in the level file's form, or the text form, "
                      "and this file has %s%ld bytes",
                      path, LEVEL_FILE_BYTES, length > MOST_TEXT_BYTES ? "over " : "",
                      length > MOST_TEXT_BYTES ? MOST_TEXT_BYTES : length);
        return SET_REFUSED;
    }
    return read_level_text(file_bytes, length, path, set, message, message_size) ? SET_READ : SET_REFUSED;
}

void binary_path_of(const char* path, char* out, size_t size) {
    if (has_extension(path, SET_TEXT_EXTENSION))
        with_extension(path, SET_FILE_EXTENSION, out, size);
    else
        std::snprintf(out, size, "%s", path);
}

void text_path_of(const char* path, char* out, size_t size) { with_extension(path, SET_TEXT_EXTENSION, out, size); }

bool save_stage_set_file(const char* path, const StageSet& set, char* message, size_t message_size) {
    char binary_path[FILE_PATH_BYTES], text_path[FILE_PATH_BYTES];
    binary_path_of(path, binary_path, sizeof binary_path);
    text_path_of(path, text_path, sizeof text_path);
    unsigned char bytes[LEVEL_FILE_BYTES];
    pack_levels(set, bytes);
    int length = format_level_text(set, text_bytes, sizeof text_bytes);
    if (length < 0) {
        std::snprintf(message, message_size, "Cannot save %s: the text form does not fit", text_path);
        return false;
    }
    const bool text_beside = std::strcmp(binary_path, path) == 0;
    const char* beside = text_beside ? text_path : binary_path;
    if (!beside_form_may_be_written(beside, text_beside)) {
        std::snprintf(message, message_size,
                      "Cannot save %s: %s is a link to a file that is not a stage set; it is left as it is",
                      binary_path, beside);
        return false;
    }
    // Both forms are written and synced before either replaces its old file: a full disk
    // leaves the old pair, never a binary form without its names.
    const char* paths[] = {binary_path, text_path};
    const void* data[] = {bytes, text_bytes};
    const size_t counts[] = {sizeof bytes, static_cast<size_t>(length)};
    errno = 0;
    if (!save_files_whole(paths, data, counts, 2)) {
        std::snprintf(message, message_size, "Cannot save %s: %s", binary_path,
                      errno ? std::strerror(errno) : "not saved");
        return false;
    }
    return true;
}
