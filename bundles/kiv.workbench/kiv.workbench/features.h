#pragma once
// The feature types the workbench reaches editors, views and network servers through.

#include "kiv/component/typedfeature.h"

namespace kiv::workbench::feature {

inline constexpr char kEditor[] = "kiv.workbench.feature.Editor";
inline constexpr char kView[] = "kiv.workbench.feature.View";

// An editor: "setDocumentUrl", "createEditor", "save", optionally "getChanged" and
// "getDocumentUrl"; plugs "focusUnit" and "application", plug slot "Application".
using Editor = TypedFeature<kEditor>;
// A view: plug "application", plug slot "Application", what the desktop places it by.
using View = TypedFeature<kView>;

}  // namespace kiv::workbench::feature

namespace kiv::common::feature {

inline constexpr char kNetServer[] = "kiv.common.feature.NetServer";

// A network server the workbench starts ("start") and stops ("stop").
using NetServer = TypedFeature<kNetServer>;

}  // namespace kiv::common::feature
