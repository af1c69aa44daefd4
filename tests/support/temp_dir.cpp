// Scratch working directories for tests that read and write the game's files.
#include "support/temp_dir.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

// Makes a fresh directory under /tmp and moves the whole process into it, so relative file names
// used by a test land there. The destructor moves back and deletes the tree. The file helpers
// build full paths from path_, so they do not depend on the current directory.
TempWorkDir::TempWorkDir() {
    char tmpl[] = "/tmp/quelb-test-XXXXXX";
    if (!mkdtemp(tmpl)) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
    old_cwd_ = std::filesystem::current_path().string();
    std::filesystem::current_path(path_);
}

TempWorkDir::~TempWorkDir() {
    // Step out first, so the process does not stand in a deleted directory.
    std::filesystem::current_path(old_cwd_);
    std::error_code ignored;
    // Owner rights come back first, since a directory without write permission could not be
    // emptied.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path_, ignored);
}

void TempWorkDir::write(const std::string& name, const std::vector<unsigned char>& bytes) const {
    std::ofstream out(path_ + "/" + name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::vector<unsigned char> TempWorkDir::read(const std::string& name) const {
    std::ifstream in(path_ + "/" + name, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

bool TempWorkDir::exists(const std::string& name) const {
    return std::filesystem::exists(path_ + "/" + name);
}
