#pragma once
// The two input marks of the text fields: a red frame for an error and a red asterisk at the
// right end for a required field left empty; and the keyboard mark for an on-screen keyboard.

#include <QVariant>

#include "kivcommon/api.h"

class QWidget;

namespace kiv::gui {

inline constexpr unsigned char kRequiredMark = 1;
inline constexpr unsigned char kErrorMark = 2;

// The value of the dynamic property "flag" for a keyboard kind: "number" for 1, "all" for 2,
// invalid (no property) for any other kind.
KIV_API QVariant keyboardFlag(int kind);

// Paints over the field after Qt did; the asterisk only while `empty`.
KIV_API void paintInputMarks(QWidget& field, unsigned char marks, bool empty);

}  // namespace kiv::gui
