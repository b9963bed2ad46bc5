#pragma once
// Helpers of the configuration tests.

#include <string>

#include "kiv/data/record.h"

namespace launchertest {

// The wide text the record holds under the name (empty when it holds none).
inline std::wstring textOf(const kiv::data::Record& record, const char* name) {
    std::wstring value;
    record.getValueByName(name, value);
    return value;
}

}  // namespace launchertest
