// Replay files on disk. A save is a whole-file save, so a crash never leaves half a replay.
#include "replay/replay_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include "base/regular_file.h"
#include "base/save_failure.h"
#include "base/user_folders.h"
#include "base/whole_file_save.h"

namespace {

constexpr size_t HEADER_LOOK_BYTES = 6;  // the magic and the format: enough to tell a replay

// A replay may replace only a replay (whole or cut short) or nothing: a file at its name that
// does not begin as a replay does, or a link to one, is someone else's.
bool replay_or_nothing(const char* path) {
    bool not_regular = false;
    int fd = open_regular_file(path, O_RDONLY, &not_regular);
    if (fd < 0) {
        struct stat st;
        return !not_regular && lstat(path, &st) != 0 && errno == ENOENT;
    }
    unsigned char bytes[HEADER_LOOK_BYTES];
    ssize_t got = read(fd, bytes, sizeof bytes);
    close(fd);
    Replay ignored;
    return got >= 0 && decode_replay(bytes, static_cast<size_t>(got), ignored) != REPLAY_NOT_A_REPLAY;
}

}  // namespace

bool save_replay(const char* path, const Replay& replay) {
    if (!make_folders_for(path)) {
        report_failed_save("the replay", path, std::strerror(errno));
        return false;
    }
    if (!replay_or_nothing(path)) {
        report_failed_save("the replay", path, "a file that is no replay is in its place");
        return false;
    }
    std::vector<unsigned char> bytes = encode_replay(replay);
    errno = 0;
    if (save_file_whole(path, bytes.data(), bytes.size())) return true;
    report_failed_save("the replay", path, errno ? std::strerror(errno) : nullptr);
    return false;
}

ReplayProblem load_replay(const char* path, Replay& out) {
    // Without O_NONBLOCK a named pipe given as a replay would hang the game in open.
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return REPLAY_UNREADABLE;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > static_cast<off_t>(MOST_REPLAY_BYTES)) {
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
