#pragma once
// Whether a bound input must not take a value for its field: nothing is bound, the input's
// action is disabled, the field is not in the cursor record's table or not editable, or the
// view's data is read-only.

#include <string>

namespace G3 {
class DBObject;
}

namespace kiv::gui {
class Wrapper;
}

namespace kiv::grid3 {

bool isFieldLocked(const gui::Wrapper& input, G3::DBObject& object, const std::wstring& field);

}  // namespace kiv::grid3
