#pragma once
// What a model tells the views that show it and asks of them. The views above this layer
// implement it; a model reaches its views only through it.

#include <QRect>
#include <cstdint>

#include "kivcommon/api.h"

class QPainter;
class QPointF;

namespace kx {

class Data;
class DbEntity;

class KIV_API IModelView {
public:
    virtual ~IModelView() = default;

    // The model let go of its drawing.
    virtual void onModelReset() = 0;
    // A load ended; ok tells whether the model holds the loaded drawing.
    virtual void onModelLoaded(bool ok) = 0;
    // Adds the view's design section to a drawing tree being saved.
    virtual void writeDesignData(Data& tree) = 0;
    // An undo or redo step changed the drawing.
    virtual void onModelUndo() = 0;
    virtual void onModelRedo() = 0;
    // The drawing moved by the offset.
    virtual void onModelOffset(const QPointF& offset) = 0;
    // Asks whatever shows the view to repaint it.
    virtual void requestRedraw() = 0;
    // Asks for a repaint of the widget pixels of `area` only; a view that cannot tell areas
    // apart repaints whole.
    virtual void requestRedrawArea(const QRect& area);
    // Mouse input goes to the entity (null: to nobody in particular).
    virtual void grabMouseFor(DbEntity* entity) = 0;
    virtual const DbEntity* mouseGrabber() const = 0;
    // Counts the view's paints of the drawing on its own widget; 0 for a view that never says.
    virtual uint64_t paintSerial() const { return 0; }
};

// A view's paint of the drawing on its own widget: the members it draws with `painter` note
// where they stand on the widget, and those wholly outside `clip` (widget pixels; null: no
// bound) are noted without being drawn.
struct ViewPaint {
    const IModelView* view;
    uint64_t serial;
    const QPainter* painter;
    QRect clip;
};

}  // namespace kx
