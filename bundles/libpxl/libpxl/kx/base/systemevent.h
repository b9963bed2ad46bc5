#pragma once
// The host program's receiver of the library's log lines and events.

#include <string>

namespace kx {

class Data;

// Derived by the host and passed to kx::init; the library never deletes it.
class SystemEventHandler {
public:
    // Every log line, before it is written to the log file; called on the logging thread.
    virtual bool onLog(const std::wstring& category, const std::wstring& text, int level,
                       bool flag) = 0;
    // An outcome reported by a command or part of the library; the answer is ignored.
    virtual bool onEvent(const std::string& source, const Data& event) = 0;

protected:
    ~SystemEventHandler() = default;
};

}  // namespace kx
