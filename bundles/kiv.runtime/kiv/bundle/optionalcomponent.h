#pragma once
// Components a program or bundle can do without: their bundle is looked up only when it is
// installed, so that a missing one leaves one informational line instead of a failed lookup.

#include <string>

#include "kivcommon/api.h"

namespace kiv {

class IComponent;

// The log line of a component that could not be made: "组件 <classId> 不可用".
KIV_API std::wstring unavailableComponentText(const std::string& classId);

// A new component of the class, or null. When the class's bundle is not installed nothing is
// loaded and unavailableComponentText is logged on the channel at level 3. A module
// resource url or file, and a class already registered, are created as createComponent does.
KIV_API IComponent* createOptionalComponent(const std::string& classId, IComponent* parent,
                                            const wchar_t* channel);

}  // namespace kiv
