// The declaration of the bundle kiv.dkmview1: its seven classes in the order of the factory
// table (those not built yet pending), their interfaces and the signal of the drawing views.

#include "kiv.dkmcommon/dkmcommonids.h"
#include "kiv.dkmview1/ids.h"
#include "kiv.dkmview1/ipxldatasource.h"
#include "kiv.dkmview1/ipxlscene.h"
#include "kiv.dkmview1/pxldatasourceimpl.h"
#include "kiv.dkmview1/pxlsceneimpl.h"
#include "kiv.gui/signals.h"
#include "kiv.gui/widget/widgetdeclaration.h"
#include "kiv/kit/entry.h"

namespace kiv::dkmview1 {

namespace {

using kit::BundleBuilder;

// A class not built yet: its id and the interface it will have.
struct PendingClass {
    const char* id;
    const char* interface;
};

void declarePending(BundleBuilder& bundle, const PendingClass& row) {
    bundle.interface(row.interface, gui::IWidget::kInterfaceId);
    bundle.pendingComponent(row.id).interface(row.interface);
}

void declareDataSource(BundleBuilder& bundle) {
    using D = IPxlDataSource;
    bundle.interface<IPxlDataSource>(kDataSourceInterface)
        .procedure<&D::setModelServer>("setModelServer", "@ZEkiv.IComponent")
        .procedure<&D::setModelClient>("setModelClient", "@ZEkiv.IComponent")
        .procedure<&D::updateFromFrame>("updateFromFrame", "@ZEkiv.dkmcommon.IFrame")
        .procedure<&D::setDataDefine>("setDataDefine", "@ZEkiv.dkmcommon.IDataDefine")
        .procedure<&D::onQueryResult>("onQueryResult", "!0 #x");
}

void declareScene(BundleBuilder& bundle) {
    using S = IPXLScene;
    bundle.interface<IPXLScene>(kSceneInterface, gui::IWidget::kInterfaceId)
        .property<&S::layoutType, &S::setLayoutType>("LayoutType", ")l", "!l", {"_type"})
        .property<&S::spacing, &S::setSpacing>("Spacing", ")m", "!m", {"_spacing"})
        .property<&S::contentsMargins, &S::setContentsMargins>(
            "ContentsMargins", ")l )l )l )l", "!l !l !l !l", {"_left", "_top", "_right", "_bottom"})
        .property<&S::pxlUrl, &S::setPxlUrl>("PxlUrl", ")C", "#C", {"_url"})
        .property<&S::antialias, &S::setAntialias>("Antialias", ")7", "!7", {"_antialias"})
        .property<&S::layoutDirection, &S::setLayoutDirection>("LayoutDirection", ")l", "!l",
                                                               {"_direction"})
        .procedure<&S::layout>("layout", ")ZEkiv.gui.ILayout");
}

void declareBundle(BundleBuilder& bundle) {
    bundle.name(kBundleName);
    bundle.known({"kiv.IComponent", "kiv.common.feature.Action", "kiv.gui.feature.Widget",
                  "kiv.gui.feature.DesignHelper",
                  "kiv.gui.IFont", "kiv.gui.ILayout", "kiv.gui.IImage", "kiv.dkmcommon.IFrame",
                  "kiv.dkmcommon.IDataDefine", dkmcommon::kFrameDataChangedSignal,
                  gui::kActionExecSignal.id, gui::kDestroyEventSignal.id});
    gui::declareWidgetRows(bundle.foreignInterface<gui::IWidget>(gui::IWidget::kInterfaceId));
    declareDataSource(bundle);
    declareScene(bundle);
    bundle.signal(kPxlMessageSignal, kPxlMessageKey);

    declarePending(bundle, {"kiv.dkmview1.DkmGaugePanel", "kiv.dkmview1.IDkmGaugePanel"});  // 0
    declarePending(bundle, {"kiv.dkmview1.DkmVLinearMeter", "kiv.dkmview1.IDkmVLinearMeter"});
    declarePending(bundle, {"kiv.dkmview1.PxlScrollArea", "kiv.dkmview1.IPxlScrollArea"});  // 2
    // 3; "onFrameDataChanged" is updateFromFrame as the slot a module connects the kernel's frame
    // signal to (a procedure and a slot cannot share a name).
    bundle.component<PxlDataSourceImpl>(kDataSourceClass)
        .implements<IPxlDataSource>()
        .signalSlot<&PxlDataSourceImpl::updateFromFrame>("onFrameDataChanged",
                                                         dkmcommon::kFrameDataChangedSignal,
                                                         dkmcommon::kFrameDataChangedKey);
    declarePending(bundle, {"kiv.dkmview1.PXLWidget", "kiv.dkmview1.IPXLWidget"});          // 4
    declarePending(bundle, {"kiv.dkmview1.DkmGaugeWatch", "kiv.dkmview1.IDkmGaugeWatch"});  // 5
    gui::declareWidgetComponent<PXLSceneImpl, IPXLScene>(bundle, kSceneClass)               // 6
        .signal(gui::kDestroyEventSignal.id, gui::kDestroyEventSignal.key)
        .signal(kPxlMessageSignal, kPxlMessageKey);
}

}  // namespace

}  // namespace kiv::dkmview1

KIV_BUNDLE(kiv::dkmview1::declareBundle)
