#pragma once
// UiDockWidget: the QDockWidget of the dock components. While bound it sends its visibility
// changes ("kiv.gui.signal.dockwidget.visibilityChanged", the component's action checked as
// the dock is visible) and its close requests ("kiv.gui.signal.widget.destoryEvent") as the
// component's signals.

#include <QDockWidget>

#include "kiv.gui/widget/binder.h"
#include "kiv.gui/widget/sizehinted.h"

namespace kiv::gui {

class UiDockWidget : public SizeHinted<QDockWidget>, public Wrapper {
    Q_OBJECT
    Q_INTERFACES(kiv::gui::Wrapper)

public:
    explicit UiDockWidget(QWidget* parent) : SizeHinted<QDockWidget>(parent) {}

    // Called once by the binder when the widget is attached.
    void connectOwnSignals();

public Q_SLOTS:
    void onVisibilityChanged(bool visible);

protected:
    // Tells the component, then closes (hides) the dock.
    void closeEvent(QCloseEvent* event) override;
};

}  // namespace kiv::gui
