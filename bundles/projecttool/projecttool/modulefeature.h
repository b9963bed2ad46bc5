#pragma once
// The module feature every UI module carries: plug "scene", procedures "activeModule" and
// "runModule".

#include "kiv/component/typedfeature.h"

namespace kiv::projecttool {

inline constexpr char kModuleFeatureId[] = "kiv.common.feature.Module";
using ModuleFeature = TypedFeature<kModuleFeatureId>;

}  // namespace kiv::projecttool
