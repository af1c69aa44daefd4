// Frame pictures on request, read from the environment once.
#include "replay/frame_dump.h"

#include <allegro.h>

#include <cstdio>
#include <cstdlib>

#include "base/file_places.h"
#include "base/state.h"

namespace {

// Saves the frames named in an environment list, which is read on the first call and kept in
// asked; later calls only compare numbers.
constexpr int MOST_FRAMES = 64;

uint32_t asked[MOST_FRAMES];
int asked_count;
bool read_yet;

void read_asked_frames() {
    read_yet = true;
    const char* list = std::getenv("QUELB_DUMP_FRAMES");
    if (!list) return;
    while (*list && asked_count < MOST_FRAMES) {
        char* end = nullptr;
        unsigned long frame = std::strtoul(list, &end, 10);
        // Text without a number ends the list; the numbers before it still count.
        if (end == list) break;
        asked[asked_count++] = static_cast<uint32_t>(frame);
        // One comma is stepped over; strtoul itself skips blanks, so "120 600" works too.
        list = *end == ',' ? end + 1 : end;
    }
}

bool is_asked(uint32_t frame) {
    for (int i = 0; i < asked_count; i++)
        if (asked[i] == frame) return true;
    return false;
}

}  // namespace

void dump_frame_if_asked(uint32_t frame) {
    if (!read_yet) read_asked_frames();
    if (asked_count == 0 || !is_asked(frame)) return;
    const char* dir = std::getenv("QUELB_DUMP_DIR");
    char path[FILE_PATH_BYTES];
    // Frame 120 becomes frame-000120.bmp.
    std::snprintf(path, sizeof path, "%s/frame-%06u.bmp", dir && *dir ? dir : ".", frame);
    save_bitmap(path, back_buffer, nullptr);
}
