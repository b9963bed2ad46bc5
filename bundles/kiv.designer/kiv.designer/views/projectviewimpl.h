#pragma once
// ProjectViewImpl ("kiv.designer.ProjectView"): the dock view "解决方案资源浏览器" around the
// library module ":lib/atelix/工程管理视图/工程管理.jm". It hands the module's record view to the
// solution manager plugged into it and passes its application on to the module.

#include <string>
#include <vector>

#include "kiv.designer/iprojectview.h"
#include "kiv/component/component.h"
#include "kiv/component/feature.h"
#include "kiv/component/plugslots.h"
#include "kiv/kit/accessors.h"
#include "kiv/kit/dockvalues.h"
#include "kiv/kit/plugtable.h"

namespace kiv {
class MetaObject;
}  // namespace kiv

namespace kiv::designer {

class ProjectViewImpl : public kit::SettableDockValueStore<kit::PropertiesByName<IProjectView>> {
public:
    static constexpr const char* kProjectManagerSlot = "ProjectManager";
    static constexpr const char* kApplicationSlot = "Application";
    static constexpr const wchar_t* kModuleUrl = L":lib/atelix/工程管理视图/工程管理.jm";

    ProjectViewImpl(MetaObject* meta, IComponent* parent);
    ~ProjectViewImpl() override;

    RESULT recordView(IComponent*& out) override;
    RESULT createView() override { return RESULT_OK; }
    RESULT isProjectView(bool& out) override;
    RESULT show(bool) override { return RESULT_OK; }

    // The module's plug "UiDefine"; null without the module.
    IComponent* uiDefine() const;
    IComponent* focusUnit() const { return focusUnit_.component(); }
    IComponent* application() const { return application_.component(); }
    IComponent* projectManager() const { return projectManager_.component(); }
    IComponent* moduleComponent() const { return module_.component(); }

    IComponent* getPlug(const std::string& name) override;
    bool getPlugs(const std::string& name, std::vector<IComponent*>& out) override;
    bool installPlugToSlot(const std::string& name, IComponent* plug) override;
    void uninstallPlugFromSlot(const std::string& name, IComponent* plug) override;

private:
    void assemble();
    void handRecordView(IComponent* manager);

    PlugSlotS<IComponent> projectManager_;
    PlugSlotS<IComponent> application_;
    kit::PlugTable plugs_;
    Feature module_;
    IComponent* recordView_ = nullptr;
    Component focusUnit_;
};

}  // namespace kiv::designer
