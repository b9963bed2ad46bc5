#include "kiv/base/sysutils.h"

#include <boost/uuid/uuid.hpp>
#include <boost/uuid/uuid_io.hpp>
#include <cstdarg>
#include <cstdio>
#include <cwchar>
#include <vector>

#include "kiv/base/codepage.h"
#include "platform/clock.h"
#include "platform/debugoutput.h"
#include "platform/fileio.h"
#include "platform/randomstock.h"

namespace kiv {

namespace {

constexpr std::size_t kTraceLength = 10000;

}  // namespace

std::string generateGuid() {
    boost::uuids::uuid id;
    platform::drawRandom(id.data, sizeof id.data);
    id.data[6] = static_cast<uint8_t>((id.data[6] & 0x0F) | 0x40);  // version 4
    id.data[8] = static_cast<uint8_t>((id.data[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return boost::uuids::to_string(id);
}

bool trace(const char* file, int line, const char* format, ...) {
    if (format == nullptr || !platform::debugOutputEnabled()) return true;
    char buffer[kTraceLength];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0) return true;
    platform::debugOutput(buffer);
    return true;
}

bool trace(const char* file, int line, const wchar_t* format, ...) {
    if (format == nullptr || !platform::debugOutputEnabled()) return true;
    std::vector<wchar_t> buffer(kTraceLength, L'\0');
    va_list args;
    va_start(args, format);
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
    return size < 0 ? 0 : size;
}

unsigned int getTickCount() {
    return platform::tickCount();
}

}  // namespace kiv
