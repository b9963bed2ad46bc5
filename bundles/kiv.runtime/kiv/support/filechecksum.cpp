#include "kiv/support/filechecksum.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "kiv/base/codepage.h"
#include "kiv/support/checksum.h"

namespace kiv {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File openForReading(const std::wstring& path) {
    std::string native;
    unicodeToUtf8(path, native);
    return File(native.empty() ? nullptr : std::fopen(native.c_str(), "rb"));
}

// Chains the checksum over `length` bytes from the file's position; false when fewer bytes
// than that could be read.
bool chainOver(std::FILE* file, uint64_t length, std::vector<char>& block, unsigned& value) {
    while (length > 0) {
        const size_t want = length < block.size() ? static_cast<size_t>(length) : block.size();
        const size_t got = std::fread(block.data(), 1, want, file);
        if (got != want) return false;
        value = getCRC32(value, block.data(), static_cast<int>(got));
        length -= got;
    }
    return true;
}

// The file's size, the position left at the start; -1 when it cannot be taken.
int64_t sizeOf(std::FILE* file) {
    if (std::fseek(file, 0, SEEK_END) != 0) return -1;
    const int64_t size = ftello(file);
    if (std::fseek(file, 0, SEEK_SET) != 0) return -1;
    return size;
}

}  // namespace

bool fileCRC32(const std::wstring& path, unsigned& checksum) {
    File file = openForReading(path);
    if (!file) return false;
    std::vector<char> block(kChecksumBlockSize);
    unsigned value = 0xFFFFFFFFu;
    while (true) {
        const size_t got = std::fread(block.data(), 1, block.size(), file.get());
        if (got > 0) value = getCRC32(value, block.data(), static_cast<int>(got));
        if (got < block.size()) break;
    }
    if (std::ferror(file.get())) return false;
    checksum = value;
    return true;
}

bool filePartsCRC32(const std::wstring& path, int parts, std::string& text) {
    text.clear();
    if (parts < 1) return false;
    File file = openForReading(path);
    if (!file) return false;
    const int64_t size = sizeOf(file.get());
    if (size < 0) return false;
    const uint64_t total = static_cast<uint64_t>(size);
    const uint64_t count = static_cast<uint64_t>(parts);
    const uint64_t partLength = total > count * 50 ? total / count + total % count : total;
    std::vector<char> block(kChecksumBlockSize);
    std::string out;
    for (uint64_t consumed = 0; consumed < total;) {
        const uint64_t length = std::min(partLength, total - consumed);
        unsigned value = 0xFFFFFFFFu;
        if (!chainOver(file.get(), length, block, value)) return false;
        char digits[16];
        std::snprintf(digits, sizeof digits, "%010u", value);
        out += digits;
        consumed += length;
    }
    text.swap(out);
    return true;
}

}  // namespace kiv
