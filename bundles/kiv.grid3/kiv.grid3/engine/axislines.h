#pragma once
// AxisLines: draws zero-width, unsmoothed lines along the axes as filled runs of pixels, the
// pixels QPainter's line stroker sets for them (it blends one pixel at a time, which made the
// grid lines half the cost of a paint). Solid and dotted opaque pens on a raster device, under
// a scale and a translation by whole pixels besides the painter's own (a child widget's place in
// its window), take the runs; any other line is drawn by the painter as before.

#include <QBrush>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QTransform>
#include <functional>

class QPainter;

class AxisLines {
public:
    // For the painter's pen and transform as they are now; both are the painter's again at
    // the end.
    explicit AxisLines(QPainter& painter);
    ~AxisLines();
    AxisLines(const AxisLines&) = delete;
    AxisLines& operator=(const AxisLines&) = delete;

    // The line from `from` to `to` (the painter's coordinates).
    void draw(const QPointF& from, const QPointF& to);
    // The rectangle's outline, as QPainter::drawRect draws it without a brush. (Where a side
    // runs past the clip the painter's own outline can lose a corner pixel; this one keeps
    // what the unclipped outline has there.)
    void drawRect(const QRectF& rect);

private:
    // The device pixels of the line, as a rectangle in the painter's coordinates without its
    // transform, and whether it runs along x; false when the stroker's steps are not a run.
    bool runOf(const QPointF& from, const QPointF& to, QRect& run, bool& across) const;
    // `draw` under the painter's own transform.
    void drawByPainter(const std::function<void()>& draw);

    QPainter& painter_;
    QTransform transform_;
    QTransform device_;  // the painter's coordinates to the device's
    QPoint offset_;      // the device's pixels to the painter's without its own transform
    QPoint brushOrigin_;
    bool runs_ = false;
    bool dotted_ = false;
    QBrush across_;  // a run along x: the pen's colour, or its dots every third pixel
    QBrush down_;    // a run along y
};
