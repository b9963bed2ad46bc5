#pragma once
// A temporary folder for one test, removed with everything in it when the test ends.

#include <cstdlib>
#include <filesystem>
#include <string>

namespace kivtest {

class TempDir {
public:
    TempDir() {
        char templ[] = "/tmp/kivtestXXXXXX";
        const char* dir = mkdtemp(templ);
        path_ = dir ? dir : "";
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    std::wstring wfile(const std::string& name) const {
        return std::filesystem::path(file(name)).wstring();
    }

private:
    std::string path_;
};

}  // namespace kivtest
