#pragma once
// GridViewImpl ("kiv.grid.GridView"): the widget component whose KivGridView paints a view
// model's layout. It plugs a view model ("ViewModel") and a focus group
// ("FocusGroup"), owning neither; losing the focus commits the current edit, the alternative
// move cancels it. Every run-later item is a repaint request.

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "kiv.grid/igridview.h"
#include "kiv.grid/iviewmodel.h"
#include "kiv.grid/view/kivgridview.h"
#include "kiv.gui/container/focusgroupslot.h"
#include "kiv.gui/widget/widgetcomponent.h"
#include "kiv/component/plugslots.h"
#include "kiv/kit/plugtable.h"

namespace kiv {
class MetaObject;
}

namespace kiv::grid {

class GridViewImpl : public gui::WidgetComponent<IGridView, KivGridView> {
public:
    GridViewImpl(MetaObject* meta, IComponent* parent);
    ~GridViewImpl() override;

    // kiv::IComponent
    RESULT onRunLater(const std::list<data::Variant>& items) override;
    IComponent* getPlug(const std::string& name) override;
    bool getPlugs(const std::string& name, std::vector<IComponent*>& out) override;
    bool installPlugToSlot(const std::string& name, IComponent* plug) override;
    void uninstallPlugFromSlot(const std::string& name, IComponent* plug) override;
    void onInstallPlug(const std::string& name, IComponent* plug) override;
    void onUninstallPlug(const std::string& name, IComponent* plug) override;

    // kiv::gui::IWidget and IFocusWidget where the grid view differs
    RESULT setMouseFocus() override { return RESULT_NONE; }
    RESULT createWidget(IComponent* parent) override;
    bool setFocusGroup(IComponent* group) override { return focusGroup_.plug(group); }
    bool clearFocusGroup() override { return focusGroup_.unplug(); }
    RESULT focusNotify() override;
    RESULT focusNotifyAlt() override;

    // kiv::grid::IGridView
    RESULT setScale(float) override { return RESULT_OK; }
    RESULT scale(float&) override { return RESULT_OK; }
    IComponent* viewModel() override { return viewModel_.component(); }
    IComponent* background() override { return nullptr; }
    IComponent* focusGroup() override;
    bool setViewModel(IComponent* viewModel) override;
    bool clearViewModel() override { return viewModel_.unplug(), true; }
    RESULT nextId(unsigned long long& id) override;
    RESULT repaint() override;
    RESULT relayout(unsigned long long) override;
    RESULT reservedGridViewOperation1() override { return RESULT_OK; }
    RESULT canvas(int left, int top, int right, int bottom, bool clear, GridCanvas& out) override;
    RESULT clearHover() override;
    RESULT isPainting() override;
    RESULT gridRepainted(IComponent* grid) override;

private:
    void resetCoreFocus();
    // The view model hears of the view it serves; the widget forgets its core.
    void attachViewModel(IComponent* plug);
    void detachViewModel(IComponent* plug);

    gui::FocusGroupSlot focusGroup_{this};
    kit::PlugTable plugs_;
    PlugSlotS<IViewModel> viewModel_;
    unsigned long long nextId_ = 1;
};

}  // namespace kiv::grid
