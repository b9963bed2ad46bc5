#pragma once
// ApplicationImpl ("kiv.bworkbench.Application"): the application of a program on the runtime
// workbench. It runs the login module in a frameless modal dialog with the user and server of
// the command line, creates and starts the main module, keeps the application's UI definition
// (its own exit and about actions merged with the main module's definition) and docks a log
// view at the bottom of the workbench's main window.

#include <string>

#include "kiv.bworkbench/iapplication.h"
#include "kiv.bworkbench/ids.h"
#include "kiv.bworkbench/iworkbench.h"
#include "kiv.bworkbench/logindialoginnerimpl.h"
#include "kiv.gui/menu/iuidefine.h"
#include "kiv.gui/widget/interfacehandle.h"
#include "kiv/component/action.h"
#include "kiv/component/typedfeature.h"
#include "kiv/kit/accessors.h"

namespace kiv::bworkbench {

using UiDefineModuleFeature = TypedFeature<feature::kUiDefineModule>;

class ApplicationImpl : public kit::PropertiesByName<IApplication> {
public:
    // Qt's bottom dock area and frameless window hint.
    static constexpr int kBottomDockArea = 8;
    static constexpr int kFramelessWindow = 0x800;

    ApplicationImpl(MetaObject* meta, IComponent* parent);
    ~ApplicationImpl() override;

    RESULT setMainModule(const std::wstring& module) override;
    RESULT getMainModule(std::wstring& out) override;
    RESULT setBackgroundImage(const std::wstring& url) override;
    RESULT getBackgroundImage(std::wstring& out) override;
    RESULT setLoginModule(const std::wstring& module) override;
    RESULT getLoginModule(std::wstring& out) override;
    IComponent* getUiDefine() override;
    RESULT login() override;
    RESULT loadMainModule(IComponent* asking) override;
    RESULT refreshUiDefine() override;

    // The exit action closes the workbench; the about action does nothing more. 3.
    RESULT onActionRun(Action* action);

    IComponent* getPlug(const std::string& name) override;

private:
    IWorkbench* workbench() const { return IWorkbench::cast(workbench_.component()); }

    gui::InterfaceHandle<gui::IUiDefine> uiDefine_;
    Component workbench_;
    UiDefineModuleFeature uiDefineModule_;
    std::wstring mainModule_;
    std::wstring backgroundImage_;
    ModuleFeature module_;
    Action exitAction_;
    Action aboutAction_;
    Component logView_;
    gui::InterfaceHandle<gui::IUiDefine> menuUiDefine_;
    std::wstring loginModule_;
};

}  // namespace kiv::bworkbench
