#include "kiv.pxldeploy/deploylog.h"

#include "kiv/base/codepage.h"
#include "kiv/log/log.h"
#include "kiv/support/format.h"

namespace kiv::pxldeploy {

void logDeployLine(const wchar_t* channel, const char* source, int line, const std::string& text,
                   float level) {
    std::wstring wide;
    ansiToUnicode(formatString("[%s , %d] ", source, line) + text, wide);
    logWriteRecord(channel, wide, level, false);
}

}  // namespace kiv::pxldeploy
