#pragma once
// The table and tree views as built so far: the view model and grid view they make at
// construction (the view model with the view as its data model), and the table view's hooks
// that hand a plugged meta manager and style manager to the view model.

#include <string>

#include "kiv.grid/handles.h"
#include "kiv.mvc/iviews.h"
#include "kiv.mvc/view/viewbases.h"
#include "kiv/component/eventslotweakhandle.h"

namespace kiv::mvc {

// The view grid's parts of a table or tree view; without the view grid both stay unbound.
class ViewGridParts {
public:
    // Makes the view model with `view` as its data model and the grid view that shows it.
    void make(IComponent* view);
    IComponent* viewModel() const { return viewModel_.component(); }
    grid::IViewModel* model() const { return viewModel_.get(); }

private:
    grid::ViewModel viewModel_;
    // Any grid view component: it is told its view model by plug.
    Component gridView_;
};

class TableViewImpl : public GridViewBase<ITableView> {
public:
    TableViewImpl(MetaObject* meta, IComponent* parent);
    ~TableViewImpl() override;

    IComponent* viewModel() override { return parts_.viewModel(); }
    IComponent* dbFactory() override { return factory_.get(); }
    void onInstallPlug(const std::string& slot, IComponent* plug) override;
    void onUninstallPlug(const std::string& slot, IComponent* plug) override;

private:
    ViewGridParts parts_;
    ComponentWeakHandle metaManager_;
    ComponentWeakHandle factory_;
};

class TreeViewImpl : public GridViewBase<ITreeView> {
public:
    TreeViewImpl(MetaObject* meta, IComponent* parent);
    IComponent* viewModel() override { return parts_.viewModel(); }

private:
    ViewGridParts parts_;
};

}  // namespace kiv::mvc
