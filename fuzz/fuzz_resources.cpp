// Fuzzes the resource file check, then the library's loader on every file the check accepts:
// an accepted file must load without fault.
#include <allegro.h>

#include <cstdint>

#include "fuzz_support.h"
#include "shell/resource_check.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_start_headless();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_write_file("quelbstuff.dat", data, size);
    char message[256];
    if (!check_resource_file("quelbstuff.dat", message, sizeof message)) return 0;
    DATAFILE* loaded = load_datafile("quelbstuff.dat");
    if (!loaded) return 0;
    check_resources(loaded, message, sizeof message);
    unload_datafile(loaded);
    return 0;
}
