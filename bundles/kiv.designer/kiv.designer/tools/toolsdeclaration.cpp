// The tray helper's, the design utility's and the meta tool's interfaces and classes.

#include "kiv.designer/bundle.h"
#include "kiv.designer/ids.h"
#include "kiv.designer/tools/debugservertrayhelperimpl.h"
#include "kiv.designer/tools/designutilimpl.h"
#include "kiv.designer/tools/metatoolimpl.h"
#include "kiv/kit/builder.h"

namespace kiv::designer {

void declareDebugServerTrayHelperClass(kit::BundleBuilder& bundle) {
    using Impl = DebugServerTrayHelperImpl;
    // The interface belongs to another bundle; it is named here because the plug declared below is
    // typed by it.
    bundle.known({"kiv.gui.IUiDefine"});
    // The strings are the names that calls by name use, so they stay fixed when a C++ method is
    // renamed.
    bundle.interface<IDebugServerTrayHelper>("kiv.designer.IDebugServerTrayHelper")
        .procedure<&IDebugServerTrayHelper::setLogModuleUrl>("setLogModuleUrl");
    // onActionRun is declared on the class, as it is not part of the interface.
    bundle.component<Impl>("kiv.designer.DebugServerTrayHelper")
        .implements<IDebugServerTrayHelper>()
        .procedure<&Impl::onActionRun>("onActionRun", "$M")
        .plug(Impl::kUiDefinePlug, kit::componentType("kiv.gui.IUiDefine"));
}

void declareDesignUtilClass(kit::BundleBuilder& bundle) {
    using U = IDesignUtil;
    bundle.interface<IDesignUtil>("kiv.designer.IDesignUtil")
        .procedure<&U::scanTemplate>("scanTemplate")
        .procedure<&U::scanTemplateInner>("scanTemplateInner")
        .procedure<&U::onScanTemplateInner>("onScanTemplateInner");
    // This slot is typed by a feature, unlike the tray helper's plug, which takes a component
    // type.
    bundle.component<DesignUtilImpl>("kiv.designer.DesignUtil")
        .implements<IDesignUtil>()
        .plugSlot(DesignUtilImpl::kCallbackSlot, kit::featureType(kScanTemplateCallbackFeature),
                  true);
}

void declareMetaToolClass(kit::BundleBuilder& bundle) {
    using T = IMetaTool;
    // An outside caller reaches generate under this name, just as generate itself reaches
    // "readWorkbook" on the spreadsheet component.
    bundle.interface<IMetaTool>("kiv.designer.IMetaTool")
        .procedure<&T::generate>("generate")
        .procedure<&T::noOperation>("noOperation");
    bundle.component<MetaToolImpl>("kiv.designer.MetaTool").implements<IMetaTool>();
}

}  // namespace kiv::designer
