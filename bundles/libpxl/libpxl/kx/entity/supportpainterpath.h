#pragma once
// Entities that can hand their outline to connectors and snapping.

class QPainterPath;

namespace kx {

// An entity whose shape is a painter path in its container's coordinates.
class ISupportPainterPath {
public:
    virtual ~ISupportPainterPath() = default;
    // Copies the shape into path; false when there is none.
    virtual bool onGetPainterPath(QPainterPath& path) = 0;
};

}  // namespace kx
