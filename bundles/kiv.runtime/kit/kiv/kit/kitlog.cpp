#include "kiv/kit/kitlog.h"

#include "kiv/base/textutils.h"
#include "kiv/host/format.h"
#include "kiv/host/log.h"

namespace kiv::kit {

void logText(const wchar_t* channel, float level, const std::string& text) {
    logWriteRecord(channel, toWString(text), level, false);
}

void logOrigin(const wchar_t* channel, float level, const std::string& source, int line,
               const std::string& text) {
    logText(channel, level, formatString("[%s , %d] ", source.c_str(), line) + text);
}

}  // namespace kiv::kit
