#include "kiv/host/log.h"

#include "kiv/base/codepage.h"
#include "platform/debugoutput.h"

namespace kiv {

// Stand-in until the log component exists: the log component replaces this body with its
// channels, levels and log file. For now the record goes to the debug output only.
bool logWriteRecord(const std::wstring& channel, const std::wstring& text, float level,
                    bool /*flag*/) {
    std::string line;
    unicodeToUtf8(L"[" + channel + L"] " + text, line);
    (void)level;
    platform::debugOutput(line);
    return true;
}

}  // namespace kiv
