#pragma once
// DrawingBoxLayout: the box layout a drawing view component (scene view, drawing widget) can
// lay its child widgets out in over the drawing: a "kiv.gui.HLayout" or "kiv.gui.VLayout"
// component made with the view component as parent, kept by a weak handle. Every operation
// takes the view's Qt widget (null: none) and answers as the view's own operation does.

#include "kiv/base/result.h"
#include "kiv/component/eventslotweakhandle.h"

class QWidget;

namespace kiv {
class IComponent;
}

namespace kiv::dkmview1 {

class DrawingBoxLayout {
public:
    explicit DrawingBoxLayout(IComponent& owner) : owner_(owner) {}
    // Releases the layout component it made.
    ~DrawingBoxLayout();
    DrawingBoxLayout(const DrawingBoxLayout&) = delete;
    DrawingBoxLayout& operator=(const DrawingBoxLayout&) = delete;

    // The layout component whose Qt layout the widget has now, or null.
    IComponent* current(QWidget* ui) const;
    // Installs the layout component's Qt layout; the children enter a box ordered by x + y of
    // their positions, a taken key moving a later child behind.
    RESULT install(QWidget* ui, IComponent* layoutComponent);
    // 1 horizontal, 2 vertical; any other type removes a box layout.
    RESULT setType(QWidget* ui, int type);
    RESULT type(QWidget* ui, int& out) const;
    RESULT setSpacing(QWidget* ui, unsigned int spacing);
    RESULT spacing(QWidget* ui, unsigned int& out);
    RESULT setContentsMargins(QWidget* ui, int left, int top, int right, int bottom);
    RESULT contentsMargins(QWidget* ui, int& left, int& top, int& right, int& bottom);
    RESULT layout(QWidget* ui, IComponent*& out) const;

private:
    IComponent& owner_;
    ComponentWeakHandle layout_;
    bool made_ = false;  // whether the owner made the held layout component
};

}  // namespace kiv::dkmview1
