// Entry of the headless test binary.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The player's own folders are a scratch folder: no test writes into the real home.
    char folder[] = "/tmp/quelb-tests-XXXXXX";
    if (!mkdtemp(folder)) {
        std::perror("scratch folder");
        return 1;
    }
    setenv("XDG_DATA_HOME", folder, 1);
    setenv("XDG_CONFIG_HOME", folder, 1);
    const int result = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return result;
}
