#pragma once
// Typed feature handles the bundle holds components through. Those of the common bundle
// (kiv::common::feature::Action, Module, ...) come from its header.

#include "kiv.common/features.h"
#include "kiv/component/typedfeature.h"

namespace kiv::gui::feature {

inline constexpr char kDesignPageContainer[] = "kiv.gui.feature.DesignPageContainer";
inline constexpr char kTabPageModule[] = "kiv.gui.feature.TabPageModule";
inline constexpr char kDesignHelper[] = "kiv.gui.feature.DesignHelper";

// A page container ("setPageLabel", "setPageToolTip").
using DesignPageContainer = TypedFeature<kDesignPageContainer>;
// A module shown on a tab page ("onShowPageModule", "onHidePageModule",
// "onRequestClosePageModule").
using TabPageModule = TypedFeature<kTabPageModule>;
// A class the designer can drop: it draws its own drag picture ("createDragImageForDesign").
using DesignHelper = TypedFeature<kDesignHelper>;

}  // namespace kiv::gui::feature
