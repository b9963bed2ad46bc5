#include "kiv/kit/kitlog.h"

#include "kiv/base/textutils.h"
#include "kiv/log/log.h"
#include "kiv/support/format.h"
#include "kivcommon/sourceorigin.h"

namespace kiv::kit {

void logText(const wchar_t* channel, float level, const std::string& text) {
    logWriteRecord(channel, toWString(text), level, false);
}

void logOrigin(const wchar_t* channel, float level, const std::string& source, int line,
               const std::string& text) {
    const std::string origin = kivcommon::sourceInTree(source);
    logText(channel, level, formatString("[%s , %d] ", origin.c_str(), line) + text);
}

}  // namespace kiv::kit
