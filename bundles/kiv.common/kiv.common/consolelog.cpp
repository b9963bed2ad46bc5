#include "kiv.common/consolelog.h"

#include <unistd.h>

#include <cstdio>

#include "kiv/base/codepage.h"
#include "kiv/log/log.h"
#include "kiv/support/format.h"

namespace kiv::common {

namespace {

// The colours of the levels: bright red, green and yellow on blue, bright white on black, grey
// on black for level 4 and above (and for a level that is not a number).
const char* colourOf(float level) {
    if (level < 1) return "\x1b[91;44m";
    if (level < 2) return "\x1b[92;44m";
    if (level < 3) return "\x1b[93;44m";
    if (level < 4) return "\x1b[97;40m";
    return "\x1b[37;40m";
}

}  // namespace

ConsoleLogImpl::ConsoleLogImpl(MetaObject* meta, IComponent* parent)
    : terminal_(::isatty(STDOUT_FILENO) == 1) {
    runtimeData().create(meta, this, parent, true);
    logConnectSignal(LOG_SIGNAL_ADD_RECORD, this, kSlot);
}

ConsoleLogImpl::~ConsoleLogImpl() {
    runtimeData().release();
}

std::string ConsoleLogImpl::lineOf(const std::string& channel, float level, const std::string& text,
                                   bool coloured) {
    std::string line = coloured ? colourOf(level) : "";
    line +=
        formatString("[%s:%.2f] %s\n\r", channel.c_str(), static_cast<double>(level), text.c_str());
    return line;
}

RESULT ConsoleLogImpl::onLogRecordAdded(const std::wstring& channel, int index) {
    std::wstring text;
    float level = 0;
    if (!logGetRecordByIndex(channel, index, text, level)) return RESULT_OK;
    std::string narrowChannel;
    std::string narrowText;
    unicodeToAnsi(channel, narrowChannel);
    unicodeToAnsi(text, narrowText);
    const std::string line = lineOf(narrowChannel, level, narrowText, terminal_);
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
    return RESULT_OK;
}

}  // namespace kiv::common
