#include "kiv.grid3/editor/celleditorrules.h"

#include <QFocusEvent>
#include <QFont>
#include <QKeyEvent>
#include <QRegion>
#include <QValidator>
#include <QWidget>

#include "kiv.grid3/data/dbvalidator.h"
#include "kiv.grid3/data/icontroller.h"
#include "kiv.gui/input/inputmarks.h"
#include "kiv/store/bfield.h"
#include "kiv/store/tablemetametadefine.h"

namespace G3 {

bool showsArea(const QRect& rect) {
    return rect.width() > 1 && rect.height() > 1;
}

QFont scaledCellFont(const QFont& font, IController* controller) {
    QFont scaled(font);
    const float scale = controller != nullptr ? controller->unitScale() : 1.0f;
    const int size = static_cast<int>(font.pointSizeF() * scale);
    if (size > 0) scaled.setPointSize(size);
    return scaled;
}

bool placeOverCell(QWidget& editor, const QRect& cellRect, const QRect& clipRect, const QFont& font,
                   IController* controller, int maskOffset) {
    if (!showsArea(clipRect)) {
        editor.setVisible(false);
        return false;
    }
    editor.setFont(scaledCellFont(font, controller));
    editor.setGeometry(cellRect);
    const QRect visible = clipRect.intersected(cellRect);
    if (!showsArea(visible)) {
        editor.setVisible(false);
        return false;
    }
    editor.setMask(
        QRegion(visible.translated(maskOffset - cellRect.left(), maskOffset - cellRect.top())));
    editor.setVisible(true);
    return true;
}

bool hasFocusedDescendant(const QObject& root) {
    for (const QObject* child : root.children()) {
        if (child->isWidgetType() && static_cast<const QWidget*>(child)->hasFocus()) return true;
        if (hasFocusedDescendant(*child)) return true;
    }
    return false;
}

bool keepsFocusForWindow(QWidget& editor, const QFocusEvent& event) {
    return event.reason() == Qt::ActiveWindowFocusReason || hasFocusedDescendant(editor) ||
           editor.hasFocus();
}

bool keepsFocusForPopup(QWidget& editor, const QFocusEvent& event) {
    return event.reason() == Qt::PopupFocusReason || hasFocusedDescendant(editor);
}

bool endsEdit(IController* controller, const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Escape:
            if (controller != nullptr) controller->onEditorCancel(true);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (controller != nullptr) controller->onEditorEnter(true);
            return true;
        default:
            return false;
    }
}

QValidator* numericValidator(int storageType, QObject* parent) {
    return kiv::grid3::DbValidator::innerFor(storageType, parent);
}

void markForKeyboard(QWidget& widget, IController* controller, bool numeric) {
    if (controller == nullptr || !controller->supportKeyboard()) return;
    widget.setProperty("flag", kiv::gui::keyboardFlag(numeric ? 1 : 2));
}

bool displayTextOf(const kiv::BField& field, std::wstring& out) {
    out.clear();
    return field.isBound() && field.metameta().toString(field, out);
}

}  // namespace G3
