#pragma once
// KivGridView: the Qt widget of the grid view. Each paint event paints the view model's layout
// where it is exposed, the rows outside left out, with the hover and selection over it; what
// changes asks for an update of its own rectangles. It keeps two scroll bars for layouts larger
// than itself and turns mouse, wheel and keys into operations of the view-model core. Unbound
// (no owner, or no core yet) it does nothing.

#include <QScrollBar>
#include <QWidget>

#include "kiv.grid/engine/viewmodelcore.h"
#include "kiv.grid/gridcanvas.h"
#include "kiv.gui/widget/binder.h"
#include "kiv.gui/widget/sizehinted.h"

namespace kiv::grid {

class IGridView;

class KivGridView : public gui::SizeHinted<QWidget>, public gui::Wrapper {
    Q_OBJECT
    Q_INTERFACES(kiv::gui::Wrapper)

public:
    static constexpr int kBarSize = 16;
    // The largest minimum size the layout gets; a larger layout scrolls.
    static constexpr int kMaxLayoutSide = 2000;
    static constexpr int kMinDragWidth = 21;
    static constexpr int kMaxDragWidth = 1999;

    explicit KivGridView(QWidget* parent);
    ~KivGridView() override;

    // The grid view it belongs to; null makes it ignore every event from then on.
    void setOwner(IGridView* owner);
    IGridView* gridViewOwner() const { return owner_; }
    // The owner's view model changed: the core is looked up again.
    void forgetCore() { core_ = nullptr; }

    RESULT relayout();
    // The whole layout painted now (an update while a paint event runs).
    void repaintLayout();
    void canvas(GridCanvas& out);
    void clearHover();
    void gridRepainted(IComponent* grid);
    bool isPainting() const { return inPaint_; }
    Viewport viewport() const { return {scrollX_, scrollY_, viewWidth_, viewHeight_}; }
    QScrollBar& horizontalBar() { return *horizontal_; }
    QScrollBar& verticalBar() { return *vertical_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent*) override {}
    void focusOutEvent(QFocusEvent*) override {}
    void enterEvent(QEvent*) override {}
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private Q_SLOTS:
    void onHoriScroll(int value) { scrolledTo(value, scrollY_); }
    void onVertScroll(int value) { scrolledTo(scrollX_, value); }

private:
    // The core of the owner's view model, looked up on first need; null while unbound.
    ViewModelCore* core();
    bool layoutPresent();
    // The layout's minimum, capped, and the layout and bars for (w, h); false when nothing
    // was laid out again.
    bool fitTo(int width, int height);
    bool updateScrollBars();
    void scrolledTo(int x, int y);
    // The layout under the region with the grids' rows inside it, then the hover and selection.
    void paintLayout(QPainter& painter, const QRegion& region);
    void updateHover(QMouseEvent* event);
    // The event position relative to the cell, shifted for an editor or render smaller than it.
    MouseInfo cellPosition(const QPoint& at, const ItemRect& cell, Qt::MouseButton button) const;
    // Hands a release (or double click) on the cell to the cell's render, filled for its row;
    // false when the cell has no render. The render's answer goes to `answer`.
    bool renderMouse(bool doubleClick, const CellRef& cell, const QPoint& at,
                     Qt::MouseButton button, RESULT& answer);
    void endRenderOf(const CellRef& cell);
    void endDrag();
    void repaintGrid(Grid* grid);

    IGridView* owner_ = nullptr;
    ViewModelCore* core_ = nullptr;
    int scrollX_ = 0;
    int scrollY_ = 0;
    int viewWidth_ = 0;
    int viewHeight_ = 0;
    // The size the layout was last laid out for; empty before the first.
    QSize laidOut_;
    bool inPaint_ = false;
    bool shiftHeld_ = false;
    unsigned int lastWheel_ = 0;
    int dragX_ = 0;
    Grid* dragItem_ = nullptr;
    int dragColumn_ = -1;
    int dragStartWidth_ = 0;
    bool dragMoved_ = false;
    QScrollBar* horizontal_;
    QScrollBar* vertical_;
};

}  // namespace kiv::grid
