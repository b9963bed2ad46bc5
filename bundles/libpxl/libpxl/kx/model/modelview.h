#pragma once
// What a model tells the views that show it and asks of them. The views above this layer
// implement it; a model reaches its views only through it.

#include "kivcommon/api.h"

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
    // Mouse input goes to the entity (null: to nobody in particular).
    virtual void grabMouseFor(DbEntity* entity) = 0;
    virtual const DbEntity* mouseGrabber() const = 0;
};

}  // namespace kx
