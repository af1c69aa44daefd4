// A scratch folder that becomes the working directory for one test, then goes away.
#pragma once

#include <string>
#include <vector>

class TempWorkDir {
public:
    TempWorkDir();
    ~TempWorkDir();
    TempWorkDir(const TempWorkDir&) = delete;
    TempWorkDir& operator=(const TempWorkDir&) = delete;

    const std::string& path() const { return path_; }
    void write(const std::string& name, const std::vector<unsigned char>& bytes) const;
    std::vector<unsigned char> read(const std::string& name) const;
    bool exists(const std::string& name) const;

private:
    std::string path_;
    std::string old_cwd_;
};
