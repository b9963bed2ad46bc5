/*
 * Joins slots and plugs on the component side to the Qt widget UiListView, which the base template
 * receives as its widget type. Size hints, style sheet and layout calls are turned down with
 * RESULT_NONE, while focus notifications and the reserved operations answer RESULT_OK and do
 * nothing. The real work sits in the plug methods, the data model setters, createWidget and
 * relayout. Focus group calls go straight to their slot member.
 */
#pragma once
// ListViewImpl ("kiv.grid.ListView"): the widget component of the list view. It plugs a list
// data model ("dataModel") and a focus group ("FocusGroup"), owning neither, and hands the
// data model to its UiListView, which does the layout, painting and mouse handling.

#include <string>
#include <vector>

#include "kiv.grid/ilistview.h"
#include "kiv.grid/ilistviewdatamodel.h"
#include "kiv.grid/listview/uilistview.h"
#include "kiv.gui/container/focusgroupslot.h"
#include "kiv.gui/widget/widgetcomponent.h"
#include "kiv/component/plugslots.h"
#include "kiv/kit/plugtable.h"

namespace kiv {
class MetaObject;
}

namespace kiv::grid {

class ListViewImpl : public gui::WidgetComponent<IListView, UiListView> {
public:
    static constexpr const char* kDataModelSlot = "dataModel";

    ListViewImpl(MetaObject* meta, IComponent* parent);
    ~ListViewImpl() override;

    // kiv::IComponent
    IComponent* getPlug(const std::string& name) override;
    bool getPlugs(const std::string& name, std::vector<IComponent*>& out) override;
    bool installPlugToSlot(const std::string& name, IComponent* plug) override;
    void uninstallPlugFromSlot(const std::string& name, IComponent* plug) override;
    void onInstallPlug(const std::string& name, IComponent* plug) override;
    void onUninstallPlug(const std::string& name, IComponent* plug) override;

    // kiv::gui::IWidget and IFocusWidget where the list view differs
    RESULT setSizeHint(int, int) override { return RESULT_NONE; }
    // Neither int is written, so a caller must look at the result before reading them.
    RESULT sizeHint(int&, int&) override { return RESULT_NONE; }
    RESULT setMinimumSizeHint(int, int) override { return RESULT_NONE; }
    RESULT minimumSizeHint(int&, int&) override { return RESULT_NONE; }
    RESULT setStyleSheet(const std::string&) override { return RESULT_NONE; }
    RESULT styleSheet(std::string&) override { return RESULT_NONE; }
    RESULT setLayout(IComponent*) override { return RESULT_NONE; }
    RESULT createWidget(IComponent* parent) override;
    // The slot's own answer is passed on, so a false here comes from the slot and not from a check
    // in this class.
    bool setFocusGroup(IComponent* group) override { return focusGroup_.plug(group); }
    bool clearFocusGroup() override { return focusGroup_.unplug(); }
    RESULT focusNotify() override { return RESULT_OK; }
    RESULT focusNotifyAlt() override { return RESULT_OK; }

    // kiv::grid::IListView
    IComponent* dataModel() override { return dataModel_.component(); }
    bool setDataModel(IComponent* model) override;
    bool removeDataModel() override;
    RESULT reservedListViewOperation1(int) override { return RESULT_OK; }
    // Succeeds without writing the int: a caller has to give it a value beforehand.
    RESULT reservedListViewOperation2(int&) override { return RESULT_OK; }
    RESULT reservedListViewOperation3() override { return RESULT_OK; }
    RESULT reservedListViewOperation4(int) override { return RESULT_OK; }
    RESULT reservedListViewOperation5(int&) override { return RESULT_OK; }
    RESULT relayout() override;
    RESULT reservedListViewOperation6(int) override { return RESULT_OK; }

private:
    // Members go in reverse order of declaration: the data model slot first, then the plug table,
    // then this slot.
    gui::FocusGroupSlot focusGroup_{this};
    kit::PlugTable plugs_;
    PlugSlotS<IListViewDataModel> dataModel_;
};

}  // namespace kiv::grid
