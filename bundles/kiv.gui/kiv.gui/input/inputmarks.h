#pragma once
// The two input marks of the text fields: a red frame for an error and a red asterisk at the
// right end for a required field left empty.

class QWidget;

namespace kiv::gui {

inline constexpr unsigned char kRequiredMark = 1;
inline constexpr unsigned char kErrorMark = 2;

// Paints over the field after Qt did; the asterisk only while `empty`.
void paintInputMarks(QWidget& field, unsigned char marks, bool empty);

}  // namespace kiv::gui
