#pragma once
// The exported script debugging interface: the debugger that front ends drive, and the front end
// that the debugger and the script host call back.

#include <string>

#include "kivcommon/api.h"

namespace kiv {

namespace data {
class Record;
}

// The process-wide script debugger as a front end sees it.
class KIV_API IDebugVM {
public:
    // Run modes.
    enum Mode { NoStop = 0, StepRange = 1, Breakpoints = 2, EveryLine = 3 };

    virtual ~IDebugVM() = default;
    virtual bool hasFile(const std::wstring& file) = 0;
    virtual int mode() = 0;
    // Takes the edit lock and edits the breakpoints of that file (made when missing).
    virtual bool beginFile(const std::wstring& file) = 0;
    // Sets the mode and current file, re-hooks the threads and resumes a stopped one.
    virtual void setMode(const std::wstring& file, int mode) = 0;
    virtual bool isCurrentFile(const std::wstring& file) = 0;
    virtual void clearBreakpoints() = 0;
    // A zero-based line of the file being edited.
    virtual void addBreakpoint(int line) = 0;
    virtual void clearNames() = 0;
    virtual void addName(const std::wstring& name) = 0;
    virtual void endFile() = 0;
    virtual void setLineRange(int first, int last) = 0;
    virtual bool inLineRange(int line) = 0;
    virtual void refresh() = 0;
    // Blocks the calling thread until resume.
    virtual void pause() = 0;
    virtual void resume() = 0;
};

// A debugging front end; lives outside the runtime.
class KIV_API IDebugExecuter {
public:
    virtual ~IDebugExecuter() = default;
    virtual bool isActive() = 0;
    // A thread stopped at the zero-based line of the file.
    virtual void onStop(const std::wstring& file, int line) = 0;
    virtual void onStackReport(const std::wstring& file, const data::Record& report) = 0;
    // A line of script output or a script error (channel -1).
    virtual void output(int channel, const std::wstring& text) = 0;
    virtual void log(const std::wstring& title, const std::wstring& text) = 0;
};

// The debugger; null once the runtime library is unloaded.
KIV_API IDebugVM* getDebugVM();
// Installs the front end (null removes it) and refreshes the debugger.
KIV_API void setDebugExecuter(IDebugExecuter* executer);
// The installed front end, or null.
IDebugExecuter* debugExecuter();

}  // namespace kiv
