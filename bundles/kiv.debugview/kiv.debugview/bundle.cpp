// kiv.debugview: the application designer's debug views (stack, variables, output,
// breakpoints) as dock views of its workbench, and the helper that fills them from the
// debugger.

#include "kiv.debugview/debuglistview.h"
#include "kiv.debugview/debugviewhelperimpl.h"
#include "kiv/kit/dockvaluerows.h"
#include "kiv/kit/entry.h"

namespace kiv::debugview {

namespace {

constexpr const char* kViewFeature = "kiv.workbench.feature.View";
constexpr const char* kApplicationInterface = "kiv.workbench.IApplication";

// Registers one view in two steps, the interface View with its procedures and then the component
// Impl under classId. Impl must offer kApplicationSlot, which it gets from DebugListView.
template <class View, class Impl>
void declareView(kit::BundleBuilder& bundle, const char* classId) {
    auto rows = bundle.interface<View>(View::kInterfaceId);
    // The helper reaches the views through these procedure names at run time, not through the C++
    // interface: a changed "setRows" still compiles but leaves the views unfilled.
    kit::declareDockValueRows<View>(rows)
        .template procedure<&View::createView>("createView", "")
        .template procedure<&View::show>("show", "!7")
        .template procedure<&View::setRows>("setRows", "#x")
        .template procedure<&View::rows>("rows", ")x");
    // The plug names are the strings DebugListView::getPlug compares with, so a rename has to be
    // made in both places. The slot name is shared as a constant and can't drift apart.
    bundle.component<Impl>(classId)
        .template implements<View>()
        .feature(kViewFeature)
        .plug("focusUnit", kit::componentType("kiv.gui.IFocusUnit"))
        .plug("application", kit::componentType(kApplicationInterface))
        .plugSlot(Impl::kApplicationSlot, kit::componentType(kApplicationInterface), true);
}

void declareBundle(kit::BundleBuilder& bundle) {
    bundle.name("kiv.debugview");
    bundle.known({"kiv.IComponent", kViewFeature, kApplicationInterface, "kiv.gui.IFocusUnit",
                  "kiv.debug.signal.debugger.changed"});
    // A further view needs its own Impl class and an explicit instantiation in debuglistview.cpp
    // besides a line here.
    declareView<IStackView, StackViewImpl>(bundle, "kiv.debugview.StackView");
    declareView<IVariableView, VariableViewImpl>(bundle, "kiv.debugview.VariableView");
    declareView<IOutputView, OutputViewImpl>(bundle, "kiv.debugview.OutputView");
    declareView<IBreakPointView, BreakPointViewImpl>(bundle, "kiv.debugview.BreakPointView");

    using H = IDebugViewHelper;
    bundle.interface<IDebugViewHelper>(H::kInterfaceId)
        .procedure<&H::setProject>("setProject", "!ZEkiv.IComponent")
        .procedure<&H::setStackView>("setStackView", "!ZEkiv.IComponent")
        .procedure<&H::setVariableView>("setVariableView", "!ZEkiv.IComponent")
        .procedure<&H::setOutputView>("setOutputView", "!ZEkiv.IComponent")
        .procedure<&H::setBreakPointView>("setBreakPointView", "!ZEkiv.IComponent")
        .procedure<&H::reset>("reset", "");
    // The slot's name is the text DebugViewHelperImpl::debugger() passes when it connects, and the
    // signal's name is repeated there as kChangedSignal. Both pairs must stay equal.
    bundle.component<DebugViewHelperImpl>("kiv.debugview.DebugViewHelper")
        .implements<IDebugViewHelper>()
        .signalSlot<&DebugViewHelperImpl::onDebuggerChanged>(
            "onDebuggerChanged", "kiv.debug.signal.debugger.changed", "");
}

}  // namespace

}  // namespace kiv::debugview

KIV_BUNDLE(kiv::debugview::declareBundle)
