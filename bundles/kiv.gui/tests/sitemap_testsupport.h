#pragma once
// Helpers of the site-map tests.

#include <string>

#include "kiv/data/record.h"

namespace guitest {

// A child record of the keyword with the id.
inline kiv::data::Record& item(kiv::data::Record& parent, const char* keyword, const char* id) {
    kiv::data::Record& child = parent.push(keyword);
    child.setValueByName("id", std::string(id));
    return child;
}

}  // namespace guitest
