#pragma once
// Helper figures an entity adds to its grip set, drawn under the grips.

#include <QLineF>
#include <QMatrix>
#include <QPainterPath>
#include <QPen>
#include <QPointF>

#include "kivcommon/api.h"

class QPainter;

namespace kx {

class View;

class IGripDrawable {
public:
    virtual void draw(View& view, QPainter& painter) = 0;
    virtual void transform(const QMatrix& matrix) = 0;
    virtual ~IGripDrawable() = default;
};

// A line drawn over a light halo so that it shows on any background.
class KIV_API GripLine : public IGripDrawable {
public:
    GripLine(const QPointF& p1, const QPointF& p2, const QPen& pen);

    void draw(View& view, QPainter& painter) override;
    void transform(const QMatrix& matrix) override;

    const QPointF& p1() const { return p1_; }
    const QPointF& p2() const { return p2_; }
    const QPen& pen() const { return pen_; }

private:
    QPointF p1_;
    QPointF p2_;
    QPen pen_;
};

// A painter path drawn over a light halo, never filled.
class KIV_API GripPath : public IGripDrawable {
public:
    GripPath(const QPainterPath& path, const QPen& pen);

    void draw(View& view, QPainter& painter) override;
    void transform(const QMatrix& matrix) override;

    const QPainterPath& path() const { return path_; }
    const QPen& pen() const { return pen_; }

private:
    QPainterPath path_;
    QPen pen_;
};

}  // namespace kx
