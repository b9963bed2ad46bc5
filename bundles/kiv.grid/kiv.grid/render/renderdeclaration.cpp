// The draw status and the type rows of the cell and view interfaces other bundles serve.

#include "kiv.grid/bundle.h"
#include "kiv.grid/gridids.h"
#include "kiv.grid/idatamodel.h"
#include "kiv.grid/igridview.h"
#include "kiv.grid/irender.h"
#include "kiv.grid/itexteditor.h"
#include "kiv.grid/iviewmodel.h"
#include "kiv.grid/render/drawstatusimpl.h"

namespace kiv::grid {

void declareDrawStatusInterface(kit::BundleBuilder& bundle) {
    using D = IDrawStatus;
    // drawRequiredMark takes a painter: no procedure.
    bundle.interface<D>(D::kInterfaceId).procedure<&D::statusReserved>("statusReserved");
}

void declareDrawStatusClass(kit::BundleBuilder& bundle) {
    bundle.component<DrawStatusImpl>(kDrawStatusClass).implements<IDrawStatus>().singleton();
}

void declareCellInterfaces(kit::BundleBuilder& bundle) {
    bundle.interface<IRender>(IRender::kInterfaceId);
    bundle.interface<IEditor>(IEditor::kInterfaceId);
    bundle.interface<ITextEditor>(ITextEditor::kInterfaceId, IEditor::kInterfaceId);
    bundle.interface<IDataModel>(IDataModel::kInterfaceId);
    bundle.interface<IViewModel>(IViewModel::kInterfaceId);
    bundle.interface<IGridView>(IGridView::kInterfaceId);
}

}  // namespace kiv::grid
