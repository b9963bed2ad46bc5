// The resource manager singleton.

#include "kiv.gui/app/resourcemanagerimpl.h"
#include "kiv.gui/bundle.h"
#include "kiv/kit/builder.h"

namespace kiv::gui {

void declareResourceManagerInterfaces(kit::BundleBuilder& bundle) {
    using R = IResourceManager;
    bundle.interface<IResourceManager>(R::kInterfaceId)
        .procedure<&R::reservedLookup>("reservedLookup", "!o !o")
        .procedure<&R::reservedQuery>("reservedQuery", "!o !o")
        .procedure<&R::emptyOperation>("emptyOperation", "!o");
}

void declareResourceManagerClass(kit::BundleBuilder& bundle) {
    bundle.component<ResourceManagerImpl>("kiv.gui.ResourceManager")
        .implements<IResourceManager>()
        .singleton();
}

}  // namespace kiv::gui
