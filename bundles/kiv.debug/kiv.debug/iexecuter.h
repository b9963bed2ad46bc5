#pragma once
// "kiv.debug.IExecuter": the module runner's end of the debug link. It installs itself as the
// runtime's script debugging front end, connects to the designer with the one-time token the
// designer issued, receives the breakpoints and run modes and reports stops and output.

#include <string>

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"
#include "kiv/data/record.h"

namespace kiv::debug {

class IExecuter : public PassiveComponent {
public:
    KIV_INTERFACE(IExecuter, "kiv.debug.IExecuter")

    // Starts the connection; 0 for a bad address or port or an empty token.
    virtual RESULT connectTo(const std::string& host, int port, const std::string& token) = 0;
    // 3 once the designer sent the breakpoints; 0 before; 17 when the connection failed or was
    // refused.
    virtual RESULT state() = 0;
    // From the designer: the breakpoints (as IDebugControl::breakpoints) and the first mode.
    virtual RESULT start(const data::Record& breakpoints, int mode) = 0;
    // From the designer: the next run mode, with the stepping range for mode 1 (0, 0 keeps the
    // range of the stop).
    virtual RESULT setMode(const std::wstring& file, int mode, int first, int last) = 0;
};

}  // namespace kiv::debug
