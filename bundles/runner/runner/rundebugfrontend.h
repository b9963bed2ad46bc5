#pragma once
// The module runner's front end of the script debugger under "-debug": it never stops a
// thread (breakpoints and stepping need the remote debugger) and writes what scripts print and
// report to the run log.

#include <string>

#include "kiv/script/debugger.h"

namespace kiv::modulerunner {

class RunDebugFrontEnd : public IDebugExecuter {
public:
    static constexpr const wchar_t* kChannel = L"调试";

    // Inactive: the debugger hooks no thread.
    bool isActive() override { return false; }
    void onStop(const std::wstring& file, int line) override;
    void onStackReport(const std::wstring&, const data::Record&) override {}
    void output(int channel, const std::wstring& text) override;
    void log(const std::wstring& title, const std::wstring& text) override;
};

}  // namespace kiv::modulerunner
