// Whole-file saves through a synced temporary file and a rename.
#include "shell/file_save.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr char TEMP_SUFFIX[] = ".XXXXXX";
constexpr mode_t NEW_FILE_MODE = 0644;

// One write may take only part of the bytes, so the loop resumes after those accepted; the fsync
// puts the data on disk before the caller renames.
bool write_all(int fd, const unsigned char* bytes, size_t length) {
    while (length > 0) {
        ssize_t wrote = write(fd, bytes, length);
        if (wrote <= 0) return false;
        bytes += wrote;
        length -= static_cast<size_t>(wrote);
    }
    return fsync(fd) == 0;
}

}  // namespace

bool save_file_atomically(const char* path, const void* bytes, size_t length) {
    char target[PATH_MAX];
    if (!realpath(path, target)) {
        if (std::strlen(path) >= sizeof target) return false;
        std::strcpy(target, path);  // a new file
    }
    char temp[PATH_MAX + sizeof TEMP_SUFFIX];
    // Lies in the target's own folder, because rename cannot cross file systems.
    std::snprintf(temp, sizeof temp, "%s%s", target, TEMP_SUFFIX);
    int fd = mkstemp(temp);
    if (fd < 0) return false;
    struct stat old_file;
    // mkstemp creates the file as 0600, so an existing file's mode is carried over; the mask drops
    // the type bits, 0100644 giving 0644.
    fchmod(fd, stat(target, &old_file) == 0 ? old_file.st_mode & 07777 : NEW_FILE_MODE);
    bool written = write_all(fd, static_cast<const unsigned char*>(bytes), length);
    // close can report a late write error, which must also stop the rename.
    if (close(fd) != 0) written = false;
    if (written && std::rename(temp, target) == 0) return true;
    std::remove(temp);
    return false;
}
