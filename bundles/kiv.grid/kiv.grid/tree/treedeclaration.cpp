// The node handler contract, the path node handler, the tree node view and the record tree
// view with its node handler.

#include "kiv.grid/bundle.h"
#include "kiv.grid/gridids.h"
#include "kiv.grid/nodehandlerrows.h"
#include "kiv.grid/tree/explorerimpl.h"
#include "kiv.grid/tree/explorernodehandlerimpl.h"
#include "kiv.grid/tree/nodeviewimpl.h"
#include "kiv.grid/tree/pathnodehandlerimpl.h"
#include "kiv.grid/tree/recordtreeviewimpl.h"
#include "kiv.grid/tree/recordtreeviewnodehandlerimpl.h"
#include "kiv.grid/tree/treenodeviewimpl.h"
#include "kiv.gui/menu/iuidefine.h"
#include "kiv.gui/widget/widgetdeclaration.h"

namespace kiv::grid {

void declareNodeHandlerInterfaces(kit::BundleBuilder& bundle) {
    using H = INodeHandler;
    declareNodeHandlerRows(bundle.interface<H>(H::kInterfaceId));
    using P = IPathNodeHandler;
    bundle.interface<P>(P::kInterfaceId, H::kInterfaceId)
        .procedure<&P::setView>("setView")
        .procedure<&P::addPath>("addPath")
        .procedure<&P::addPathAt>("addPathAt")
        .procedure<&P::removePath>("removePath")
        .procedure<&P::reservedPathOperation1>("reservedPathOperation1")
        .procedure<&P::reservedPathOperation2>("reservedPathOperation2")
        .procedure<&P::reservedPathOperation3>("reservedPathOperation3")
        .procedure<&P::clearPaths>("clearPaths")
        .procedure<&P::reservedPathOperation4>("reservedPathOperation4");
}

void declarePathNodeHandlerClass(kit::BundleBuilder& bundle) {
    bundle.component<PathNodeHandlerImpl>(kPathNodeHandlerClass).implements<IPathNodeHandler>();
}

void declareTreeViewInterfaces(kit::BundleBuilder& bundle) {
    bundle.feature(feature::kTreeViewEventHandler)
        .service("onTreeViewAction", "!ZEkiv.IComponent #B #x")
        .service("onTreeViewSelected", "!ZEkiv.IComponent #B #x");
    using R = IRecordTreeViewNodeHandler;
    bundle.interface<R>(R::kInterfaceId, INodeHandler::kInterfaceId)
        .procedure<&R::setTreeRecord>("setTreeRecord")
        .procedure<&R::setEventFeature>("setEventFeature",
                                        std::string("#ZC") + feature::kTreeViewEventHandler);
    using T = ITreeNodeView;
    // The component getters and the slot go through plugs.
    bundle.interface<T>(T::kInterfaceId, IDataModel::kInterfaceId)
        .procedure<&T::createWidget>("createWidget")
        .procedure<&T::addNode>("addNode")
        .procedure<&T::insertNode>("insertNode")
        .procedure<&T::removeNode>("removeNode")
        .procedure<&T::swapNodes>("swapNodes")
        .procedure<&T::setChildren>("setChildren")
        .procedure<&T::nodeIndex>("nodeIndex")
        .procedure<&T::childNodeCount>("childNodeCount")
        .procedure<&T::moveNode>("moveNode")
        .procedure<&T::refreshNode>("refreshNode")
        .procedure<&T::selectNode>("selectNode")
        .procedure<&T::selectedPaths>("selectedPaths")
        .procedure<&T::expandPath>("expandPath")
        .procedure<&T::saveExpansion>("saveExpansion")
        .procedure<&T::collapseNode>("collapseNode")
        .procedure<&T::scrollToNode>("scrollToNode")
        .procedure<&T::expandAll>("expandAll")
        .procedure<&T::collapseAll>("collapseAll")
        .procedure<&T::clear>("clear")
        .procedure<&T::addCellType>("addCellType")
        .procedure<&T::addAnimation>("addAnimation")
        .procedure<&T::removeAnimation>("removeAnimation");
    using V = IRecordTreeView;
    // The slot operations go through plugs.
    bundle.interface<V>(V::kInterfaceId, gui::IFocusWidget::kInterfaceId)
        .procedure<&V::setTreeRecord>("setTreeRecord")
        .procedure<&V::reservedRecordTreeOperation1>("reservedRecordTreeOperation1")
        .procedure<&V::treeRecord>("treeRecord")
        .procedure<&V::selectPath>("selectPath")
        .procedure<&V::clearNodes>("clearNodes")
        .procedure<&V::refresh>("refresh")
        .procedure<&V::reservedRecordTreeOperation2>("reservedRecordTreeOperation2")
        .procedure<&V::refreshAll>("refreshAll")
        .procedure<&V::showNode>("showNode");
}

void declareNodeViewInterface(kit::BundleBuilder& bundle) {
    bundle.feature(feature::kNode)
        .service("getChildren", "#B +B")
        .service("getCount", "#B )l")
        .service("getLabel", ")C")
        .service("getIconId", ")B")
        .service("requestRenderData", "#B #B !ZEkiv.IComponent")
        .service("onAssemble", "!ZEkiv.IComponent #B #B")
        .service("onAction", "#B #B")
        .service("setPath", "#B");
    using N = INodeView;
    const std::string node = std::string("#ZC") + feature::kNode;
    // The component getters and the slot go through plugs.
    bundle.interface<N>(N::kInterfaceId, IDataModel::kInterfaceId)
        .procedure<&N::createWidget>("createWidget")
        .procedure<&N::reservedNodeViewOperation1>("reservedNodeViewOperation1")
        .procedure<&N::addNode>("addNode")
        .procedure<&N::insertNode>("insertNode")
        .procedure<&N::reservedNodeViewOperation2>("reservedNodeViewOperation2")
        .procedure<&N::addHandlerNode>("addHandlerNode", "#B #B " + node)
        .procedure<&N::insertHandlerNode>("insertHandlerNode", "#B #B " + node + " #B")
        .procedure<&N::resetNodeRenders>("resetNodeRenders", node + " #B #B !7")
        .procedure<&N::refreshChildren>("refreshChildren", node + " *B")
        .procedure<&N::addCellType>("addCellType")
        .procedure<&N::setRenderValueMap>("setRenderValueMap")
        .procedure<&N::setRenderAttribute>("setRenderAttribute")
        .procedure<&N::setEditorValueMap>("setEditorValueMap")
        .procedure<&N::setEditorInitValue>("setEditorInitValue")
        .procedure<&N::setCellTypeOption>("setCellTypeOption")
        .procedure<&N::nodeAdded>("nodeAdded", node + " #B")
        .procedure<&N::nodeRemoved>("nodeRemoved", node + " #B")
        .procedure<&N::reservedNodeViewOperation3>("reservedNodeViewOperation3")
        .procedure<&N::nodePathChanged>("nodePathChanged", node + " #B #B");
}

void declareExplorerInterfaces(kit::BundleBuilder& bundle) {
    using E = IExplorer;
    // The tree node view goes through the plug.
    bundle.interface<E>(E::kInterfaceId)
        .procedure<&E::addPath>("addPath")
        .procedure<&E::addPathAt>("addPathAt")
        .procedure<&E::remove>("remove")
        .procedure<&E::reservedExplorerOperation1>("reservedExplorerOperation1")
        .procedure<&E::reservedExplorerOperation2>("reservedExplorerOperation2")
        .procedure<&E::reservedExplorerOperation3>("reservedExplorerOperation3")
        .procedure<&E::addPart>("addPart")
        .procedure<&E::reservedExplorerOperation4>("reservedExplorerOperation4")
        .procedure<&E::selectPath>("selectPath")
        .procedure<&E::redraw>("redraw")
        .procedure<&E::reservedExplorerOperation5>("reservedExplorerOperation5");
    using H = IExplorerNodeHandler;
    bundle.interface<H>(H::kInterfaceId, INodeHandler::kInterfaceId)
        .property<&H::name, nullptr>("Path", {"_path"})
        .procedure<&H::attach>("attach")
        .procedure<&H::addNode>("addNode")
        .procedure<&H::insertNode>("insertNode")
        .procedure<&H::removeNode>("removeNode")
        .procedure<&H::swapNodes>("swapNodes")
        .procedure<&H::reservedExplorerHandlerOperation>("reservedExplorerHandlerOperation")
        .procedure<&H::expandPath>("expandPath")
        .procedure<&H::collapseNode>("collapseNode")
        .procedure<&H::setChildren>("setChildren")
        .procedure<&H::clearTree>("clearTree")
        .procedure<&H::refreshNode>("refreshNode");
    using P = IExplorerPart;
    bundle.interface<P>(P::kInterfaceId)
        .procedure<&P::setNodeHandler>("setNodeHandler")
        .procedure<&P::clearNodeHandler>("clearNodeHandler")
        .procedure<&P::hasContextMenu>("hasContextMenu")
        .procedure<&P::fillRender>("fillRender")
        .procedure<&P::canEdit>("canEdit")
        .procedure<&P::commitEditor>("commitEditor")
        .procedure<&P::loadEditor>("loadEditor")
        .procedure<&P::isRowEnabled>("isRowEnabled")
        .procedure<&P::childCount>("childCount")
        .procedure<&P::editorChanged>("editorChanged")
        .procedure<&P::activateCell>("activateCell")
        .procedure<&P::nodeSelected>("nodeSelected")
        .procedure<&P::cellText>("cellText")
        .procedure<&P::assembleMenu>("assembleMenu");
}

void declareExplorerClass(kit::BundleBuilder& bundle) {
    bundle.component<ExplorerImpl>(kExplorerClass).implements<IExplorer>();
}

void declareExplorerNodeHandlerClass(kit::BundleBuilder& bundle) {
    bundle.component<ExplorerNodeHandlerImpl>(kExplorerNodeHandlerClass)
        .implements<IExplorerNodeHandler>();
}

void declareNodeViewClass(kit::BundleBuilder& bundle) {
    bundle.component<NodeViewImpl>(kNodeViewClass)
        .implements<INodeView>()
        .plugSlot(NodeViewImpl::kCustomUiDefineSlot,
                  kit::componentType(gui::IUiDefine::kInterfaceId), true);
}

void declareTreeNodeViewClass(kit::BundleBuilder& bundle) {
    bundle.component<TreeNodeViewImpl>(kTreeNodeViewClass)
        .implements<ITreeNodeView>()
        .plugSlot(TreeNodeViewImpl::kCustomUiDefineSlot,
                  kit::componentType(gui::IUiDefine::kInterfaceId), true);
}

void declareRecordTreeViewClass(kit::BundleBuilder& bundle) {
    gui::declareWidgetComponent<RecordTreeViewImpl, IRecordTreeView>(bundle, kRecordTreeViewClass)
        .plugSlot(gui::FocusGroupSlot::kName, kit::componentType(gui::IFocusGroup::kInterfaceId),
                  true)
        .plugSlot(RecordTreeViewImpl::kHandlerSlot,
                  kit::featureType(feature::kTreeViewEventHandler), true);
}

void declareRecordTreeViewNodeHandlerClass(kit::BundleBuilder& bundle) {
    bundle.component<RecordTreeViewNodeHandlerImpl>(kRecordTreeViewNodeHandlerClass)
        .implements<IRecordTreeViewNodeHandler>();
}

}  // namespace kiv::grid
