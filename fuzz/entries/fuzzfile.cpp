#include "entries/fuzzfile.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace kivfuzz {

FuzzFile::FuzzFile(const uint8_t* data, size_t size, const char* suffix) {
    const char* folder = std::getenv("TMPDIR");
    std::string pattern = std::string(folder && *folder ? folder : "/tmp") + "/kivfuzzXXXXXX";
    pattern += suffix;
    std::string name = pattern;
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

}  // namespace kivfuzz
