#include "kiv.gui/design/uidesignwidget.h"

#include <cstdint>

#include "kiv.gui/signals.h"
#include "kiv.gui/widget/widgetevents.h"

namespace kiv::gui {

UiDesignWidget::UiDesignWidget(QWidget* parent) : SizeHinted<QTabWidget>(parent) {
    setTabPosition(QTabWidget::South);
    setTabShape(QTabWidget::Triangular);
    connect(this, &QTabWidget::currentChanged, this, &UiDesignWidget::onCurrentChanged);
}

void UiDesignWidget::onCurrentChanged(int index) {
    if (binder() == nullptr) return;
    int32_t current = index;
    sendSignal(boundComponent(*this), kCurrentChangedSignal, current);
}

UiDesignScrollArea* UiDesignScrollArea::holding(const QWidget* widget) {
    QWidget* viewport = widget != nullptr ? widget->parentWidget() : nullptr;
    return viewport != nullptr ? qobject_cast<UiDesignScrollArea*>(viewport->parentWidget())
                               : nullptr;
}

}  // namespace kiv::gui
