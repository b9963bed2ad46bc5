/*
 * Prefixes a grid message with its source name and line number, then passes both to the log as one
 * record.
 */
#include "kiv.grid3/gridlog.h"

#include "kiv/base/textutils.h"
#include "kiv/log/log.h"
#include "kiv/support/format.h"

namespace G3 {

void writeGridLog(const wchar_t* channel, const char* source, int line, const std::wstring& text,
                  float level) {
    kiv::logWriteRecord(
        channel, kiv::toWString(kiv::formatString("[%s , %d] ", source, line)) + text, level, true);
}

}  // namespace G3
