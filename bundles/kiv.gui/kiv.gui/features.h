#pragma once
// Typed feature handles the bundle holds components through.

#include "kiv/component/feature.h"

namespace kiv::common::feature {

// "kiv.common.feature.Action": a component that shares a kiv::Action ("getActionHandle") and
// sends "kiv.common.feature.signal.action.exec" when it runs.
class Action : public kiv::Feature {
public:
    static constexpr const char* kType = "kiv.common.feature.Action";

    // Bound to the component when it has the feature.
    explicit Action(const IComponent* component = nullptr) { bindTo(component); }

    // Binds the component when it has the feature (the type is looked up anew), else unbinds.
    bool bindTo(const IComponent* component) { return ____attach(kType, component); }
    // Shares the component of another handle, unchecked: the other handle checked it.
    void shareFrom(const kiv::Feature& other) { ____attach_quick(&other); }
};

// "kiv.common.feature.Module": a module; its plug "scene" is its root widget component.
class Module : public kiv::Feature {
public:
    static constexpr const char* kType = "kiv.common.feature.Module";

    explicit Module(const IComponent* component = nullptr) { ____attach(kType, component); }
};

}  // namespace kiv::common::feature

namespace kiv::gui::feature {

// "kiv.gui.feature.DesignPageContainer": a page container ("setPageLabel", "setPageToolTip").
class DesignPageContainer : public kiv::Feature {
public:
    static constexpr const char* kType = "kiv.gui.feature.DesignPageContainer";

    explicit DesignPageContainer(const IComponent* component = nullptr) {
        ____attach(kType, component);
    }
};

// "kiv.gui.feature.TabPageModule": a module shown on a tab page ("onShowPageModule",
// "onHidePageModule", "onRequestClosePageModule").
class TabPageModule : public kiv::Feature {
public:
    static constexpr const char* kType = "kiv.gui.feature.TabPageModule";

    explicit TabPageModule(const IComponent* component = nullptr) {
        ____attach(kType, component);
    }
};

}  // namespace kiv::gui::feature
