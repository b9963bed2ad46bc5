#include "kiv.gui/design/uidesignwidget.h"

namespace kiv::gui {

UiDesignWidget::UiDesignWidget(QWidget* parent) : SizeHinted<QTabWidget>(parent) {
    setTabPosition(QTabWidget::South);
    setTabShape(QTabWidget::Triangular);
}

UiDesignScrollArea* UiDesignScrollArea::holding(const QWidget* widget) {
    QWidget* viewport = widget != nullptr ? widget->parentWidget() : nullptr;
    return viewport != nullptr ? qobject_cast<UiDesignScrollArea*>(viewport->parentWidget())
                               : nullptr;
}

}  // namespace kiv::gui
