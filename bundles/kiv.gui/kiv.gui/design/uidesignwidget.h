#pragma once
// The design widget's Qt widgets: UiDesignWidget, a tab widget with triangular tabs at the
// bottom, and UiDesignScrollArea, the scroll area that holds the UI view page.

#include <QScrollArea>
#include <QTabWidget>

#include "kiv.gui/widget/binder.h"
#include "kiv.gui/widget/sizehinted.h"

namespace kiv::gui {

class UiDesignWidget : public SizeHinted<QTabWidget>, public Wrapper {
    Q_OBJECT

public:
    explicit UiDesignWidget(QWidget* parent);

public Q_SLOTS:
    // Sends "kiv.gui.signal.container.currentChanged" through the bound component.
    void onCurrentChanged(int index);
};

class UiDesignScrollArea : public QScrollArea {
    Q_OBJECT

public:
    explicit UiDesignScrollArea(QWidget* parent) : QScrollArea(parent) {}

    // The scroll area whose viewport holds the widget, or null.
    static UiDesignScrollArea* holding(const QWidget* widget);
};

}  // namespace kiv::gui
