#pragma once
// The small interfaces of a grid's Qt widget: the scroll bars the grid controller places and
// ranges, the bracket around every event handler, and the pop-up menu of the component.

class QRect;

namespace G3 {

class IScrollArea {
public:
    virtual ~IScrollArea() = default;
    // Hides the bar when not visible; else places and ranges it (0..maximum) and shows it.
    virtual void setHoriScrollBar(bool visible, const QRect& geometry, int value, int pageStep,
                                  int maximum) = 0;
    virtual void setVertScrollBar(bool visible, const QRect& geometry, int value, int pageStep,
                                  int maximum) = 0;
};

class ICallStackRunner {
public:
    virtual ~ICallStackRunner() = default;
    virtual void enter() = 0;
    virtual void leave() = 0;
};

class IGridWidget {
public:
    virtual ~IGridWidget() = default;
    // Pops the plugged pop-up menu block up at the global position; false when none is plugged.
    virtual bool popupMenu(int x, int y) = 0;
    // A line or column was resized by dragging: the grid lays itself out again.
    virtual void sizesDragged() = 0;
};

}  // namespace G3
