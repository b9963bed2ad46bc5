#pragma once
// A rectangular item that a layout places inside the grid view: requested position and size,
// a minimum (negative: a fixed size of that magnitude, centred), and the placed rectangle.

#include <string>

#include "kiv.grid/engine/pixellimits.h"

namespace kiv {
class IComponent;
}

namespace kiv::grid {

class Grid;
struct DrawContext;

// Inclusive bounds.
struct ItemRect {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

class LayoutItem {
public:
    explicit LayoutItem(std::string id = std::string()) : id_(std::move(id)) {}
    virtual ~LayoutItem() = default;
    LayoutItem(const LayoutItem&) = delete;
    LayoutItem& operator=(const LayoutItem&) = delete;

    // Takes its rectangle inside rect (centred when its size is fixed).
    virtual void place(const ItemRect& rect);
    virtual void relayout() {}
    virtual Grid* asGrid() { return nullptr; }

    const std::string& id() const { return id_; }
    int x() const { return x_; }
    int y() const { return y_; }
    void setPosition(int x, int y);
    int width() const { return width_; }
    int height() const { return height_; }
    // Each side separately: the fixed size when the minimum is negative, else at least the
    // minimum.
    void setSize(int width, int height);
    int minimumWidth() const { return minWidth_; }
    int minimumHeight() const { return minHeight_; }
    void setSizeHints(int width, int height, int minimumWidth, int minimumHeight, int alignment);
    int alignmentHint() const { return alignment_; }
    bool isFixedWidth() const { return minWidth_ < 0; }
    bool isFixedHeight() const { return minHeight_ < 0; }
    const ItemRect& rect() const { return rect_; }
    IComponent* parentLayout() const { return parent_; }
    void setParentLayout(IComponent* parent) { parent_ = parent; }

protected:
    ItemRect rect_;

private:
    int x_ = 0;
    int y_ = 0;
    int width_ = 0;
    int height_ = 0;
    int minWidth_ = 0;
    int minHeight_ = 0;
    std::string id_;
    IComponent* parent_ = nullptr;
    int alignment_ = 0;
};

}  // namespace kiv::grid
