#pragma once
// SheetWidget: the Qt widget of the sheet component; it owns the sheet model, paints it with
// the scroll-bar corner and an optional frame, places the scroll bars the model asks for and
// hands it its size, mouse and wheel events. The data binding of the component goes to the
// model.

#include <QColor>
#include <QWidget>

#include "kiv.grid3/sheet/gsheet.h"
#include "kiv.gui/widget/binder.h"
#include "kiv.gui/widget/sizehinted.h"

class QScrollBar;
class QWheelEvent;

namespace kiv::grid3 {

class SheetWidget : public gui::SizeHinted<QWidget>, public gui::Wrapper, public GSheetScrollArea {
    Q_OBJECT

public:
    explicit SheetWidget(QWidget* parent);
    ~SheetWidget() override;

    GSheet& sheet() { return sheet_; }
    void setOwnerComponent(IComponent* component) { sheet_.setComponent(component); }
    bool setDBView(IComponent* view) { return sheet_.setDBView(view); }

    // Off hides the bar for good.
    void setScrollBarSwitches(bool horizontal, bool vertical);
    bool scrollBarSwitch(bool horizontal) const { return switches_[horizontal ? 0 : 1]; }
    QScrollBar* scrollBar(bool horizontal) const { return horizontal ? horiBar_ : vertBar_; }
    // Transparent: no frame.
    QColor frameColor{0, 0, 0, 0};

    // The wheel at the tick (milliseconds): zooms by 1.1 or 0.9 with wheel zoom on, else
    // scrolls by 1.5 x 2500 / the time since the last wheel event (at least 3).
    void wheel(const QWheelEvent& event, unsigned int now);

    // GSheetScrollArea
    void placeHorizontal(bool show, const QRect& geometry, int value, int pageStep,
                         int maximum) override;
    void placeVertical(bool show, const QRect& geometry, int value, int pageStep,
                       int maximum) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void place(int bar, bool show, const QRect& geometry, int value, int pageStep, int maximum);

    GSheet sheet_;
    bool guards_[2] = {false, false};
    unsigned int lastWheel_;
    QScrollBar* horiBar_;
    QScrollBar* vertBar_;
    bool switches_[2] = {true, true};
};

}  // namespace kiv::grid3
