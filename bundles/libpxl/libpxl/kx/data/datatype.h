#pragma once
// Kinds of values held by data tree properties, and the shared empty text.

#include <cstdint>
#include <string>

namespace kx {

// Type code of a data variant; 6 and 7 are unused.
enum DataType : int32_t {
    DT_NONE = 0,
    DT_INT = 1,
    DT_BOOL = 2,
    DT_REAL = 3,
    DT_STRING = 4,
    DT_CODE = 5,
    DT_DATA = 8,
    DT_DATAREF = 9,
};

// The process-wide empty narrow string answered by failed text lookups.
const std::string& nil_string();

}  // namespace kx
