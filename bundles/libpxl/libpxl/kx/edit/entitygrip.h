#pragma once
// The grips of one entity in a view. Grip types, drags and painting grow here.

#include <QColor>
#include <QMatrix>
#include <QPointF>
#include <string>
#include <vector>

namespace kx {

class ECS;
class ValueBrush;
class View;

// The steps of a grip drag.
enum GripDragMode : int {
    GripDragBegin = 0,
    GripDragMove = 1,
    GripDragEnd = 2,
};

// The grips an entity offers in a view; points appended after setECS are in the frame's
// coordinates and kept in the container's.
class EntityGrip {
public:
    struct Grip {
        int type;
        QPointF point;  // container coordinates
        std::wstring tooltip;
        QColor colour;
        unsigned short snapMode;
    };

    // A gradient grip of a brush-typed property; the grip list holds a count on the value.
    struct BrushGrip {
        ValueBrush* value;
        std::string property;
        std::wstring label;
        int flag;
    };

    explicit EntityGrip(View& view) : view_(view) {}
    ~EntityGrip();
    EntityGrip(const EntityGrip&) = delete;
    EntityGrip& operator=(const EntityGrip&) = delete;

    View& view() const { return view_; }
    const QMatrix& matrix() const { return matrix_; }
    // The frame's matrix maps the points appended from now on.
    void setECS(const ECS& ecs);
    void append(int type, const QPointF& point, const std::wstring& tooltip, const QColor& colour,
                unsigned short snapMode);
    int count() const { return static_cast<int>(grips_.size()); }
    // Null outside the list.
    const Grip* at(int index) const;
    // Adds a gradient grip for a brush bound to a live object; null and unbound brushes are
    // ignored.
    void append(ValueBrush* brush, const std::string& property, const std::wstring& label,
                int flag);
    int brushGripCount() const { return static_cast<int>(brushGrips_.size()); }
    // Null outside the list.
    const BrushGrip* brushGripAt(int index) const;
    // Identity matrix, no grips.
    void clear();

private:
    View& view_;
    QMatrix matrix_;
    std::vector<Grip> grips_;
    std::vector<BrushGrip> brushGrips_;
};

}  // namespace kx
