/*
 * Forwards the script debugger's reports to the run log under kChannel.
 */
#include "runner/rundebugfrontend.h"

#include "kiv/log/log.h"

namespace kiv::modulerunner {

// line counts from zero: 4 is logged as 5.
void RunDebugFrontEnd::onStop(const std::wstring& file, int line) {
    logWriteRecord(kChannel, file + L":" + std::to_wstring(line + 1) + L" 远程调试不可用", 3);
}

// Negative channels are logged with 1, others with 3.
void RunDebugFrontEnd::output(int channel, const std::wstring& text) {
    logWriteRecord(kChannel, text, channel < 0 ? 1.0f : 3.0f);
}

void RunDebugFrontEnd::log(const std::wstring& title, const std::wstring& text) {
    logWriteRecord(kChannel, title + L": " + text, 3);
}

}  // namespace kiv::modulerunner
