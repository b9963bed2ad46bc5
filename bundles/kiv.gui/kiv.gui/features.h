#pragma once
// Typed feature handles the bundle holds components through. Those of the common bundle
// (kiv::common::feature::Action, Module, ...) come from its header.

#include "kiv.common/features.h"
#include "kiv/component/typedfeature.h"

namespace kiv::gui::feature {

inline constexpr char kDesignPageContainer[] = "kiv.gui.feature.DesignPageContainer";
inline constexpr char kTabPageModule[] = "kiv.gui.feature.TabPageModule";
inline constexpr char kDesignHelper[] = "kiv.gui.feature.DesignHelper";
inline constexpr char kDesignContainer[] = "kiv.gui.feature.DesignContainer";
inline constexpr char kPreview[] = "kiv.gui.feature.Preview";

// A page container ("setPageLabel", "setPageToolTip").
using DesignPageContainer = TypedFeature<kDesignPageContainer>;
// A module shown on a tab page ("onShowPageModule", "onHidePageModule",
// "onRequestClosePageModule").
using TabPageModule = TypedFeature<kTabPageModule>;
// A class the designer can make: it creates the widget to design ("createForUiDesign").
using DesignHelper = TypedFeature<kDesignHelper>;
// A container that shows the page holding a named child ("requestDisplayChild").
using DesignContainer = TypedFeature<kDesignContainer>;
// A previewer of documents ("openDocument"; it reports "kiv.gui.feature.signal.preview.loaded").
using Preview = TypedFeature<kPreview>;

}  // namespace kiv::gui::feature
