#pragma once
// What every widget class declares besides its own rows: its interface, the action feature it
// offers and the signal its action sends.

#include <string>

#include "kiv/kit/builder.h"

namespace kiv::gui {

constexpr const char* kActionFeature = "kiv.common.feature.Action";
constexpr const char* kActionExecSignal = "kiv.common.feature.signal.action.exec";
constexpr const char* kActionExecKey = "~ZCkiv.common.feature.Action";

template <class Impl, class Interface>
kit::ClassBuilder<Impl> declareWidgetComponent(kit::BundleBuilder& bundle,
                                               const std::string& classId) {
    kit::ClassBuilder<Impl> component = bundle.component<Impl>(classId);
    component.template implements<Interface>()
        .feature(kActionFeature)
        .signal(kActionExecSignal, kActionExecKey);
    return component;
}

}  // namespace kiv::gui
