// Opening the game's files only when they are regular files.
#include "base/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

int open_regular_file(const char* path, int flags, bool* not_regular) {
    if (not_regular) *not_regular = false;
    // Non-blocking, or the open itself would wait for a writer at a FIFO.
    int fd = open(path, flags | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st;
    // Asks the open descriptor, not the path, so a name replaced after the open cannot change the
    // answer. A failed fstat counts as not regular.
    bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (!regular) {
        close(fd);
        if (not_regular) *not_regular = true;
        return -1;
    }
    // Non-blocking was wanted for the open alone; the caller gets a descriptor in the ordinary
    // mode.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

void path_of_open_file(int fd, const char* fallback, char* path, size_t path_size) {
    std::snprintf(path, path_size, "/proc/self/fd/%d", fd);
    struct stat by_name, by_fd;
    // The /proc name is kept only if it leads back to the same device and inode; otherwise the
    // caller's path is used.
    if (stat(path, &by_name) == 0 && fstat(fd, &by_fd) == 0 && by_name.st_dev == by_fd.st_dev &&
        by_name.st_ino == by_fd.st_ino)
        return;
    std::snprintf(path, path_size, "%s", fallback);
}

bool same_file(const char* a, const char* b) {
    struct stat info_a, info_b;
    // False also when either cannot be found, even for one path given twice.
    return stat(a, &info_a) == 0 && stat(b, &info_b) == 0 && info_a.st_dev == info_b.st_dev &&
           info_a.st_ino == info_b.st_ino;
}
