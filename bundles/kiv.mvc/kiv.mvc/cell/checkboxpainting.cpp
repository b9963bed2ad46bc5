/*
 * Turns a cell value into a check state and paints such a state with the application's widget
 * style; the result of checkStateOf is what paintCheckBox takes.
 */
#include "kiv.mvc/cell/checkboxpainting.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

#include "kiv/data/variant.h"

namespace kiv::mvc {

bool checkStateOf(const data::Variant& value, int& state) {
    if (value.type() == type::TYPE_UNKNOW) {
        state = -1;
        return true;
    }
    long long number = 0;
    if (!value.get(number)) return false;
    state = number != 0 ? 1 : 0;
    return true;
}

bool paintCheckBox(QPainter* painter, int state, CheckBoxBrush brush) {
    // The cast also fails for a plain QCoreApplication or QGuiApplication, which have no widget
    // style to draw with.
    if (painter == nullptr ||
        qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        return false;
    }
    if (brush == CheckBoxBrush::Cleared) painter->setBrush(Qt::NoBrush);
    QStyleOptionButton option;
    option.rect = QRect(10, 0, 20, 20);
    // State -1, no value, therefore looks the same as 0.
    option.state = QStyle::State_Enabled | (state == 1 ? QStyle::State_On : QStyle::State_Off);
    QApplication::style()->drawControl(QStyle::CE_CheckBox, &option, painter, nullptr);
    return true;
}

}  // namespace kiv::mvc
