/*
 * Declares parts that draw one figure each in local coordinates and can also hold children. The
 * defaults below are what a record without the key gets, since loaders write only the keys they
 * find. None of these classes overrides contains() or boundingRect(), so a hit test can return
 * their descendants but not the shapes themselves, and highlighting draws no frame around them.
 */
#pragma once
// The drawn shapes of a scene: lines, polylines, circles, ellipses, arcs, boxes and texts.
// Each paints with the painter's current pen, brush and font.

#include <QPolygonF>
#include <QRectF>
#include <QString>

#include "kiv.gui/display/uikx/part.h"

namespace kiv::gui::UiKx {

class Line : public Part {
public:
    using Part::Part;
    // The kind names here match the keywords in kindRegistry().
    const char* kind() const override { return "line"; }
    Part* clone() const override;
    void paintSelf(const PaintContext& context, QPainter& painter) override;
    bool loadSelf(const data::Record& record, Scene& scene) override;

private:
    // Both ends start at the local origin, so a line with neither key has no length.
    QPointF start_;
    QPointF end_;
};

// Open or closed run of points; the members below are protected so that a derived kind can reuse
// the geometry with its own drawing.
class Polyline : public Part {
public:
    using Part::Part;
    const char* kind() const override { return "polyline"; }
    Part* clone() const override;
    void paintSelf(const PaintContext& context, QPainter& painter) override;
    // Uses the enclosed area whether or not the polyline is closed, and does nothing below three
    // points.
    void clip(const PaintContext& context, QPainter& painter) override;
    // Fails without points.
    bool loadSelf(const data::Record& record, Scene& scene) override;

protected:
    void copyShapeTo(Polyline& copy) const;
    void drawShape(QPainter& painter) const;

    // Not empty after a successful load, but empty in a part that was only constructed, which
    // drawShape allows for.
    QPolygonF points_;
    // Also decides about filling: an open polyline is only stroked.
    bool closed_ = false;
};

class CircleCR : public Part {
public:
    using Part::Part;
    const char* kind() const override { return "circle_cr"; }
    Part* clone() const override;
    void paintSelf(const PaintContext& context, QPainter& painter) override;
    void clip(const PaintContext& context, QPainter& painter) override;
    bool loadSelf(const data::Record& record, Scene& scene) override;

private:
    QPointF center_;
    // In local units, so different scale_x and scale_y turn the circle into an ellipse.
    float radius_ = 1;
};

class EllipseCR : public Part {
public:
    using Part::Part;
    const char* kind() const override { return "ellipse_cr"; }
    Part* clone() const override;
    void paintSelf(const PaintContext& context, QPainter& painter) override;
    void clip(const PaintContext& context, QPainter& painter) override;
    bool loadSelf(const data::Record& record, Scene& scene) override;

private:
    QPointF center_;
    // Half the width and half the height, so the default is 4 wide and 2 high.
    float radiusX_ = 2;
    float radiusY_ = 1;
};

// Has no clip of its own, so the Clip flag leaves its children unrestricted, as it does for a
// line.
class Arc : public Part {
public:
    using Part::Part;
    const char* kind() const override { return "arc"; }
    Part* clone() const override;
    void paintSelf(const PaintContext& context, QPainter& painter) override;
    bool loadSelf(const data::Record& record, Scene& scene) override;
    const QRectF& rect() const { return rect_; }

private:
    // Bounds of the full ellipse the arc is cut from, not of the visible piece.
    QRectF rect_;
    // In degrees; 0 is at three o'clock, and the default span closes the whole ellipse.
    float startAngle_ = 0;
    float span_ = 360;
};

// A width or height of exactly 0 spans the visible scene.
class Box : public Part {
public:
    using Part::Part;
    const char* kind() const override { return "box"; }
    Part* clone() const override;
    void paintSelf(const PaintContext& context, QPainter& painter) override;
    void clip(const PaintContext& context, QPainter& painter) override;
    bool loadSelf(const data::Record& record, Scene& scene) override;
    // The stored rectangle, where a size of 0 has not yet been replaced by the scene's.
    const QRectF& rect() const { return rect_; }

private:
    // Can have a negative width or height when only "left" or "top" was given; such a size does
    // not span the scene.
    QRectF rect_{0, 0, 0, 0};
    bool fill_ = false;
};

// A text whose baseline starts at the local origin.
class Text : public Part {
public:
    using Part::Part;
    const char* kind() const override { return "text"; }
    // Reads "label" alone and leaves transform and flags as they are.
    bool update(const data::Record& record) override;
    // Reached through setProperty for names that are not common ones; "label" is the only one
    // known.
    bool setValue(const std::string& name, const data::Record& in) override;
    bool value(const std::string& name, data::Record& out) const override;
    Part* clone() const override;
    void paintSelf(const PaintContext& context, QPainter& painter) override;
    void clip(const PaintContext& context, QPainter& painter) override;
    bool loadSelf(const data::Record& record, Scene& scene) override;

private:
    // Shared by loading, update and setValue, which differ only in the key.
    bool readLabel(const data::Record& record, const std::string& key);

    QString label_;
};

}  // namespace kiv::gui::UiKx
