#pragma once
// Failures of the workbench, written to its log channel "workbench".

#include <string>

namespace kiv::workbench {

void logWorkbenchFailure(const std::wstring& text, float level = 1);

}  // namespace kiv::workbench
