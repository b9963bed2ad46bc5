#pragma once
// What every widget class declares besides its own rows: its interface, the action feature and
// the design-helper feature it offers, and the signal its action sends.

#include <string>

#include "kiv.gui/features.h"
#include "kiv.gui/signals.h"
#include "kiv/kit/builder.h"

namespace kiv::gui {

constexpr const char* kActionFeature = "kiv.common.feature.Action";

class IWidget;

// The properties and procedures of kiv.gui.IWidget, for this bundle's interface and for the
// bundles whose widget classes serve it in their own tables.
void declareWidgetRows(kit::InterfaceBuilder<IWidget> widget);

template <class Impl, class Interface>
kit::ClassBuilder<Impl> declareWidgetComponent(kit::BundleBuilder& bundle,
                                               const std::string& classId) {
    kit::ClassBuilder<Impl> component = bundle.component<Impl>(classId);
    component.template implements<Interface>()
        .feature(kActionFeature)
        .feature(feature::DesignHelper::kType)
        .signal(kActionExecSignal.id, kActionExecSignal.key);
    return component;
}

// The Qt events a class built on UiWidget sends.
template <class Builder>
void declareWidgetEvents(Builder& component) {
    for (const SignalDef& signal : kWidgetEventSignals) component.signal(signal.id, signal.key);
}

}  // namespace kiv::gui
