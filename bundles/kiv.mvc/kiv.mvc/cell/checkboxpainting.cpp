#include "kiv.mvc/cell/checkboxpainting.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace kiv::mvc {

bool paintCheckBox(QPainter* painter, int state, CheckBoxBrush brush) {
    if (painter == nullptr ||
        qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        return false;
    }
    if (brush == CheckBoxBrush::Cleared) painter->setBrush(Qt::NoBrush);
    QStyleOptionButton option;
    option.rect = QRect(10, 0, 20, 20);
    option.state = QStyle::State_Enabled | (state == 1 ? QStyle::State_On : QStyle::State_Off);
    QApplication::style()->drawControl(QStyle::CE_CheckBox, &option, painter, nullptr);
    return true;
}

}  // namespace kiv::mvc
