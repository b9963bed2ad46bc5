#pragma once
// ProjectViewImpl ("kiv.pxl.ProjectView"): the dock view "PXL工程" around the UI module
// ":lib/pxl/pxl工程管理/pxl工程管理.jm"; it hands out the module's record view and label, passes
// its application on to the module and offers the procedures the desktop places a view with.

#include "kiv.pxl/iprojectview.h"
#include "kiv/component/component.h"
#include "kiv/component/feature.h"
#include "kiv/component/plugslots.h"
#include "kiv/kit/plugtable.h"

namespace kiv::pxl {

class IProject;

class ProjectViewImpl : public kit::PlugsByTable<kit::SettableDockValueStore<IProjectView>> {
public:
    static constexpr const char* kProjectSlot = "Project";
    static constexpr const char* kApplicationSlot = "Application";
    static constexpr const wchar_t* kModuleUrl = L":lib/pxl/pxl工程管理/pxl工程管理.jm";
    static constexpr int kDefaultDockArea = 3;

    ProjectViewImpl(MetaObject* meta, IComponent* parent);
    ~ProjectViewImpl() override;

    IComponent* uiDefine() override;
    IComponent* focusUnit() override { return focusUnit_.component(); }
    IComponent* application() override { return applicationSlot_.component(); }
    bool setProject(IComponent* project) override;
    bool setApplication(IComponent* application) override;
    bool unsetProject() override;
    bool unsetApplication() override;
    RESULT recordView(IComponent*& out) override;
    RESULT projectLabel(IComponent*& out) override;
    RESULT noOperation1() override { return RESULT_OK; }
    RESULT projectViewFlag(bool& out) override;
    RESULT noOperation2(int) override { return RESULT_OK; }

    // What the desktop calls on a view it places.
    RESULT createView();
    RESULT show(bool unused);

    IComponent* project() const { return projectSlot_.component(); }

    IComponent* getPlug(const std::string& name) override;
    RESULT onRunLater(const std::list<data::Variant>&) override { return RESULT_OK; }
    RESULT write(data::Record&) override { return RESULT_OK; }
    RESULT read(const data::Record&) override { return RESULT_OK; }
    RESULT setProperty(const std::string& name, const data::Record& value,
                       const Order& order) override;
    RESULT getProperty(const std::string& name, data::Record& out, Order& order) override;

private:
    void buildView();

    PlugSlotS<IProject> projectSlot_;
    PlugSlotS<IComponent> applicationSlot_;
    Feature viewModule_;
    IComponent* recordView_ = nullptr;
    IComponent* projectLabel_ = nullptr;
    Component focusUnit_;
};

}  // namespace kiv::pxl
