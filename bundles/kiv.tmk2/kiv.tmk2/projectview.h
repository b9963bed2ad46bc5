#pragma once
// The second edition's project view ("kiv.tmk2.ProjectView"): it builds and runs the project
// management module and forwards every operation of its interface to it by procedure name;
// the project manager and the application plugged into the view are plugged into the module
// too. Without the module the view is not ready and every forwarded operation answers 0.

#include <string>

#include "kiv.tmk2/iprojectview.h"
#include "kiv/component/component.h"
#include "kiv/component/feature.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/plugslots.h"
#include "kiv/component/procedurecall.h"
#include "projecttool/support/plugtableshell.h"

namespace kiv::tmk2 {

class ProjectViewImpl : public projecttool::PlugTableShell<IProjectView> {
public:
    static constexpr const wchar_t* kModule = L":lib/atelix/工程管理视图/工程管理.jm";

    ProjectViewImpl(MetaObject* meta, IComponent* parent);
    ~ProjectViewImpl() override;

    // kiv::IComponent
    IComponent* getPlug(const std::string& name) override;
    bool isReady() override { return view_.isValid(); }

    RESULT setTitle(const std::wstring& title) override;
    RESULT title(std::wstring& out) override;
    RESULT setDockArea(int area) override;
    RESULT dockArea(int& out) override;
    RESULT setMoveable(bool moveable) override;
    RESULT isMoveable(bool& out) override;
    RESULT setIconId(const std::string& iconId) override;
    RESULT iconId(std::string& out) override;
    RESULT isCloseable(bool& out) override;
    IComponent* uiDefine() override;
    IComponent* focusUnit() override;
    IComponent* application() override;
    bool setProjectManager(IComponent* manager) override;
    bool setApplication(IComponent* application) override;
    bool removeProjectManager() override;
    bool removeApplication() override;
    RESULT openProject(const Feature& project, bool& ok, std::wstring& message) override;
    RESULT closeProject(const Feature& project, bool& ok, std::wstring& message) override;
    RESULT registerImage(const std::string& id, const std::wstring& url) override;
    RESULT registerAnimal(const std::string& id, const std::wstring& url) override;
    RESULT updateProject(const Feature& project, bool& ok, std::wstring& message) override;
    RESULT createView() override;
    RESULT show(bool& shown) override;
    RESULT hide(bool& hidden) override;

    // The module's component (null without one).
    IComponent* module() const { return view_.component(); }

private:
    // The module's procedure `name` with the arguments; 0 without a module.
    template <class... Values>
    RESULT forward(const char* name, Values&... values) {
        IComponent* target = view_.component();
        return target != nullptr ? callProcedure(target, name, values...) : RESULT_NONE;
    }
    void buildModule(const std::wstring& url);

    PlugSlotS<IComponent> manager_{"ProjectManager", this};
    PlugSlotS<IComponent> application_{"Application", this};
    Feature view_{"kiv.tmk2.feature.ProjectView", nullptr};
    Component focusUnit_;
};

}  // namespace kiv::tmk2
