/*
 * Builds UUID text from random bytes, formats trace text for the debugger output, and passes file
 * size and tick count requests on to the platform layer. Wide trace text and wide paths are turned
 * into UTF-8 first, since the platform calls take narrow text.
 */
#include "kiv/base/sysutils.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <vector>

#include "kiv/base/codepage.h"
#include "platform/clock.h"
#include "platform/debugoutput.h"
#include "platform/fileio.h"
#include "platform/randomstock.h"

namespace kiv {

namespace {

// Counts char in the narrow trace and wchar_t in the wide one, terminator included, so at most
// 9999 characters of a long text get through.
constexpr std::size_t kTraceLength = 10000;

// The two lowercase hex digits of each byte value.
struct HexPairs {
    char digits[256][2];
    // Filled at compile time; byte 0xA7 gets the row 'a', '7'. Rows have no terminator and must be
    // copied by length.
    constexpr HexPairs() : digits() {
        constexpr char kDigits[] = "0123456789abcdef";
        for (int b = 0; b < 256; ++b) {
            digits[b][0] = kDigits[b >> 4];
            digits[b][1] = kDigits[b & 0x0F];
        }
    }
};
constexpr HexPairs kHexPairs;

}  // namespace

std::string generateGuid() {
    uint8_t bytes[16];
    platform::drawRandom(bytes, sizeof bytes);
    // Only the high four bits change: 0xB7 becomes 0x47.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    // 8-4-4-4-12 lowercase hex digits of the bytes in order, written in place.
    static constexpr unsigned char kAt[16] = {0,  2,  4,  6,  9,  11, 14, 16,
                                              19, 21, 24, 26, 28, 30, 32, 34};
    // The text starts as all hyphens, and kAt skips positions 8, 13, 18 and 23, so the separators
    // are what the digit pairs leave standing.
    std::string text(36, '-');
    char* out = text.data();
    for (int i = 0; i < 16; ++i) std::memcpy(out + kAt[i], kHexPairs.digits[bytes[i]], 2);
    return text;
}

bool trace(const char* file, int line, const char* format, ...) {
    if (format == nullptr || !platform::debugOutputEnabled()) return true;
    char buffer[kTraceLength];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // Negative means a formatting error, and the text is dropped; a text that was merely cut gives
    // a count beyond the buffer and is still sent.
    if (n < 0) return true;
    platform::debugOutput(buffer);
    return true;
}

bool trace(const char* file, int line, const wchar_t* format, ...) {
    if (format == nullptr || !platform::debugOutputEnabled()) return true;
    std::vector<wchar_t> buffer(kTraceLength, L'\0');
    va_list args;
    va_start(args, format);
    // Unlike vsnprintf this also answers negative for a text that is too long, so the result
    // cannot tell a cut from an error and is not tested.
    std::vswprintf(buffer.data(), buffer.size(), format, args);  // cut output stays terminated
    va_end(args);
    buffer.back() = L'\0';
    std::string utf8;
    unicodeToUtf8(std::wstring(buffer.data()), utf8);
    platform::debugOutput(utf8);
    return true;
}

int64_t getFileSize(const std::wstring& path) {
    std::string native;
    unicodeToUtf8(path, native);
    if (native.empty()) return 0;
    const int64_t size = platform::fileSize(native);
    // A missing file and an empty one both give 0.
    return size < 0 ? 0 : size;
}

unsigned int getTickCount() {
    return platform::tickCount();
}

}  // namespace kiv
