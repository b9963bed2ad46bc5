#pragma once
// "kiv.debug.IDebugger": the debugger the designer hands its debug project and debug-view
// helper, asks whether a session runs and tells of module requests.

#include <string>

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::debug {

class IDebugger : public PassiveComponent {
public:
    KIV_INTERFACE(IDebugger, "kiv.debug.IDebugger")

    virtual RESULT setProject(IComponent* project) = 0;
    virtual RESULT setDebugViewHelper(IComponent* helper) = 0;
    // 3 while a debug session runs.
    virtual RESULT isDebugging() = 0;
    virtual RESULT handleModuleRequest(const std::wstring& moduleUrl, bool& handled) = 0;
};

}  // namespace kiv::debug
