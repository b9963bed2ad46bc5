#pragma once
// The grid view: a focus widget that paints a view model's layout and hands the view model's
// core its mouse and keys. The operation order is fixed.

#include <cstdint>

#include "kiv.grid/gridcanvas.h"
#include "kiv.gui/container/ifocus.h"
#include "kiv/base/result.h"
#include "kiv/component/interfacecast.h"

namespace kiv::grid {

class IGridView : public gui::IFocusWidget {
public:
    KIV_INTERFACE(IGridView, "kiv.grid.IGridView")

    // Accepted and kept nowhere.
    virtual RESULT setScale(float scale) = 0;
    virtual RESULT scale(float& scale) = 0;
    virtual IComponent* viewModel() = 0;
    virtual IComponent* background() = 0;
    virtual IComponent* focusGroup() = 0;
    // The "ViewModel" slot.
    virtual bool setViewModel(IComponent* viewModel) = 0;
    virtual bool clearViewModel() = 0;
    virtual RESULT nextId(unsigned long long& id) = 0;
    // Paints the view model's layout now (a shown widget's), or at the paint event running;
    // 0 without widget or layout.
    virtual RESULT repaint() = 0;
    virtual RESULT relayout(unsigned long long reserved) = 0;
    virtual RESULT reservedGridViewOperation1() = 0;
    // Where a grid that changed goes: an image to paint into, or the widget to update. The
    // rectangle and clear are hints a widget painting in its paint events needs neither of.
    // In process only.
    virtual RESULT canvas(int left, int top, int right, int bottom, bool clear,
                          GridCanvas& out) = 0;
    virtual RESULT clearHover() = 0;
    // 3 while the widget's paint event renders the layout.
    virtual RESULT isPainting() = 0;
    virtual RESULT gridRepainted(IComponent* grid) = 0;
};

}  // namespace kiv::grid
