// The node handler contract and the path node handler.

#include "kiv.grid/bundle.h"
#include "kiv.grid/gridids.h"
#include "kiv.grid/tree/pathnodehandlerimpl.h"

namespace kiv::grid {

void declareNodeHandlerInterfaces(kit::BundleBuilder& bundle) {
    using H = INodeHandler;
    bundle.interface<H>(H::kInterfaceId)
        .procedure<&H::hasContextMenu>("hasContextMenu")
        .procedure<&H::fillRender>("fillRender")
        .procedure<&H::canEdit>("canEdit")
        .procedure<&H::commitEditor>("commitEditor")
        .procedure<&H::loadEditor>("loadEditor")
        .procedure<&H::isRowEnabled>("isRowEnabled")
        .procedure<&H::childCount>("childCount")
        .procedure<&H::editorChanged>("editorChanged")
        .procedure<&H::activateCell>("activateCell")
        .procedure<&H::nodeSelected>("nodeSelected")
        .procedure<&H::cellText>("cellText")
        .procedure<&H::assembleMenu>("assembleMenu");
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

}  // namespace kiv::grid
