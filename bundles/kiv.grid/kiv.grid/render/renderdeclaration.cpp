// The renders and the draw status: their interfaces and classes; the editor and data-model
// contracts other bundles serve, and the type rows of the view interfaces.

#include "kiv.grid/bundle.h"
#include "kiv.grid/gridids.h"
#include "kiv.grid/idatamodel.h"
#include "kiv.grid/ieditorrenderhelper.h"
#include "kiv.grid/igridrender.h"
#include "kiv.grid/igridview.h"
#include "kiv.grid/iimagerender.h"
#include "kiv.grid/itexteditor.h"
#include "kiv.grid/itreeitemrender.h"
#include "kiv.grid/itreenoderender.h"
#include "kiv.grid/iviewmodel.h"
#include "kiv.grid/iwidgetrender.h"
#include "kiv.grid/render/drawstatusimpl.h"
#include "kiv.grid/render/gridrenderimpl.h"
#include "kiv.grid/render/imagerenderimpl.h"
#include "kiv.grid/render/textrenderimpl.h"
#include "kiv.grid/render/thumbnailrenderimpl.h"
#include "kiv.grid/render/treeitemrenderimpl.h"
#include "kiv.grid/render/treenoderenderimpl.h"
#include "kiv.grid/render/widgetrenderimpl.h"

namespace kiv::grid {

// In-process callers reach drawRequiredMark through an IDrawStatus pointer; callers that go by
// procedure name see statusReserved alone.
void declareDrawStatusInterface(kit::BundleBuilder& bundle) {
    using D = IDrawStatus;
    // drawRequiredMark takes a painter: no procedure.
    bundle.interface<D>(D::kInterfaceId).procedure<&D::statusReserved>("statusReserved");
}

void declareDrawStatusClass(kit::BundleBuilder& bundle) {
    // One instance can serve all cells because drawing only reads the font and mark size fixed in
    // the constructor; whatever belongs to a cell arrives in the DrawContext.
    bundle.component<DrawStatusImpl>(kDrawStatusClass).implements<IDrawStatus>().singleton();
}

void declareHelperInterface(kit::BundleBuilder& bundle) {
    using H = IEditorRenderHelper;
    // The template argument binds the C++ method and the string is the name it is registered
    // under. Renaming the method breaks the build here, but the string does not follow, so callers
    // by name keep working.
    bundle.interface<H>(H::kInterfaceId)
        .procedure<&H::createEditor>("createEditor")
        .procedure<&H::toggleRow>("toggleRow")
        .procedure<&H::animationFrame>("animationFrame")
        .procedure<&H::addAnimationCell>("addAnimationCell");
}

// Declares the base contracts along with two derived ones. IRender comes before ITextRender and
// IEditor before ITextEditor, so each parent id is declared earlier in this function than the
// interface that names it.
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
    // The second id names the parent interface. Only the Text property is added here; setValue,
    // beginRender and the other render procedures come from IRender's rows.
    bundle.interface<T>(T::kInterfaceId, R::kInterfaceId)
        .property<&T::text, &T::setText>("Text", {"_text"});
    using E = IEditor;
    // Mouse, key and paint records are handed over in process only: no procedure.
    bundle.interface<E>(E::kInterfaceId)
        .procedure<&E::location>("location")
        .property<&E::errorStatus, &E::setErrorStatus>("ErrorStatus", {"_bError"})
        .property<&E::requiredStatus, &E::setRequiredStatus>("RequiredStatus", {"_bRequired"})
        .procedure<&E::setEventHandler>("setEventHandler")
        .procedure<&E::clearEventHandler>("clearEventHandler")
        .procedure<&E::setValidator>("setValidator")
        .procedure<&E::editorType>("editorType")
        .procedure<&E::editorReserved1>("editorReserved1")
        .procedure<&E::init>("init")
        .procedure<&E::setValue>("setValue")
        .procedure<&E::getValue>("getValue")
        .procedure<&E::create>("create")
        .procedure<&E::connectWidget>("connectWidget")
        .procedure<&E::sizeHint>("sizeHint")
        .procedure<&E::showPopup>("showPopup")
        .procedure<&E::editorReserved2>("editorReserved2")
        .procedure<&E::editorReserved3>("editorReserved3");
    declareViewModelInterface(bundle);
    using D = IDataModel;
    // These rows cover the calls that return a RESULT. The getters viewModel, resource and
    // dbFactory, which RecordDataModelImpl overrides as well, get no row.
    bundle.interface<D>(D::kInterfaceId)
        .procedure<&D::gridRecord>("gridRecord")
        .procedure<&D::rowCount>("rowCount")
        .procedure<&D::rowObject>("rowObject")
        .procedure<&D::childObject>("childObject")
        .procedure<&D::objectInfo>("objectInfo")
        .procedure<&D::objectTemplate>("objectTemplate")
        .procedure<&D::childCount>("childCount")
        .procedure<&D::fillRender>("fillRender")
        .procedure<&D::canEdit>("canEdit")
        .procedure<&D::commitEditor>("commitEditor")
        .procedure<&D::loadEditor>("loadEditor")
        .procedure<&D::isRowEnabled>("isRowEnabled")
        .procedure<&D::editorChanged>("editorChanged")
        .procedure<&D::activateCell>("activateCell")
        .procedure<&D::cellContextMenu>("cellContextMenu")
        .procedure<&D::currentChanged>("currentChanged")
        .procedure<&D::cellText>("cellText")
        .procedure<&D::isModelReady>("isModelReady");
    declareGridViewInterface(bundle);
    // Getter names differ between the two text interfaces, getText here and text in ITextRender,
    // yet both are registered as the property "Text".
    bundle.interface<ITextEditor>(ITextEditor::kInterfaceId, IEditor::kInterfaceId)
        .property<&ITextEditor::getText, &ITextEditor::setText>("Text", {"_text"});
}

