#pragma once
// A grid's own scroll bars: a "kiv.gui.HScrollBar" and a "kiv.gui.VScrollBar" made as hidden
// children of the grid view's widget, shown and placed at every paint by the grid's plan.

#include <QRect>

namespace kiv {
class IComponent;
}

namespace kiv::grid {

struct ScrollBarPlan;

class GridScrollBars {
public:
    GridScrollBars() = default;
    ~GridScrollBars();
    GridScrollBars(const GridScrollBars&) = delete;
    GridScrollBars& operator=(const GridScrollBars&) = delete;

    // The vertical bar goes first, then the horizontal one.
    void release();
    // Makes the missing bars, children of the view's widget; false unless both exist.
    bool ensure(IComponent* gridView);
    IComponent* horizontal() const { return horizontal_; }
    IComponent* vertical() const { return vertical_; }
    bool horizontalShown() const { return horizontalShown_; }
    bool verticalShown() const { return verticalShown_; }

    // Ranges by the plan; the vertical value follows the row offset when it differs. The
    // rectangles are in view coordinates; a bar whose part inside visible is below 2 x 2 hides.
    void show(const ScrollBarPlan& plan, int rowOffset, const QRect& horizontalRect,
              const QRect& verticalRect, const QRect& visible);
    void hide();
    // A bar's value; false when the bar does not exist.
    bool value(bool vertical, int& value) const;
    bool maximum(bool vertical, int& maximum) const;
    bool setValue(bool vertical, int value);

private:
    bool place(IComponent* bar, const QRect& rect, const QRect& visible);

    IComponent* horizontal_ = nullptr;
    IComponent* vertical_ = nullptr;
    bool horizontalShown_ = false;
    bool verticalShown_ = false;
};

}  // namespace kiv::grid
