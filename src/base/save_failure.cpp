// Failed saves and refusals: a line on stderr for each, a few notices kept for the screen.
#include "base/save_failure.h"

#include <cstdio>
#include <cstring>

namespace {

char notices[NOTICES_KEPT][NOTICE_BYTES];
int notice_count;

// A notice already waiting is not added again, so one save failing over and over cannot push the
// others out.
void keep_notice(const char* text) {
    for (int n = 0; n < notice_count; n++)
        if (std::strcmp(notices[n], text) == 0) return;
    if (notice_count == NOTICES_KEPT) {
        // Drops the oldest by moving the later rows down one; the ranges overlap, which memmove
        // allows and memcpy does not.
        std::memmove(notices[0], notices[1], sizeof notices - sizeof notices[0]);
        notice_count--;
    }
    std::snprintf(notices[notice_count++], NOTICE_BYTES, "%s", text);
}

}  // namespace

void report_failed_save(const char* what, const char* path, const char* reason) {
    if (reason)
        std::fprintf(stderr, "quelb: cannot save %s in %s: %s\n", what, path, reason);
    else
        std::fprintf(stderr, "quelb: cannot save %s in %s\n", what, path);
    char notice[NOTICE_BYTES];
    // Leaves the path out, so failures of the same `what` in different places wait as one notice.
    std::snprintf(notice, sizeof notice, "Cannot save %s", what);
    keep_notice(notice);
}

void report_refusal(const char* line, const char* notice) {
    std::fprintf(stderr, "quelb: %s\n", line);
    keep_notice(notice);
}

const char* take_save_failure_notice() {
    if (notice_count == 0) return nullptr;
    // Copied out because the shift below overwrites row 0; the text lasts until the next call that
    // finds a notice.
    static char taken[NOTICE_BYTES];
    std::snprintf(taken, sizeof taken, "%s", notices[0]);
    std::memmove(notices[0], notices[1], sizeof notices - sizeof notices[0]);
    notice_count--;
    return taken;
}
