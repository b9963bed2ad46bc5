// The scene widget: its interface with the scene properties and the part operations by path.

#include "kiv.gui/bundle.h"
#include "kiv.gui/display/kxsceneimpl.h"
#include "kiv.gui/signals.h"
#include "kiv.gui/widget/widgetdeclaration.h"

namespace kiv::gui {

// The rows keep the order of the interface's methods, including the reserved one, which holds its
// slot. SceneFile, ZoomScale and TouchHint concern the whole widget and are properties. Values of
// a part are pairs of procedures instead, since each call also takes the part's path as its first
// parameter.
void declareKxSceneInterfaces(kit::BundleBuilder& bundle) {
    using S = IKxScene;
    bundle.interface<IKxScene>(S::kInterfaceId, IWidget::kInterfaceId)
        .property<&S::sceneFile, &S::setSceneFile>("SceneFile", ")C", "#C", {"_url"})
        .property<&S::zoomScale, &S::setZoomScale>("ZoomScale", ")r", "!r", {"_scale"})
        .property<&S::touchHint, &S::setTouchHint>("TouchHint", ")C )7", "#C !7",
                                                   {"_imgUrl", "_showBorder"})
        .procedure<&S::loadSceneFile>("loadSceneFile", "#C")
        .procedure<&S::partType>("partType", "#B )B")
        .procedure<&S::reservedPartOperation>("reservedPartOperation", "")
        .procedure<&S::updatePart>("updatePart", "#B #x")
        .procedure<&S::partProperty>("partProperty", "#B #B )x")
        .procedure<&S::setPartProperty>("setPartProperty", "#B #B #x")
        .procedure<&S::partPosition>("partPosition", "#B )s )s")
        .procedure<&S::setPartPosition>("setPartPosition", "#B !s !s")
        .procedure<&S::partScale>("partScale", "#B )s )s")
        .procedure<&S::setPartScale>("setPartScale", "#B !s !s")
        .procedure<&S::partRotate>("partRotate", "#B )s")
        .procedure<&S::setPartRotate>("setPartRotate", "#B !s")
        .procedure<&S::setPartVisible>("setPartVisible", "#B !7")
        .procedure<&S::isPartVisible>("isPartVisible", "#B )7")
        .procedure<&S::partPen>("partPen", "#B )B )s )B")
        .procedure<&S::setPartPen>("setPartPen", "#B #B !s #B")
        .procedure<&S::partBrush>("partBrush", "#B )B )B")
        .procedure<&S::setPartBrush>("setPartBrush", "#B #B #B");
}

void declareKxSceneClass(kit::BundleBuilder& bundle) {
    auto component = declareWidgetComponent<KxSceneImpl, IKxScene>(bundle, "kiv.gui.KxScene");
    // The click and resize signals belong to the component class; the interface rows above declare
    // none.
    declareSignals(component, {kSceneClickSignal, kResizeEventSignal});
}

}  // namespace kiv::gui
