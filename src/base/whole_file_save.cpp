// Saving a small file whole: a unique temporary renamed over it, or a rewrite in place.
#include "base/whole_file_save.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int TEMPORARY_TRIES = 100;
constexpr mode_t NEW_FILE_MODE = 0666;  // narrowed by the umask, as for any new file

enum ReplaceResult { REPLACED, FAILED, IMPOSSIBLE };

bool write_fully(int fd, const unsigned char* bytes, size_t count) {
    size_t done = 0;
    while (done < count) {
        ssize_t n = pwrite(fd, bytes + done, count - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The real file a path names: a symlinked score file is a shared table whose target is the
// one to replace. A path that does not exist yet names itself; a dangling link names nothing.
bool real_target(const char* path, char* target) {
    struct stat link;
    if (lstat(path, &link) != 0) {
        if (errno != ENOENT) return false;
        return std::snprintf(target, PATH_MAX, "%s", path) < PATH_MAX;
    }
    return realpath(path, target) != nullptr;
}

// A new file of unique name beside `target`. O_EXCL and O_NOFOLLOW: never an old file, never
// through a link planted at the name.
int create_temporary(const char* target, char* temporary) {
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    unsigned long seed = static_cast<unsigned long>(now.tv_nsec) ^
                         (static_cast<unsigned long>(getpid()) << 16) ^
                         static_cast<unsigned long>(now.tv_sec);
    for (int attempt = 0; attempt < TEMPORARY_TRIES; attempt++) {
        seed = seed * 6364136223846793005ul + 1442695040888963407ul;
        if (std::snprintf(temporary, PATH_MAX, "%s.%06lx", target, (seed >> 40) & 0xFFFFFF) >=
            PATH_MAX)
            return -1;
        int fd = open(temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                      NEW_FILE_MODE);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

void sync_folder_of(const char* target) {
    char folder[PATH_MAX];
    std::snprintf(folder, sizeof folder, "%s", target);
    char* slash = std::strrchr(folder, '/');
    if (slash == folder)
        slash[1] = 0;
    else if (slash)
        *slash = 0;
    else
        std::strcpy(folder, ".");
    int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// Writes the bytes to a temporary beside the target and renames it over the target. `old` is
// the target's status, or null when there is none yet. IMPOSSIBLE when the folder takes no new
// file or the old owner, group or mode cannot be given to it.
ReplaceResult replace_by_rename(const char* target, const struct stat* old,
                                const unsigned char* bytes, size_t count) {
    char temporary[PATH_MAX];
    int fd = create_temporary(target, temporary);
    if (fd < 0) return errno == EACCES || errno == EPERM ? IMPOSSIBLE : FAILED;
    ReplaceResult result = REPLACED;
    if (old && (fchown(fd, old->st_uid, old->st_gid) != 0 ||
                fchmod(fd, old->st_mode & 07777) != 0))
        result = IMPOSSIBLE;
    if (result == REPLACED && !(write_fully(fd, bytes, count) && fsync(fd) == 0)) result = FAILED;
    if (close(fd) != 0 && result == REPLACED) result = FAILED;
    if (result == REPLACED && rename(temporary, target) != 0) result = FAILED;
    if (result == REPLACED)
        sync_folder_of(target);
    else
        unlink(temporary);
    return result;
}

// The fallback: the same file rewritten from its start. It never passes through empty, and
// a lock keeps two games that both save in place from mixing their tables.
bool rewrite_in_place(int fd, const struct stat& old, const unsigned char* bytes, size_t count) {
    while (flock(fd, LOCK_EX) != 0)
        if (errno != EINTR) return false;
    bool saved = write_fully(fd, bytes, count);
    if (saved && old.st_size > static_cast<off_t>(count))
        saved = ftruncate(fd, static_cast<off_t>(count)) == 0;
    if (saved) saved = fsync(fd) == 0;
    flock(fd, LOCK_UN);
    return saved;
}

}  // namespace

bool save_file_whole(const char* path, const void* data, size_t count) {
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    char target[PATH_MAX];
    if (!real_target(path, target)) return false;
    // Non-blocking, so that a FIFO planted at the name cannot hold the game up.
    int old_fd = open(target, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat old;
    if (old_fd < 0) {
        // A file the player cannot write, or a folder in its place, stays as it is.
        if (errno != ENOENT) return false;
        return replace_by_rename(target, nullptr, bytes, count) == REPLACED;
    }
    bool saved = false;
    if (fstat(old_fd, &old) == 0 && S_ISREG(old.st_mode)) {
        ReplaceResult result = replace_by_rename(target, &old, bytes, count);
        saved = result == REPLACED;
        if (result == IMPOSSIBLE) saved = rewrite_in_place(old_fd, old, bytes, count);
    }
    close(old_fd);
    return saved;
}
