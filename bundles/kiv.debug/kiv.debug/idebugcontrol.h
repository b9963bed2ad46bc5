#pragma once
// "kiv.debug.IDebugControl": what the debug views and the script editor ask of the debugger
// beyond the designer's own operations: breakpoints, the stop, stepping, the session's output
// and the access a started runner needs.

#include <string>

#include "kiv.debug/idebugger.h"
#include "kiv/data/record.h"

namespace kiv::debug {

class IDebugControl : public IDebugger {
public:
    KIV_INTERFACE(IDebugControl, "kiv.debug.IDebugControl")

    // Arms a fresh one-time token (revoking the last) and answers where the runner connects;
    // 0 when the debugger cannot listen.
    virtual RESULT issueRunnerAccess(std::string& token, std::string& host, int& port) = 0;
    // One-based script line of a module; `on` sets, otherwise clears. Sent at once to a
    // connected runner.
    virtual RESULT setBreakpoint(const std::wstring& file, int line, bool on) = 0;
    // A child per file ("file", wide) with a child per one-based line ("line").
    virtual RESULT breakpoints(data::Record& out) = 0;
    // 3 while the runner's script is stopped; the one-based line of the stop.
    virtual RESULT stopLocation(std::wstring& file, int& line) = 0;
    // The stack at the stop: children "stack" from the innermost frame, each with "name",
    // "currentline", "linedefined", "lastlinedefined" and one child per local variable.
    virtual RESULT stackReport(data::Record& out) = 0;
    // Every output line of the session, one child "line" (wide "text") each.
    virtual RESULT output(data::Record& out) = 0;
    virtual RESULT stepOver() = 0;
    virtual RESULT stepInto() = 0;
    virtual RESULT stepOut() = 0;
    virtual RESULT continueRun() = 0;
};

}  // namespace kiv::debug
