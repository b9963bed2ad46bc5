#pragma once
// The value type keywords of value type records and the data types they stand for.

#include <string_view>

#include "kiv/data/variant.h"

namespace kiv {

// The data type of a "valuetype" or "databasetype" keyword (matched exactly); false when the
// keyword is unknown.
bool valueTypeKeyword(std::string_view keyword, type::DATA_TYPE& out);

}  // namespace kiv
