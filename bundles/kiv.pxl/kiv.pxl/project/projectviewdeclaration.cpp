// The project view's interface and class as the bundle declares them.

#include "kiv.pxl/bundle.h"
#include "kiv.pxl/ids.h"
#include "kiv.pxl/project/projectviewimpl.h"
#include "kiv/kit/builder.h"
#include "kiv/kit/dockvaluerows.h"

namespace kiv::pxl {

void declareProjectViewClass(kit::BundleBuilder& bundle) {
    using V = IProjectView;
    bundle.known({"kiv.gui.IUiDefine", "kiv.gui.IFocusUnit", "kiv.workbench.feature.View",
                  kWorkbenchApplicationInterface});
    auto view = bundle.interface<IProjectView>(kProjectViewInterface);
    kit::declareDockValueRows<V>(view)
        .procedure<&V::recordView>("recordView", ")ZEkiv.IComponent")
        .procedure<&V::projectLabel>("projectLabel", ")ZEkiv.IComponent")
        .procedure<&V::noOperation1>("noOperation1", "")
        .procedure<&V::projectViewFlag>("projectViewFlag", ")7")
        .procedure<&V::noOperation2>("noOperation2", "!l");
    // The properties' getters give the desktop "getTitle" and "getDockArea".
    const kit::TypeRef application = kit::componentType(kWorkbenchApplicationInterface);
    bundle.component<ProjectViewImpl>(kProjectViewClass)
        .implements<IProjectView>()
        .feature("kiv.workbench.feature.View")
        .procedure<&ProjectViewImpl::createView>("createView", "")
        .procedure<&ProjectViewImpl::show>("show", "!7")
        .plug("uiDefine", kit::componentType("kiv.gui.IUiDefine"))
        .plug("focusUnit", kit::componentType("kiv.gui.IFocusUnit"))
        .plug("application", application)
        .plugSlot(ProjectViewImpl::kProjectSlot, kit::componentType(kProjectInterface), true)
        .plugSlot(ProjectViewImpl::kApplicationSlot, application, true);
}

}  // namespace kiv::pxl
