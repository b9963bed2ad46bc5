#pragma once
// Whether a bound input must not take a value for its field: nothing is bound, the input's
// action is disabled, the field is not in the cursor record's table or not editable, or the
// view's data is read-only. An input of a field whose view shows no object (no cursor, or a
// group node) is disabled besides, so that it shows there is nothing to type into.

#include <string>

class QWidget;

namespace G3 {
class DBObject;
}

namespace kiv::gui {
class Wrapper;
}

namespace kiv::grid3 {

bool isFieldLocked(const gui::Wrapper& input, G3::DBObject& object, const std::wstring& field);

// Disables the input while its view shows no object; once it shows one again, the input is
// enabled as its component or its action last set it. An input without a field is left alone.
class NoObjectLock {
public:
    void update(QWidget& widget, G3::DBObject& object, const std::wstring& field);
    // The component's own enabled state: while the input is disabled for want of an object it
    // waits for the release.
    void setEnabled(QWidget& widget, bool enabled);
    // Whether the input is disabled for want of an object.
    bool holds() const { return held_; }
    // The enabled state last set on the component or by its action, which the release gives
    // back: an action's change reaches the input through the component.
    bool wanted() const { return wanted_; }

private:
    bool held_ = false;
    bool wanted_ = true;
};

}  // namespace kiv::grid3
