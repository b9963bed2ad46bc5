/*
 * Writes workbench failures to one log channel at the caller's level.
 */
#include "kiv.workbench/workbenchlog.h"

#include "kiv.workbench/ids.h"
#include "kiv/log/log.h"

namespace kiv::workbench {

void logWorkbenchFailure(const std::wstring& text, float level) {
    logWriteRecord(kLogChannel, text, level);
}

}  // namespace kiv::workbench
