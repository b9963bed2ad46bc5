#pragma once
// The tooltip of the current view for the `this` table.

#include <QPointF>
#include <string>

#include "kx/view/uiview.h"

namespace lua {

// Shows (a non-empty text) or hides the tooltip of the current view; false without one.
inline bool showViewTooltip(const QPointF& point, const std::wstring& text) {
    kx::View* view = kx::View::current();
    if (!view) return false;
    view->showTooltip(point, text);
    return true;
}

}  // namespace lua
