/*
 * Puts the source and line in brackets before a message and passes it to the log.
 */
#include "kiv.gui/app/logline.h"

#include "kiv/base/textutils.h"
#include "kiv/log/log.h"
#include "kiv/support/format.h"

namespace kiv::gui {

void writeLogLine(const wchar_t* channel, const char* source, int line, const std::wstring& text,
                  float level) {
    logWriteRecord(channel, toWString(formatString("[%s , %d] ", source, line)) + text, level);
}

}  // namespace kiv::gui
