#pragma once
// The date a cell value holds: an int32 Julian day number or a kiv::Date.

#include <QDate>

#include "kiv/data/variant.h"

namespace kiv::mvc {

// False (out untouched) for any other kind and for a day that is no valid date.
bool readDateValue(const data::Variant& value, QDate& out);

}  // namespace kiv::mvc
