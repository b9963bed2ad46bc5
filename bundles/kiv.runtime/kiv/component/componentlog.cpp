#include "kiv/component/componentlog.h"

#include <cstring>

#include "kiv/base/codepage.h"
#include "kiv/log/log.h"
#include "kiv/support/format.h"

namespace kiv {

namespace {

// The source path from the runtime's folder on ("kiv/component/icomponent.cpp").
const char* shortSource(const char* source) {
    const char* cut = std::strstr(source, "kiv.runtime/");
    return cut ? cut + std::strlen("kiv.runtime/") : source;
}

}  // namespace

void logComponentFailure(const wchar_t* channel, float level, const char* source, int line,
                         const std::string& text) {
    std::wstring wide;
    ansiToUnicode(formatString("[%s , %d] ", shortSource(source), line) + text, wide);
    logWriteRecord(channel, wide, level);
}

}  // namespace kiv
