#pragma once
// The feature types kiv.common defines, as typed feature handles.

#include "kiv/component/typedfeature.h"

namespace kiv::common::feature {

inline constexpr char kAction[] = "kiv.common.feature.Action";
inline constexpr char kTask[] = "kiv.common.feature.Task";
inline constexpr char kModule[] = "kiv.common.feature.Module";
inline constexpr char kTranslate[] = "kiv.common.feature.Translate";
inline constexpr char kInput[] = "kiv.common.feature.Input";

// An action component: "getActionHandle" gives the number of its live action handle
// (kiv::findActionHandle).
using Action = TypedFeature<kAction>;
// A long-running task the task centre keeps.
using Task = TypedFeature<kTask>;
// A module component.
using Module = TypedFeature<kModule>;
// A component that shows translated texts ("onTranslate").
using Translate = TypedFeature<kTranslate>;
// A component that takes a record of values ("setModuleValue"), such as a module a program runs.
using Input = TypedFeature<kInput>;

}  // namespace kiv::common::feature
