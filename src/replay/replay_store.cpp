// Replay files on disk. A save is a whole-file save, so a crash never leaves half a replay.
#include "replay/replay_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/user_folders.h"
#include "base/whole_file_save.h"

bool save_replay(const char* path, const Replay& replay) {
    if (!make_folders_for(path)) return false;
    std::vector<unsigned char> bytes = encode_replay(replay);
    return save_file_whole(path, bytes.data(), bytes.size());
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
