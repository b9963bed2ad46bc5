#pragma once
// PerspectiveImpl ("kiv.workbench.Perspective"): a perspective an application fills with its
// menus, tool bars, actions and views and registers with the desktop.

#include <memory>

#include "kiv.workbench/iperspective.h"
#include "kiv.workbench/perspectiveobject.h"

namespace kiv::workbench {

class PerspectiveImpl : public IPerspective {
public:
    PerspectiveImpl();
    ~PerspectiveImpl() override;

    RESULT getTitle(std::wstring& out) override;
    RESULT getGuid(std::string& out) override;
    RESULT getIconId(std::string& out) override;
    IComponent* application() override { return object_->application; }
    IComponent* resource() override { return object_->resource.component(); }
    RESULT init(const std::string& guid, const std::wstring& title, const std::string& iconId,
                IComponent* application) override;
    RESULT noOperation(int) override { return RESULT_OK; }
    RESULT addView(const std::string& viewId, int first, int area) override;
    RESULT removeView(const std::string& viewId) override;
    RESULT getView(const std::string& viewId, Feature& out) override;
    RESULT setMenu(IComponent* menuDefine) override;
    RESULT mergeMenu(IComponent* menuDefine) override;
    RESULT setMainMenu(IComponent* menuDefine) override;
    RESULT mergeMainMenu(IComponent* menuDefine) override;
    RESULT removeMenu(const std::string& name) override;
    RESULT clearMenus() override;
    RESULT setToolBar(IComponent* toolBarDefine, IComponent* second) override;
    RESULT removeToolBar(const std::string& name) override;
    RESULT clearToolBars() override;
    RESULT addAction(Action* action, IComponent* owner) override;
    RESULT removeAction(Action* action) override;
    RESULT mergeUiDefine(IComponent* uiDefine) override;
    RESULT clearActions() override;
    RESULT clear() override;
    RESULT activate() override;
    RESULT notifyActionChanged() override;

    uint64_t owner() const override;
    IComponent* getPlug(const std::string& name) override;
    RESULT onRunLater(const std::list<data::Variant>&) override { return RESULT_OK; }
    RESULT write(data::Record&) override { return RESULT_OK; }
    RESULT read(const data::Record&) override { return RESULT_OK; }
    RESULT getProperty(const std::string& name, data::Record& out, Order& order) override;

    const PerspectiveObject& object() const { return *object_; }

private:
    // Copies the define's items into the resource's menu define of its name (cleared first
    // when `replace`); the main menu is the define of the empty name.
    RESULT copyMenu(IComponent* define, bool mainMenu, bool replace);

    std::unique_ptr<PerspectiveObject> object_;
};

}  // namespace kiv::workbench
