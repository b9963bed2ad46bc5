// The node handler contract and the path node handler.

#include "kiv.grid/bundle.h"
#include "kiv.grid/gridids.h"
#include "kiv.grid/nodehandlerrows.h"
#include "kiv.grid/tree/pathnodehandlerimpl.h"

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

}  // namespace kiv::grid
