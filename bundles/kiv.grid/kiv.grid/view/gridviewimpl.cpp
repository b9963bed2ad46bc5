/*
 * Ties a KivGridView widget to the view model plugged into its component. Plug changes run through
 * the plug table, whose callbacks tell the model which view it serves and make the widget drop its
 * cached core. Paint, layout and hover requests are passed on to the widget and answer RESULT_NONE
 * while there is none.
 */
#include "kiv.grid/view/gridviewimpl.h"

#include "kiv/component/metaobject.h"

namespace kiv::grid {

GridViewImpl::GridViewImpl(MetaObject* meta, IComponent* parent) : viewModel_("ViewModel", this) {
    // A removal of every plug empties the view model first, then the focus group.
    plugs_
        .slot(
            viewModel_, IViewModel::kInterfaceId,
            [this](IComponent* model) { attachViewModel(model); },
            [this](IComponent* model) { detachViewModel(model); })
        .slot(focusGroup_, gui::IFocusGroup::kInterfaceId);
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
}

// The widget is told first, so that nothing it still receives reaches this component.
GridViewImpl::~GridViewImpl() {
    if (KivGridView* ui = binder().ui()) ui->setOwner(nullptr);
    // Emptying the slots runs detachViewModel on this object, so it is done here, while the
    // members it uses still exist.
    plugs_.unplugAll();
}

RESULT GridViewImpl::createWidget(IComponent* parent) {
    const RESULT made = WidgetComponent::createWidget(parent);
    if (KivGridView* ui = binder().ui()) {
        // setOwner also drops the widget's cached core, so a widget that already has this owner is
        // left alone.
        if (ui->gridViewOwner() != this) ui->setOwner(this);
    }
    return made;
}

// The items are not looked at, and the answer is RESULT_OK even when repaint finds nothing to
// paint.
RESULT GridViewImpl::onRunLater(const std::list<data::Variant>&) {
    repaint();
    return RESULT_OK;
}

IComponent* GridViewImpl::getPlug(const std::string& name) {
    if (name == "designUiComponent") return designUiComponent();
    if (name == "viewModel") return viewModel();
    if (name == "focusGroup") return focusGroup();
    return nullptr;
}

bool GridViewImpl::getPlugs(const std::string& name, std::vector<IComponent*>& out) {
    return plugs_.getPlugs(name, out);
}

bool GridViewImpl::installPlugToSlot(const std::string& name, IComponent* plug) {
    return plugs_.install(name, plug);
}

void GridViewImpl::uninstallPlugFromSlot(const std::string& name, IComponent* plug) {
    plugs_.uninstall(name, plug);
}

// Works on the model in the slot, not on the plug handed to the callbacks. The cast is unchecked:
// a view model plugged here must have a ViewModelCore as its owner.
void GridViewImpl::resetCoreFocus() {
    IViewModel* model = viewModel_.get();
    if (model == nullptr || binder().ui() == nullptr) return;
    reinterpret_cast<ViewModelCore*>(model->owner())->resetFocus();
}

void GridViewImpl::onInstallPlug(const std::string& name, IComponent* plug) {
    plugs_.routeInstall(name, plug);
}

void GridViewImpl::onUninstallPlug(const std::string& name, IComponent* plug) {
    plugs_.routeUninstall(name, plug);
}

// The widget keeps a pointer to the core of the model it last asked for. Forgetting it here makes
// the next core() call fetch the one of the new model.
void GridViewImpl::attachViewModel(IComponent* plug) {
    IViewModel* model = IViewModel::cast(plug);
    if (model == nullptr) return;
    model->setGridView(this);
    if (KivGridView* ui = binder().ui()) ui->forgetCore();
    resetCoreFocus();
}

// The focus is reset while the model still knows its view. The widget forgets the core last,
// because a core() call made during the earlier steps could cache the outgoing one again.
void GridViewImpl::detachViewModel(IComponent* plug) {
    IViewModel* model = IViewModel::cast(plug);
    if (model == nullptr) return;
    resetCoreFocus();
    model->clearGridView();
    if (KivGridView* ui = binder().ui()) ui->forgetCore();
}

// Without a model there is no edit to commit, which counts as success.
RESULT GridViewImpl::focusNotify() {
    IViewModel* model = viewModel_.get();
    return model != nullptr ? model->commitEdit() : RESULT_OK;
}

RESULT GridViewImpl::focusNotifyAlt() {
    IViewModel* model = viewModel_.get();
    return model != nullptr ? model->cancelEdit() : RESULT_OK;
}

IComponent* GridViewImpl::focusGroup() {
    return focusGroup_.component();
}

bool GridViewImpl::setViewModel(IComponent* viewModel) {
    viewModel_.plug(viewModel);
    return true;
}

RESULT GridViewImpl::nextId(unsigned long long& id) {
    // Ids rise by one from 1 for the life of the view: the first call gives 1, the second 2.
    id = nextId_++;
    return RESULT_OK;
}

RESULT GridViewImpl::repaint() {
    KivGridView* ui = binder().ui();
    IViewModel* model = viewModel_.get();
    if (ui == nullptr || model == nullptr || model->layout() == nullptr) return RESULT_NONE;
    ui->repaintLayout();
    return RESULT_OK;
}

RESULT GridViewImpl::relayout(unsigned long long) {
    KivGridView* ui = binder().ui();
    return ui != nullptr ? ui->relayout() : RESULT_NONE;
}

// The view paints in its paint events, whatever the rectangle and its clearing.
RESULT GridViewImpl::canvas(int, int, int, int, bool, GridCanvas& out) {
    KivGridView* ui = binder().ui();
    // Without a widget the caller's canvas is left untouched, so it must check the result before
    // using it.
    if (ui == nullptr) return RESULT_NONE;
    ui->canvas(out);
    return RESULT_OK;
}

RESULT GridViewImpl::clearHover() {
    KivGridView* ui = binder().ui();
    if (ui == nullptr) return RESULT_NONE;
    ui->clearHover();
    return RESULT_OK;
}

RESULT GridViewImpl::isPainting() {
    KivGridView* ui = binder().ui();
    // RESULT_OK means yes; RESULT_NONE covers both an idle widget and a missing one.
    return ui != nullptr && ui->isPainting() ? RESULT_OK : RESULT_NONE;
}

RESULT GridViewImpl::gridRepainted(IComponent* grid) {
    KivGridView* ui = binder().ui();
    if (ui == nullptr) return RESULT_NONE;
    ui->gridRepainted(grid);
    return RESULT_OK;
}

}  // namespace kiv::grid
