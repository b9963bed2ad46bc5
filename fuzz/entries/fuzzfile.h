#pragma once
// The bytes of one input as a temporary file, for the readers that take a path, and a
// temporary folder for the readers that take a folder.

#include <cstddef>
#include <cstdint>
#include <string>

namespace kivfuzz {

class FuzzFile {
public:
    FuzzFile(const uint8_t* data, size_t size, const char* suffix);
    ~FuzzFile();
    FuzzFile(const FuzzFile&) = delete;
    FuzzFile& operator=(const FuzzFile&) = delete;

    const std::string& path() const { return path_; }
    std::wstring widePath() const { return std::wstring(path_.begin(), path_.end()); }

private:
    std::string path_;
};

// A fresh folder, removed with everything in it.
class FuzzFolder {
public:
    FuzzFolder();
    ~FuzzFolder();
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

    const std::string& path() const { return path_; }
    // Writes the bytes to the relative name, making its folders; false when that fails.
    bool write(const std::string& name, const uint8_t* data, size_t size) const;

private:
    std::string path_;
};

}  // namespace kivfuzz
