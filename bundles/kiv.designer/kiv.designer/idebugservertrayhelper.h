#pragma once
// "kiv.designer.IDebugServerTrayHelper": the debug server's tray menu with its log action.

#include <string>

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::designer {

class IDebugServerTrayHelper : public BasicComponent {
public:
    KIV_INTERFACE(IDebugServerTrayHelper, "kiv.designer.IDebugServerTrayHelper")

    // The UI definition holding the tray's actions (null when it could not be made).
    virtual RESULT getUiDefine(IComponent*& out) = 0;
    // Keeps the url; the log module already made stays the one shown.
    virtual RESULT setLogModuleUrl(const std::wstring& url) = 0;
};

}  // namespace kiv::designer
