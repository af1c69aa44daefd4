// Failed saves: a line on stderr for each, one notice at a time for the screen.
#include "base/save_failure.h"

#include <cstdio>

namespace {

constexpr int NOTICE_BYTES = 64;

char notice[NOTICE_BYTES];

}  // namespace

void report_failed_save(const char* what, const char* path, const char* reason) {
    if (reason)
        std::fprintf(stderr, "quelb: cannot save %s in %s: %s\n", what, path, reason);
    else
        std::fprintf(stderr, "quelb: cannot save %s in %s\n", what, path);
    std::snprintf(notice, sizeof notice, "Cannot save %s", what);
}

const char* take_save_failure_notice() {
    if (!notice[0]) return nullptr;
    static char taken[NOTICE_BYTES];
    std::snprintf(taken, sizeof taken, "%s", notice);
    notice[0] = 0;
    return taken;
}
