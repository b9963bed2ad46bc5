#pragma once
// UiWidget: the Qt widget of the plain widget component "kiv.gui.Widget" and of the widget
// container, which sets its look (background, as-button hover). Its Qt events are sent as the
// widget component's "kiv.gui.signal.widget.*" signals.

#include <QWidget>

#include "kiv.gui/widget/binder.h"
#include "kiv.gui/widget/containerlook.h"
#include "kiv.gui/widget/sizehinted.h"

namespace kiv::gui {

class UiWidget : public SizeHinted<QWidget>, public Wrapper, public IAcceptDrops {
    Q_OBJECT
    Q_INTERFACES(kiv::gui::Wrapper kiv::gui::IAcceptDrops)

public:
    explicit UiWidget(QWidget* parent);
    // Sends the destroy signal while a component still owns the widget.
    ~UiWidget() override;

    ContainerLook& look() { return look_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ContainerLook look_;
};

}  // namespace kiv::gui
