/*
 * Builds, wires and releases the components behind a tree view, with the view itself set as the
 * view model's data model. create has to run first, because createGrid takes the layout from the
 * view model and popupMenu opens over the grid view. A part that does not cast to its interface
 * skips its own wiring and leaves the others to go on.
 */
#include "kiv.grid/tree/treeviewparts.h"

#include "kiv.grid/gridids.h"
#include "kiv.grid/iaxis.h"
#include "kiv.grid/idbfactory.h"
#include "kiv.grid/igrid.h"
#include "kiv.grid/igridview.h"
#include "kiv.grid/ilayout.h"
#include "kiv.grid/irepeataxis.h"
#include "kiv.grid/iviewmodel.h"
#include "kiv.gui/menu/iuidefine.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/procargs.h"

namespace kiv::grid {

namespace {

// The caller's pointer is cleared before the release, so code that runs during the release already
// finds the part gone, and a second call does nothing.
void releasePart(IComponent*& component) {
    IComponent* held = component;
    component = nullptr;
    if (held != nullptr) held->release();
}

}  // namespace

void TreeViewParts::create(IComponent* view, const std::wstring& renderName,
                           const char* renderClass) {
    // Only the resource gets the view as its parent; the other parts have none and live until
    // release lets them go.
    resource = createComponent("kiv.gui.Resource", view);
    dbFactory = createComponent(kDBFactoryClass, nullptr);
    styleTable = createComponent(kStyleTableClass, nullptr);
    gridView = createComponent(kGridViewClass, nullptr);
    viewModel = createComponent(kViewModelClass, nullptr);
    if (IViewModel* model = IViewModel::cast(viewModel)) {
        model->setDataModel(view);
        model->setResource(resource);
        model->setStyleTable(styleTable);
    }
    if (IGridView* grids = IGridView::cast(gridView)) grids->setViewModel(viewModel);
    uiDefine = createComponent("kiv.gui.UiDefine", nullptr);
    if (IDBFactory* factory = IDBFactory::cast(dbFactory))
        factory->registerRender("string", renderName, renderClass);
}

IComponent* TreeViewParts::createGrid(const std::string& id) {
    IViewModel* model = IViewModel::cast(viewModel);
    // The layout has to be set before the "layout" plug is read below, since createGrid works on
    // what that plug returns.
    if (model == nullptr || model->setLayout(kVLayoutClass) != RESULT_OK) return nullptr;
    ILayout* layout = ILayout::cast(model->getPlug("layout"));
    IComponent* made = nullptr;
    if (layout == nullptr || layout->createGrid(id, made) != RESULT_OK) return nullptr;
    IGrid* grid = IGrid::cast(made);
    if (grid == nullptr) return nullptr;
    grid->setSizeHints(1, 1, 200, 1, 132);
    if (IAxis* columns = IAxis::cast(grid->columnAxis())) {
        columns->setHeaderSize(0);
        columns->setSize(1, 400);
    }
    if (IRepeatAxis* rows = IRepeatAxis::cast(grid->rowAxis())) rows->setHeaderSize(0);
    grid->setGridLinesVisible(false, false);
    return made;
}

void TreeViewParts::release() {
    if (IGridView* grids = IGridView::cast(gridView)) grids->clearViewModel();
    releasePart(gridView);
    releasePart(viewModel);
    releasePart(styleTable);
    releasePart(uiDefine);
    releasePart(dbFactory);
    releasePart(resource);
}

RESULT TreeViewParts::popupMenu(int x, int y, IComponent* define) const {
    kiv_bundle* bundle = kiv_bundle_get("kiv.gui");
    if (bundle == nullptr) return RESULT_NONE;
    IComponent* at = gridView;
    std::string name;
    ProcArgs args;
    // The arguments go in by address, so these locals must stay alive until the service call
    // returns, and their order is the order the service reads them in.
    args.push(&at);
    args.push(&x);
    args.push(&y);
    args.push(&define);
    args.push(&name);
    return static_cast<RESULT>(
        kiv_bundle_call_service(bundle, "kiv.gui.service.Menu.popup", args.data()));
}

void TreeViewParts::mergeCustomDefine(IComponent* custom) const {
    gui::IUiDefine* own = gui::IUiDefine::cast(uiDefine);
    if (own == nullptr || custom == nullptr) return;
    own->merge(custom);
    own->update();
}

}  // namespace kiv::grid
