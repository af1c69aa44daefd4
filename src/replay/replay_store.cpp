// Replay files on disk. A save goes to a private temporary file in the same folder, is
// flushed to the disk and then renamed over the old file, so a crash never leaves half a replay.
#include "replay/replay_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "shell/user_folders.h"

namespace {

constexpr off_t MOST_FILE_BYTES = 64 << 20;

bool write_all(int fd, const unsigned char* bytes, size_t size) {
    while (size > 0) {
        ssize_t written = write(fd, bytes, size);
        if (written <= 0) return false;
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

}  // namespace

bool save_replay(const char* path, const Replay& replay) {
    if (!make_folders_for(path)) return false;
    std::vector<unsigned char> bytes = encode_replay(replay);
    std::string temp = std::string(path) + ".XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0) return false;
    bool written = write_all(fd, bytes.data(), bytes.size()) && fsync(fd) == 0;
    if (close(fd) != 0) written = false;
    if (!written || std::rename(temp.c_str(), path) != 0) {
        unlink(temp.c_str());
        return false;
    }
    return true;
}

ReplayProblem load_replay(const char* path, Replay& out) {
    // Without O_NONBLOCK a named pipe given as a replay would hang the game in open.
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return REPLAY_UNREADABLE;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > MOST_FILE_BYTES) {
        close(fd);
        return REPLAY_UNREADABLE;
    }
    std::vector<unsigned char> bytes(static_cast<size_t>(info.st_size));
    size_t got = 0;
    while (got < bytes.size()) {
        ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            close(fd);
            return REPLAY_UNREADABLE;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    close(fd);
    return decode_replay(bytes.data(), got, out);
}
