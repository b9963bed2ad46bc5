/*
 * Declares the button bar's class, whose state is one widget, its layout, five button handles and
 * four plug slots. Control arrives from two sides: a host creates the widget and sets geometry,
 * data set and button visibility, while the install and uninstall methods plug managers and the
 * list in and out. A list can come directly or through a plugged list manager, which is asked for
 * the list of the data set named in the bar. Once a list is bound, its actions drive the buttons,
 * and unbinding takes them away again.
 */
#pragma once
// The navigator bar: a row of five buttons (query, new, delete, save, cancel) that share the
// actions of one business-object list, so that the list's state enables and shows them.

#include <string>
#include <vector>

#include "kiv.gui/container/ilayout.h"
#include "kiv.gui/input/ibuttons.h"
#include "kiv.gui/widget/iwidget.h"
#include "kiv.mvc/imodel.h"
#include "kiv.mvc/iviews.h"
#include "kiv/component/plugslots.h"
#include "kiv/kit/accessors.h"
#include "kiv/kit/plugtable.h"

namespace kiv::mvc {

// The five visibility pairs go through setShown and shown with a ButtonIndex, so a change in how a
// button is hidden belongs in those two helpers and not in the pairs.
class DBNavigatorImpl : public kit::PropertiesByName<kit::PlugsByTable<IDBNavigator>> {
public:
    // The buttons in creation order.
    enum ButtonIndex { kNewButton, kDeleteButton, kSaveButton, kCancelButton, kQueryButton };

    DBNavigatorImpl();
    ~DBNavigatorImpl() override;

    IComponent* getPlug(const std::string& name) override;
    // Readiness depends on the list alone: a bar with a widget and a data set name but no list is
    // not ready.
    bool isReady() override { return list_.component() != nullptr; }

    IComponent* widget() override { return widget_.component(); }
    RESULT setParentComponent(IComponent* parent) override { return setParent(parent); }
    RESULT createWidget(IComponent* parent) override;
    RESULT setDataset(const std::string& name) override;
    RESULT getDataset(std::string& name) override;
    RESULT setGeometry(int left, int top, int width, int height) override;
    RESULT getGeometry(int& left, int& top, int& width, int& height) override;
    RESULT setEnabled(bool enabled) override;
    RESULT getEnabled(bool& enabled) override;
    RESULT setQueryDialogModule(const std::wstring& id) override;
    RESULT getQueryDialogModule(std::wstring& id) override;
    // The spelling "Visiable" is that of the overridden interface methods; renaming it here alone
    // would break the override.
    RESULT setQueryVisiable(bool visible) override { return setShown(kQueryButton, visible); }
    RESULT getQueryVisiable(bool& visible) override { return shown(kQueryButton, visible); }
    RESULT setInsertVisiable(bool visible) override { return setShown(kNewButton, visible); }
    RESULT getInsertVisiable(bool& visible) override { return shown(kNewButton, visible); }
    RESULT setDeleteVisiable(bool visible) override { return setShown(kDeleteButton, visible); }
    RESULT getDeleteVisiable(bool& visible) override { return shown(kDeleteButton, visible); }
    RESULT setSaveVisiable(bool visible) override { return setShown(kSaveButton, visible); }
    RESULT getSaveVisiable(bool& visible) override { return shown(kSaveButton, visible); }
    RESULT setCancelVisiable(bool visible) override { return setShown(kCancelButton, visible); }
    RESULT getCancelVisiable(bool& visible) override { return shown(kCancelButton, visible); }
    IComponent* designUiComponent() override { return widget(); }
    bool installBusinessObjectListManager(IComponent* manager) override;
    bool installBusinessObjectList(IComponent* list) override;
    bool installMetaManager(IComponent* manager) override;
    bool installStyleManager(IComponent* manager) override;
    bool uninstallBusinessObjectListManager(IComponent*) override;
    bool uninstallBusinessObjectList(IComponent*) override;
    bool uninstallMetaManager(IComponent*) override;
    bool uninstallStyleManager(IComponent*) override;
    // Accepts the view and keeps nothing of it, so the answer is the same for null.
    RESULT setUIView(IComponent*) override { return RESULT_OK; }
    RESULT renderImage(int width, int height, int, IComponent*& image) override;
    RESULT renderDevice(int width, int height, int, int, int, IComponent*& device,
                        bool& flag) override;
    // This notification and the three after it answer success without touching the bar; the bar
    // follows the list through the shared actions and the signals bound in bindList, so code
    // placed in one of them would be a second path for the same change.
    RESULT onBusinessObjectListChanged(bool) override { return RESULT_OK; }
    RESULT onBusinessObjectListRootChanged(bool) override { return RESULT_OK; }
    RESULT onObjectSelect(const std::string&, const std::string&, data::RecordRef) override {
        return RESULT_OK;
    }
    RESULT onViewRowSelect(const std::string&, unsigned long long, const std::string&) override {
        return RESULT_OK;
    }

    // The index is not checked: it must be a ButtonIndex, 0 for kNewButton to 4 for kQueryButton.
    IComponent* button(int index) const { return buttons_[index].component(); }

private:
    // A plugged data-set manager hands out the list of the bar's data set.
    void takeListOf(IComponent* manager);
    void build();
    RESULT setShown(int index, bool visible);
    RESULT shown(int index, bool& visible);
    // The buttons share the list's actions and the bar hears its four signals.
    void bindList(IComponent* list);
    // The buttons leave the list's actions, disabled as they were made; the signals go.
    void unbindList(IComponent* list);

    PlugSlotS<IBusinessObjectListManager> listManager_;
    // The slot that isReady looks at, whether the list was plugged directly or taken from a
    // manager.
    PlugSlotS<IBusinessObjectList> list_;
    PlugSlotS<IMetaManager> metaManager_;
    PlugSlotS<IStyleManager> styleManager_;
    gui::Widget widget_;
    gui::InterfaceHandle<gui::ILayout> layout_;
    // Indexed by ButtonIndex, so a new button needs an enumerator and a larger array together. The
    // index is the order of creation, not of display: query is 4 here though it comes first in the
    // row.
    gui::InterfaceHandle<gui::IButton> buttons_[5];
    Component resource_;
    // Names the list that a plugged manager is asked for.
    std::string dataset_;
    std::wstring queryDialogModule_;
};

}  // namespace kiv::mvc
