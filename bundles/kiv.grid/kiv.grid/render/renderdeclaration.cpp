// The renders and the draw status: their interfaces and classes, and the type rows of the cell
// and view interfaces other bundles serve.

#include "kiv.grid/bundle.h"
#include "kiv.grid/gridids.h"
#include "kiv.grid/idatamodel.h"
#include "kiv.grid/igridview.h"
#include "kiv.grid/itexteditor.h"
#include "kiv.grid/iviewmodel.h"
#include "kiv.grid/render/drawstatusimpl.h"
#include "kiv.grid/render/textrenderimpl.h"
#include "kiv.grid/render/thumbnailrenderimpl.h"

namespace kiv::grid {

void declareDrawStatusInterface(kit::BundleBuilder& bundle) {
    using D = IDrawStatus;
    // drawRequiredMark takes a painter: no procedure.
    bundle.interface<D>(D::kInterfaceId).procedure<&D::statusReserved>("statusReserved");
}

void declareDrawStatusClass(kit::BundleBuilder& bundle) {
    bundle.component<DrawStatusImpl>(kDrawStatusClass).implements<IDrawStatus>().singleton();
}

void declareRenderInterfaces(kit::BundleBuilder& bundle) {
    using R = IRender;
    // Snapshots, paint and mouse records are handed over in process only: no procedure.
    bundle.interface<R>(R::kInterfaceId)
        .property<&R::errorStatus, &R::setErrorStatus>("ErrorStatus", {"_bError"})
        .property<&R::requiredStatus, &R::setRequiredStatus>("RequiredStatus", {"_bRequired"})
        .procedure<&R::setFormator>("setFormator")
        .procedure<&R::renderType>("renderType")
        .procedure<&R::reserved1>("reserved1")
        .procedure<&R::setValue>("setValue")
        .procedure<&R::setAttribute>("setAttribute")
        .procedure<&R::beginRender>("beginRender")
        .procedure<&R::endRender>("endRender")
        .procedure<&R::isShared>("isShared")
        .procedure<&R::reserved2>("reserved2")
        .procedure<&R::sizeHint>("sizeHint")
        .procedure<&R::reserved3>("reserved3")
        .procedure<&R::reserved4>("reserved4")
        .procedure<&R::reserved5>("reserved5")
        .procedure<&R::reserved6>("reserved6")
        .procedure<&R::reserved7>("reserved7")
        .procedure<&R::reserved8>("reserved8");
    using T = ITextRender;
    bundle.interface<T>(T::kInterfaceId, R::kInterfaceId)
        .property<&T::text, &T::setText>("Text", {"_text"});
    bundle.interface<IEditor>(IEditor::kInterfaceId);
    bundle.interface<ITextEditor>(ITextEditor::kInterfaceId, IEditor::kInterfaceId);
    bundle.interface<IViewModel>(IViewModel::kInterfaceId);
    bundle.interface<IDataModel>(IDataModel::kInterfaceId);
    bundle.interface<IGridView>(IGridView::kInterfaceId);
}

void declareThumbnailInterface(kit::BundleBuilder& bundle) {
    using T = IThumbnailRender;
    bundle.interface<T>(T::kInterfaceId, IRender::kInterfaceId)
        .property<&T::imageDrawMode, &T::setImageDrawMode>("ImageDrawMode", {"imageDrawMode"})
        .property<&T::iconSize, &T::setIconSize>("IconSize", {"_width", "_height"})
        .property<&T::margin, &T::setMargin>("Margin", {"_margin"})
        .procedure<&T::setIcon>("setIcon")
        .procedure<&T::setImage>("setImage");
}

void declareTextRenderClass(kit::BundleBuilder& bundle) {
    bundle.component<TextRenderImpl>(kTextRenderClass)
        .implements<ITextRender>()
        .plug("widget", kit::componentType("kiv.IComponent"))
        .plug("formator", kit::componentType("kiv.gui.IFormator"));
}

void declareThumbnailRenderClass(kit::BundleBuilder& bundle) {
    bundle.component<ThumbnailRenderImpl>(kThumbnailRenderClass)
        .implements<IThumbnailRender>()
        .plug("widget", kit::componentType("kiv.IComponent"))
        .plug("formator", kit::componentType("kiv.gui.IFormator"));
}

}  // namespace kiv::grid
