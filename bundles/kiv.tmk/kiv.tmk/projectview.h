#pragma once
// ProjectViewImpl ("kiv.tmk.ProjectView"): the dockable view "项目导航" that shows each open
// project's explorer part as one top-level branch of its explorer, under the project's id.

#include <string>

#include "kiv.tmk/interfaces.h"
#include "kiv/component/component.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/plugslots.h"
#include "kiv/kit/dockvalues.h"
#include "projecttool/support/plugtableshell.h"

namespace kiv::gui {
class IWidget;
}  // namespace kiv::gui

namespace kiv::tmk {

class ProjectViewImpl
    : public kit::SettableDockValueStore<projecttool::PlugTableShell<IProjectView>> {
public:
    ProjectViewImpl(MetaObject* meta, IComponent* parent);
    ~ProjectViewImpl() override;

    IComponent* getPlug(const std::string& name) override;
    bool isReady() override;
    RESULT onRunLater(const std::list<data::Variant>&) override;

    IComponent* uiDefine() override;
    IComponent* focusUnit() override { return focusUnit_.component(); }
    IComponent* application() override { return application_.component(); }
    bool setProjectManager(IComponent* manager) override { return plugInto(manager_, manager); }
    bool setApplication(IComponent* application) override {
        return plugInto(application_, application);
    }
    bool removeProjectManager() override { return manager_.unplug(); }
    bool removeApplication() override { return application_.unplug(); }
    RESULT openProject(IComponent* part) override;
    RESULT closeProject(IComponent* part) override;
    RESULT registerImage() override { return RESULT_OK; }
    RESULT registerAnimal() override { return RESULT_OK; }
    RESULT createView() override;
    RESULT show() override;
    RESULT hide() override;

    // The explorer that shows the parts.
    RESULT explorer(IComponent*& out) {
        out = explorer_.component();
        return RESULT_OK;
    }

private:
    IComponent* treeNodeView() const;
    // The tree's grid view widget, once the tree made it.
    gui::IWidget* gridWidget() const;
    // The id of the part's project; false for a null part or one without project.
    static bool projectIdOf(IComponent* part, std::string& id);
    void registerAnimations();

    PlugSlotS<IComponent> manager_{"ProjectManager", this};
    PlugSlotS<IComponent> application_{"Application", this};
    bool animationsRegistered_ = false;
    Component explorer_;
    Component focusUnit_;
    Component uiDefine_;
};

}  // namespace kiv::tmk