void declareNestedRenderInterfaces(kit::BundleBuilder& bundle) {
    using G = IGridRender;
    // Writing Id goes through setGridId, which for GridRenderImpl destroys the nested grid and
    // builds a new one whenever the id changes. The grid itself has no row here; it is offered as
    // a plug by declareGridRenderClass.
    bundle.interface<G>(G::kInterfaceId, IRender::kInterfaceId)
        .property<&G::gridId, &G::setGridId>("Id", {"_id"});
    using W = IWidgetRender;
    // A single procedure is added to what IRender declares.
    bundle.interface<W>(W::kInterfaceId, IRender::kInterfaceId)
        .procedure<&W::renderWidget>("renderWidget");
}

// Puts IExpandableRender between IRender and the tree renders, so depth and expand status are
// declared once. ITreeItemRender follows here, and declareTreeNodeRenderInterface names the same
// parent.
void declareTreeRenderInterfaces(kit::BundleBuilder& bundle) {
    using X = IExpandableRender;
    // ExpandStatus is an int with three values despite the _b in its value name: 0 open, 1 closed,
    // 2 no children. Reading it as a bool would make a closed row and a childless one look the
    // same, since 1 and 2 are both non-zero.
    bundle.interface<X>(X::kInterfaceId, IRender::kInterfaceId)
        .property<&X::getLevel, &X::setLevel>("Level", {"_level"})
        .property<&X::getExpandStatus, &X::setExpandStatus>("ExpandStatus", {"_bExpandStatus"});
    using T = ITreeItemRender;
    // ImageSize carries two values in one property and therefore lists two names, _width and
    // _height, in the order of width and height; the other properties here list one.
    bundle.interface<T>(T::kInterfaceId, X::kInterfaceId)
        .property<&T::getImageId, &T::setImageId>("ImageId", {"_imageId"})
        .property<&T::getText, &T::setText>("Text", {"_text"})
        .property<&T::getImageSize, &T::setImageSize>("ImageSize", {"_width", "_height"})
        .property<&T::getTextColor, &T::setTextColor>("TextColor", {"_textColor"})
        .procedure<&T::reservedTreeItemOperation>("reservedTreeItemOperation");
}

void declareImageRenderInterface(kit::BundleBuilder& bundle) {
    using I = IImageRender;
    // With ImageRenderImpl behind these properties, a written value cannot be read back: the
    // setters return RESULT_OK without storing it, and the getters return RESULT_OK without
    // touching their output.
    bundle.interface<I>(I::kInterfaceId, IRender::kInterfaceId)
        .property<&I::getImageUrl, &I::setImageUrl>("ImageUrl", {"_imageUrl"})
        .property<&I::getImageDrawMode, &I::setImageDrawMode>("ImageDrawMode", {"imageDrawMode"});
}

void declareTreeNodeRenderInterface(kit::BundleBuilder& bundle) {
    using N = ITreeNodeRender;
    // Parts go in through procedures and no row reads one back; the two properties cover only the
    // part count and the image size. Level and ExpandStatus arrive through the parent,
    // IExpandableRender, which declareTreeRenderInterfaces declares.
    bundle.interface<N>(N::kInterfaceId, IExpandableRender::kInterfaceId)
        .property<&N::getPartCount, &N::setPartCount>("PartCount", {"_count"})
        .property<&N::getImageSize, &N::setImageSize>("ImageSize", {"_width", "_height"})
        .procedure<&N::setTextPart>("setTextPart")
        .procedure<&N::addImagePart>("addImagePart")
        .procedure<&N::addIconPart>("addIconPart")
        .procedure<&N::addAnimationPart>("addAnimationPart")
        .procedure<&N::addHintTextPart>("addHintTextPart")
        .procedure<&N::reservedTreeNodeOperation>("reservedTreeNodeOperation")
        .procedure<&N::addSeparator>("addSeparator");
}

