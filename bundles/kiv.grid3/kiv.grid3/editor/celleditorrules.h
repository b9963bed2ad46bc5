#pragma once
// What the widget cell editors share: placement over the cell, the focus-out rules, the keys
// that end an edit, the numeric validators, the on-screen keyboard mark and display texts.

#include <QRect>
#include <string>

class QFocusEvent;
class QFont;
class QKeyEvent;
class QObject;
class QValidator;
class QWidget;

namespace kiv {
class BField;
}

namespace G3 {

class IController;

// Wider and higher than one pixel.
bool showsArea(const QRect& rect);

// The cell font with its point size times the unit scale, truncated.
QFont scaledCellFont(const QFont& font, IController* controller);

// Font, geometry and the mask of the visible part (moved by `maskOffset` into the widget);
// hides the widget and answers false when nothing of the cell shows.
bool placeOverCell(QWidget& editor, const QRect& cellRect, const QRect& clipRect, const QFont& font,
                   IController* controller, int maskOffset = 0);

// Some descendant widget, searched depth first, has the focus.
bool hasFocusedDescendant(const QObject& root);

// Rule A: ignored for another active window, a focused descendant or the editor's own focus.
bool keepsFocusForWindow(QWidget& editor, const QFocusEvent& event);
// Rule B: ignored for a pop-up or a focused descendant.
bool keepsFocusForPopup(QWidget& editor, const QFocusEvent& event);

// Escape cancels, Return and Enter end the edit; false for other keys.
bool endsEdit(IController* controller, const QKeyEvent& event);

// A numeric validator for a storage type (0-7 integers, 9 and 10 reals), else null.
QValidator* numericValidator(int storageType, QObject* parent);
// The property "flag" ("number" or "all") when the controller supports a keyboard.
void markForKeyboard(QWidget& widget, IController* controller, bool numeric);

// The field type's display text; false when none can be made.
bool displayTextOf(const kiv::BField& field, std::wstring& out);

}  // namespace G3
