#pragma once
// UiKxScene: the Qt widget of the scene component. It holds the canvas, paints it at the unit
// scale, runs the frame timer of the animation, shows the touch hint while a part is pressed
// and sends "kiv.gui.signal.kxscene.mouseclick" when a named part is clicked.

#include <QTimer>
#include <QWidget>

#include "kiv.gui/display/uikx/canvas.h"
#include "kiv.gui/widget/binder.h"
#include "kiv.gui/widget/sizehinted.h"

namespace kiv::gui {

class UiKxScene : public SizeHinted<QWidget>, public Wrapper {
    Q_OBJECT
    Q_INTERFACES(kiv::gui::Wrapper)

public:
    explicit UiKxScene(QWidget* parent);
    ~UiKxScene() override;

    QSize minimumSizeHint() const override { return minimumSizeHintOverride(); }

    UiKx::Canvas& canvas() { return canvas_; }
    const QTimer& frameTimer() const { return frameTimer_; }
    // Starts (or restarts) the timer at the canvas's frame interval when it is above 10 ms.
    void startFrameTimer();
    // One frame tick: the scene steps its animation and the widget repaints.
    void onFrame();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    static constexpr int kFrameFloor = 10;

    QPointF scenePoint(const QPoint& position) const;
    // The pressed part lets go of its frame.
    void releasePress();

    QTimer frameTimer_;
    UiKx::Canvas canvas_;
};

}  // namespace kiv::gui
