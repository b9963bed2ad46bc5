#pragma once
// Objects of a list that procedures hand over in process by reference: weak references to the
// object records, in index order.

#include <vector>

#include "kiv/data/recordref.h"
#include "kiv/kit/nativekind.h"

namespace kiv::mvc {

struct ObjectRefList : std::vector<data::RecordRef> {};

}  // namespace kiv::mvc

template <>
struct kiv::kit::StructName<kiv::mvc::ObjectRefList> {
    static constexpr const char* value = "kiv.mvc.ObjectRefList";
};
