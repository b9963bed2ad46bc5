#pragma once
// How the bundle's classes match names by which components are plugged: listing a slot's plugs
// is blind to ASCII case, installing and removing names a slot exactly, and a removal without a
// slot name means every slot the component fits.

#include <string>
#include <vector>

#include "kiv/base/textutils.h"
#include "kiv/component/icomponent.h"

namespace kiv::mvc {

inline bool listsSlot(const std::string& asked, const char* slot) {
    return equalsIgnoringCase(asked, slot);
}

inline bool namesSlot(const std::string& asked, const char* slot) {
    return asked == slot;
}

// A removal naming the slot, or naming none.
inline bool removalReaches(const std::string& asked, const char* slot) {
    return asked.empty() || asked == slot;
}

// Whether a nameless removal of the component reaches a slot of interface id `id`.
inline bool fitsSlot(IComponent* component, const char* id) {
    return component == nullptr || component->as(id) != nullptr;
}

inline void appendPlug(std::vector<IComponent*>& out, IComponent* plugged) {
    out.push_back(plugged);
}

}  // namespace kiv::mvc
