#pragma once
// "kiv.designer.DebugServerTrayHelper": gives a runner's tray icon the menu entry
// "atelix.debugserver.showlog" ("显示日志") and shows the run-log module's view as a window
// when the entry is chosen.

#include <string>

#include "kiv.designer/idebugservertrayhelper.h"
#include "kiv/component/action.h"
#include "kiv/component/typedfeature.h"
#include "kiv/kit/accessors.h"

namespace kiv {
class MetaObject;
}  // namespace kiv

namespace kiv::designer {

inline constexpr char kLogModuleFeatureId[] = "kiv.common.feature.Module";

class DebugServerTrayHelperImpl : public kit::PropertiesByName<IDebugServerTrayHelper> {
public:
    static constexpr const char* kUiDefinePlug = "UIDefine";
    static constexpr const char* kShowLogActionId = "atelix.debugserver.showlog";
    static constexpr const wchar_t* kWindowTitle = L"远程调试服务器日志";

    DebugServerTrayHelperImpl(MetaObject* meta, IComponent* parent);
    ~DebugServerTrayHelperImpl() override;

    RESULT getUiDefine(IComponent*& out) override;
    RESULT setLogModuleUrl(const std::wstring& url) override;
    // The show-log entry's handler: the log module's view as a window; always 3.
    RESULT onActionRun(Action* action);

    IComponent* getPlug(const std::string& name) override;

    const std::wstring& logModuleUrl() const { return logModuleUrl_; }

private:
    void addShowLogEntry();

    IComponent* uiDefine_ = nullptr;
    Action showLogAction_;
    std::wstring logModuleUrl_;
    TypedFeature<kLogModuleFeatureId> logModule_;
};

}  // namespace kiv::designer
