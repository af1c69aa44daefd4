// Fuzzes the settings file: any file loads as settings in range or as the defaults, and what
// loads, saved and loaded again, is the same.
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz_support.h"
#include "settings/settings.h"

namespace {

bool in_range(const Settings& s) {
    return s.scale >= SCALE_AUTO && s.scale <= MAX_SCALE && s.volume >= 0 && s.volume <= MAX_VOLUME &&
           std::memchr(s.stage_set, 0, sizeof s.stage_set) && (!s.stage_set[0] || s.stage_set[0] == '/');
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_start_headless();  // the configuration folder is the scratch folder
    if (mkdir("quelb", 0700) != 0) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_write_file("quelb/quelb.cfg", data, size);
    load_settings();
    const Settings loaded = saved_settings;
    if (!in_range(loaded) || !same_settings(run_settings, loaded)) std::abort();
    save_settings();  // a file that did not read is left as it is
    load_settings();
    if (!same_settings(saved_settings, loaded)) std::abort();
    return 0;
}
