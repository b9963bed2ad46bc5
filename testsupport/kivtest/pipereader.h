#pragma once
// The reading end of a child's pipe, read in chunks with every wait bounded: what came past the
// line or chunk a caller took is kept for the next read. It does not own the descriptor.

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>

namespace kivtest {

class PipeReader {
public:
    enum class Read { chunk, closed, quiet, failed };

    explicit PipeReader(int fd = -1) : fd_(fd) {}

    // Waits at most `limit` for the pipe and keeps one chunk of what it gives: chunk when some
    // came, closed when its writers closed it, quiet when nothing came in time.
    Read readChunk(std::chrono::milliseconds limit) {
        if (fd_ < 0) return Read::failed;
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd ready{fd_, POLLIN, 0};
            const auto wait = std::clamp<long long>(left.count(), 0, INT_MAX);
            const int events = ::poll(&ready, 1, static_cast<int>(wait));
            if (events < 0 && errno == EINTR) continue;
            if (events < 0) return Read::failed;
            if (events == 0) return Read::quiet;
            char chunk[4096];
            const ssize_t n = ::read(fd_, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return Read::failed;
            if (n == 0) return Read::closed;
            kept_.append(chunk, static_cast<std::size_t>(n));
            return Read::chunk;
        }
    }

    // The first whole line kept, without its end; nothing when none is whole yet.
    std::optional<std::string> takeLine() {
        const std::size_t end = kept_.find('\n');
        if (end == std::string::npos) return std::nullopt;
        std::string line = kept_.substr(0, end);
        kept_.erase(0, end + 1);
        return line;
    }

    // The next line without its end; nothing when none came whole within `limit` or the
    // writers closed the pipe first.
    std::optional<std::string> readLine(std::chrono::milliseconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;) {
            if (std::optional<std::string> line = takeLine()) return line;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || readChunk(left) != Read::chunk) return std::nullopt;
        }
    }

    // Keeps what the pipe gives until its writers close it; false when it is not closed within
    // `limit` or reading fails.
    bool readToEnd(std::chrono::milliseconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            const Read got = readChunk(left);
            if (got == Read::closed) return true;
            if (got != Read::chunk) return false;
        }
    }

    // All that is kept, which is no longer.
    std::string takeAll() { return std::exchange(kept_, std::string()); }

private:
    int fd_;
    std::string kept_;
};

// Appends what the pipe end `fd` gives until its writers close it; false when it is not closed
// within `limit` or reading fails.
inline bool readToEndWithin(int fd, std::chrono::milliseconds limit, std::string& out) {
    PipeReader reader(fd);
    const bool whole = reader.readToEnd(limit);
    out += reader.takeAll();
    return whole;
}

}  // namespace kivtest
