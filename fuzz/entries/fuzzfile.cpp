/*
 * Puts input bytes on disk under a unique name below TMPDIR, or /tmp when that is unset or empty,
 * and removes them when the owning object ends. A name that cannot be created raises no exception:
 * the path stays empty, which the destructors and FuzzFolder::write check.
 */
#include "entries/fuzzfile.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace kivfuzz {

namespace {

std::string temporaryRoot() {
    const char* folder = std::getenv("TMPDIR");
    return folder && *folder ? folder : "/tmp";
}

}  // namespace

FuzzFile::FuzzFile(const uint8_t* data, size_t size, const char* suffix) {
    std::string pattern = temporaryRoot() + "/kivfuzzXXXXXX";
    pattern += suffix;
    std::string name = pattern;
    // mkstemps fills in the six X's in place and needs the suffix length to find them, 5 for
    // ".data".
    const int fd = ::mkstemps(name.data(), static_cast<int>(std::string(suffix).size()));
    if (fd < 0) return;
    size_t written = 0;
    while (written < size) {
        const ssize_t n = ::write(fd, data + written, size - written);
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    ::close(fd);
    path_ = name;
}

FuzzFile::~FuzzFile() {
    if (!path_.empty()) std::remove(path_.c_str());
}

FuzzFolder::FuzzFolder() {
    std::string name = temporaryRoot() + "/kivfuzzXXXXXX";
    if (::mkdtemp(name.data()) != nullptr) path_ = name;
}

FuzzFolder::~FuzzFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

bool FuzzFolder::write(const std::string& name, const uint8_t* data, size_t size) const {
    if (path_.empty()) return false;
    const std::filesystem::path file = std::filesystem::path(path_) / name;
    std::error_code failed;
    // The error code is tested, not the result, which is also false when the folder already
    // exists.
    std::filesystem::create_directories(file.parent_path(), failed);
    if (failed) return false;
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(out);
}

}  // namespace kivfuzz
