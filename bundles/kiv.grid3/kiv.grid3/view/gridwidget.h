#pragma once
// GridWidget: the Qt widget of a record grid. It owns the grid controller, paints through it,
// hands it its size, places and follows the two scroll bars, scrolls on the wheel, runs the
// controller's queued actions on event 6001 and shows a wait message over a frozen picture.

#include <QPixmap>
#include <QWidget>
#include <functional>
#include <string>

#include "kiv.grid3/engine/ggrid.h"
#include "kiv.grid3/engine/iscrollarea.h"
#include "kiv.grid3/engine/linedrag.h"
#include "kiv.gui/widget/binder.h"
#include "kiv.gui/widget/sizehinted.h"

class QScrollBar;

namespace kiv {
class IComponent;
}

namespace G3 {

class GridWidget : public kiv::gui::SizeHinted<QWidget>,
                   public kiv::gui::Wrapper,
                   public IScrollArea,
                   public ICallStackRunner {
public:
    explicit GridWidget(QWidget* parent = nullptr);
    ~GridWidget() override;

    GGrid& grid() { return grid_; }
    // The component that made the widget; null once it went away.
    kiv::IComponent* ownerView() const { return ownerView_; }
    void setOwnerView(kiv::IComponent* view);

    // The wait message: the first call freezes the picture; false when nothing changed.
    bool showMessage(const std::wstring& text);
    bool hideMessage();
    bool messageShown() const { return messageShown_; }
    const std::wstring& message() const { return message_; }

    // G3::IScrollArea
    void setHoriScrollBar(bool visible, const QRect& geometry, int value, int pageStep,
                          int maximum) override;
    void setVertScrollBar(bool visible, const QRect& geometry, int value, int pageStep,
                          int maximum) override;
    // G3::ICallStackRunner
    void enter() override { ++depth_; }
    void leave() override { --depth_; }

    QScrollBar& horizontalBar() { return *horizontal_; }
    QScrollBar& verticalBar() { return *vertical_; }
    // The milliseconds clock the wheel speed is measured with (kiv::getTickCount).
    void setTickSource(std::function<unsigned int()> ticks);

    // Counts the data loads the owner made.
    int dataLoads = 0;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // The bars from the grid's scroll state (16 pixels thick, offsets in pixels).
    void placeScrollBars();
    void placeBar(QScrollBar& bar, bool& placing, bool visible, const QRect& geometry, int value,
                  int pageStep, int maximum);
    void followBar(bool horizontal, int value);
    // The pointer at the point: a drag step or the hand over a handle, else the hover.
    void pointerStep(const QPoint& pos, Qt::MouseButton button);
    void showCursor(Qt::CursorShape shape);

    GGrid grid_;
    GLineDrag drag_{grid_};
    kiv::IComponent* ownerView_ = nullptr;
    QScrollBar* horizontal_;
    QScrollBar* vertical_;
    std::function<unsigned int()> ticks_;
    unsigned int lastWheel_ = 0;
    int depth_ = 0;
    bool placingHorizontal_ = false;
    bool placingVertical_ = false;
    QPixmap frozen_;
    std::wstring message_;
    bool messageShown_ = false;
};

}  // namespace G3
