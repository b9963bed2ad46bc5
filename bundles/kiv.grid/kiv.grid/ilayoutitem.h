#pragma once
// An item a layout sizes, places and paints: a grid or a layout. Sizes with a negative minimum
// are fixed at its magnitude. The operation order is fixed.

#include "kiv.grid/ieditorrenderhelper.h"

namespace kiv::grid {

struct DrawContext;

class ILayoutItem : public IEditorRenderHelper {
public:
    KIV_INTERFACE(ILayoutItem, "kiv.grid.ILayoutItem")

    virtual RESULT setSize(int width, int height) = 0;
    virtual RESULT size(int& width, int& height) = 0;
    virtual RESULT minimumSize(int& width, int& height) = 0;
    virtual RESULT setPosition(int x, int y) = 0;
    virtual RESULT position(int& x, int& y) = 0;
    virtual RESULT setAlignment(int alignment) = 0;
    virtual RESULT alignment(int& alignment) = 0;
    virtual RESULT setMargins(int left, int top, int right, int bottom) = 0;
    virtual RESULT margins(int& left, int& top, int& right, int& bottom) = 0;
    virtual RESULT setSizeHints(int width, int height, int minimumWidth, int minimumHeight,
                                int alignmentHint) = 0;
    virtual RESULT isFixedWidth() = 0;
    virtual RESULT isFixedHeight() = 0;
    // In process only: no procedure.
    virtual RESULT paint(DrawContext& context) = 0;
    virtual RESULT reservedLayoutItemOperation1() = 0;
    // Places the item into the inclusive rectangle.
    virtual RESULT layout(int left, int top, int right, int bottom) = 0;
    virtual RESULT reservedLayoutItemOperation2() = 0;
};

}  // namespace kiv::grid