void declareThumbnailInterface(kit::BundleBuilder& bundle) {
    using T = IThumbnailRender;
    // Draw mode, icon size and margin can be read and written, while the icon and the image can
    // only be set, as they are procedures without a matching getter. The value name imageDrawMode
    // has no leading underscore, the same spelling as in the image render's property.
    bundle.interface<T>(T::kInterfaceId, IRender::kInterfaceId)
        .property<&T::imageDrawMode, &T::setImageDrawMode>("ImageDrawMode", {"imageDrawMode"})
        .property<&T::iconSize, &T::setIconSize>("IconSize", {"_width", "_height"})
        .property<&T::margin, &T::setMargin>("Margin", {"_margin"})
        .procedure<&T::setIcon>("setIcon")
        .procedure<&T::setImage>("setImage");
}

void declareTextRenderClass(kit::BundleBuilder& bundle) {
    // The plugs widget and formator are repeated in each of the seven render class declarations of
    // this file. A plug meant for all renders therefore has to be added to all seven; nothing here
    // shares the list.
    bundle.component<TextRenderImpl>(kTextRenderClass)
        .implements<ITextRender>()
        .plug("widget", kit::componentType("kiv.IComponent"))
        .plug("formator", kit::componentType("kiv.gui.IFormator"));
}

void declareThumbnailRenderClass(kit::BundleBuilder& bundle) {
    // Not marked as a singleton, unlike the draw status: icon, image and margin are set on the
    // render itself, so instances have to be separate.
    bundle.component<ThumbnailRenderImpl>(kThumbnailRenderClass)
        .implements<IThumbnailRender>()
        .plug("widget", kit::componentType("kiv.IComponent"))
        .plug("formator", kit::componentType("kiv.gui.IFormator"));
}

// The renders of trees, images and widget snapshots.
void declareTreeItemRenderClass(kit::BundleBuilder& bundle) {
    // Only the most derived interface is named. The way up to IExpandableRender and IRender lies
    // in the parent ids given when the interfaces were declared.
    bundle.component<TreeItemRenderImpl>(kTreeItemRenderClass)
        .implements<ITreeItemRender>()
        .plug("widget", kit::componentType("kiv.IComponent"))
        .plug("formator", kit::componentType("kiv.gui.IFormator"));
}

void declareTreeNodeRenderClass(kit::BundleBuilder& bundle) {
    // The class names ITreeNodeRender alone, a sibling of ITreeItemRender: both extend
    // IExpandableRender, and neither extends the other.
    bundle.component<TreeNodeRenderImpl>(kTreeNodeRenderClass)
        .implements<ITreeNodeRender>()
        .plug("widget", kit::componentType("kiv.IComponent"))
        .plug("formator", kit::componentType("kiv.gui.IFormator"));
}

void declareImageRenderClass(kit::BundleBuilder& bundle) {
    // The same two plugs are declared although ImageRenderImpl adds no plug of its own; it leaves
    // getPlug to its bases.
    bundle.component<ImageRenderImpl>(kImageRenderClass)
        .implements<IImageRender>()
        .plug("widget", kit::componentType("kiv.IComponent"))
        .plug("formator", kit::componentType("kiv.gui.IFormator"));
}

void declareWidgetRenderClass(kit::BundleBuilder& bundle) {
    // The widget plug is typed as a plain kiv.IComponent, as in the other renders, so the
    // declaration promises no widget interface.
    bundle.component<WidgetRenderImpl>(kWidgetRenderClass)
        .implements<IWidgetRender>()
        .plug("widget", kit::componentType("kiv.IComponent"))
        .plug("formator", kit::componentType("kiv.gui.IFormator"));
}

void declareGridRenderClass(kit::BundleBuilder& bundle) {
    // The only render class here with a third plug. GridRenderImpl::getPlug compares against the
    // literal "grid" and passes other names to RenderBase, so the name here and the one there must
    // change together. Each instance owns its nested grid and answers isShared with RESULT_NONE,
    // which rules out declaring it as a singleton.
    bundle.component<GridRenderImpl>(kGridRenderClass)
        .implements<IGridRender>()
        .plug("widget", kit::componentType("kiv.IComponent"))
        .plug("formator", kit::componentType("kiv.gui.IFormator"))
        .plug("grid", kit::componentType("kiv.grid.IGrid"));
}

}  // namespace kiv::grid
