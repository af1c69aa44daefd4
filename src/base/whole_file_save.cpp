// Saving a small file whole: a unique temporary renamed over it, or a rewrite in place.
#include "base/whole_file_save.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <dirent.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int TEMPORARY_TRIES = 100;
constexpr int TEMPORARY_DIGITS = 6;  // hex digits after the name and a dot
// A temporary this old is a killed save's: a save takes milliseconds.
constexpr int LEFTOVER_SECONDS = 60;
constexpr mode_t NEW_FILE_MODE = 0666;  // narrowed by the umask, as for any new file

enum ReplaceResult { REPLACED, FAILED, IMPOSSIBLE };
constexpr int MOST_FILES_TOGETHER = 4;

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
        if (std::snprintf(temporary, PATH_MAX, "%s.%0*lx", target, TEMPORARY_DIGITS, (seed >> 40) & 0xFFFFFF) >=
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

// Writes the bytes to a new temporary beside the target, synced, with the old file's owner,
// group and mode (`old`: its status, or null when there is none yet). IMPOSSIBLE when the
// folder takes no new file or those cannot be given to it; the temporary is gone unless REPLACED.
ReplaceResult write_temporary(const char* target, const struct stat* old, const unsigned char* bytes,
                              size_t count, char* temporary) {
    int fd = create_temporary(target, temporary);
    if (fd < 0) return errno == EACCES || errno == EPERM ? IMPOSSIBLE : FAILED;
    ReplaceResult result = REPLACED;
    if (old && (fchown(fd, old->st_uid, old->st_gid) != 0 ||
                fchmod(fd, old->st_mode & 07777) != 0))
        result = IMPOSSIBLE;
    if (result == REPLACED && !(write_fully(fd, bytes, count) && fsync(fd) == 0)) result = FAILED;
    if (close(fd) != 0 && result == REPLACED) result = FAILED;
    if (result != REPLACED) unlink(temporary);
    return result;
}

// Writes the bytes to a temporary beside the target and renames it over the target.
ReplaceResult replace_by_rename(const char* target, const struct stat* old,
                                const unsigned char* bytes, size_t count) {
    char temporary[PATH_MAX];
    ReplaceResult result = write_temporary(target, old, bytes, count, temporary);
    if (result != REPLACED) return result;
    if (rename(temporary, target) != 0) {
        unlink(temporary);
        return FAILED;
    }
    sync_folder_of(target);
    return REPLACED;
}

// A name that create_temporary made for `target`: the target's name, a dot, six hex digits.
bool temporary_of(const char* name, const char* target_name) {
    size_t length = std::strlen(target_name);
    if (std::strncmp(name, target_name, length) != 0 || name[length] != '.') return false;
    const char* digits = name + length + 1;
    for (int i = 0; i < TEMPORARY_DIGITS; i++)
        if (!std::isxdigit(static_cast<unsigned char>(digits[i]))) return false;
    return digits[TEMPORARY_DIGITS] == 0;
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
    remove_leftover_temporaries(target, LEFTOVER_SECONDS);
    if (fstat(old_fd, &old) == 0 && S_ISREG(old.st_mode)) {
        ReplaceResult result = replace_by_rename(target, &old, bytes, count);
        saved = result == REPLACED;
        if (result == IMPOSSIBLE) saved = rewrite_in_place(old_fd, old, bytes, count);
    }
    close(old_fd);
    return saved;
}

bool save_files_whole(const char* const* paths, const void* const* data, const size_t* counts, int files) {
    char targets[MOST_FILES_TOGETHER][PATH_MAX];
    char temporaries[MOST_FILES_TOGETHER][PATH_MAX];
    if (files > MOST_FILES_TOGETHER) return false;
    int written = 0;
    ReplaceResult result = REPLACED;
    for (; written < files && result == REPLACED; written++) {
        struct stat old;
        if (!real_target(paths[written], targets[written])) {
            result = FAILED;
            break;
        }
        bool has_old = lstat(targets[written], &old) == 0;
        if (has_old && !S_ISREG(old.st_mode)) {
            result = FAILED;
            break;
        }
        result = write_temporary(targets[written], has_old ? &old : nullptr,
                                 static_cast<const unsigned char*>(data[written]), counts[written],
                                 temporaries[written]);
        if (result != REPLACED) break;
    }
    if (result != REPLACED) {
        for (int k = 0; k < written; k++) unlink(temporaries[k]);
        // A shared folder that takes no new file: each file rewritten in place, as alone.
        if (result != IMPOSSIBLE) return false;
        bool saved = true;
        for (int k = 0; k < files; k++) saved = save_file_whole(paths[k], data[k], counts[k]) && saved;
        return saved;
    }
    bool saved = true;
    for (int k = 0; k < files; k++) {
        if (rename(temporaries[k], targets[k]) != 0) {
            unlink(temporaries[k]);
            saved = false;
            continue;
        }
        sync_folder_of(targets[k]);
    }
    return saved;
}

void remove_leftover_temporaries(const char* path, int older_than_seconds) {
    char target[PATH_MAX];
    if (!realpath(path, target)) return;
    char* slash = std::strrchr(target, '/');
    if (!slash) return;
    *slash = 0;
    const char* folder = target[0] ? target : "/";
    const char* name = slash + 1;
    int folder_fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_fd < 0) return;
    DIR* listing = fdopendir(folder_fd);
    if (!listing) {
        close(folder_fd);
        return;
    }
    const time_t now = time(nullptr);
    while (const dirent* entry = readdir(listing)) {
        if (!temporary_of(entry->d_name, name)) continue;
        struct stat st;
        if (fstatat(folder_fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
            st.st_uid != geteuid() || now - st.st_mtime < older_than_seconds)
            continue;
        unlinkat(folder_fd, entry->d_name, 0);
    }
    closedir(listing);
}
