#pragma once
// Writing a whole text to a descriptor a test holds: a short write or an interrupt goes on.

#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <string>

namespace kivtest {

// True once all of `text` is written to `fd`.
inline bool writeWholeText(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace kivtest
