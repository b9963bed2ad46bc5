#pragma once
// ContentMenuExtend: what a window offers the bars it holds for their context menu (the main
// window shows the toggles of its docks there).

class QPoint;

namespace kiv::gui {

class ContentMenuExtend {
public:
    virtual ~ContentMenuExtend() = default;
    // Shows the context menu at the global position `global`.
    virtual void showContentMenu(const QPoint& global) = 0;
};

}  // namespace kiv::gui
