#pragma once
// Procedures the workbench calls by name on editors, views and servers.

#include <string>

#include "kiv/base/result.h"

namespace kiv {
class Feature;
class IComponent;
}  // namespace kiv

namespace kiv::workbench {

// A procedure without arguments.
RESULT callWithoutArguments(IComponent* component, const char* procedure);
RESULT callWithoutArguments(Feature& feature, const char* procedure);
// "getChanged": true only when it answered 3 with true; an editor without it is unchanged.
bool editorChanged(Feature& editor);
// "save": done only when it answered 3.
bool saveEditor(Feature& editor);
// The id an application answers, empty when it is none or does not answer 3.
std::string applicationIdOf(IComponent* application);

}  // namespace kiv::workbench
