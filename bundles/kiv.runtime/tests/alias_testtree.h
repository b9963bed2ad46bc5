#pragma once
// A temporary folder tree for the resource url tests: files and folders by relative name.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kivtest/tempdir.h"
#include "platform/fileio.h"

namespace aliastest {

class TestTree {
public:
    // Creates the file (and its folders) with one byte in it.
    void file(const std::string& relative) {
        std::filesystem::create_directories(
            std::filesystem::path(dir_.file(relative)).parent_path());
        ASSERT_TRUE(kiv::platform::writeFileAtomic(dir_.file(relative), "x", 1));
    }
    void folder(const std::string& relative) {
        std::filesystem::create_directories(dir_.file(relative));
    }
    // A symbolic link at `relative` pointing at `target` (an absolute path).
    void link(const std::string& relative, const std::string& target) {
        std::filesystem::create_symlink(target, dir_.file(relative));
    }
    bool exists(const std::string& relative) const {
        return kiv::platform::fileExists(dir_.file(relative));
    }
    // The absolute path of a relative name, wide.
    std::wstring at(const std::string& relative) const { return dir_.wfile(relative); }
    std::string native(const std::string& relative) const { return dir_.file(relative); }
    std::wstring root() const { return std::filesystem::path(dir_.path()).wstring(); }

private:
    kivtest::TempDir dir_;
};

}  // namespace aliastest
