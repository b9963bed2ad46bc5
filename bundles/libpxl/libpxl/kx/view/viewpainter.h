#pragma once
// The painting of one view: page, grid, guides, the drawing and the design decorations.

#include <QPointF>
#include <QRect>

#include "kivcommon/api.h"

class QPainter;

namespace kx {

class View;

struct ViewPaint;

// Marker shapes of View::drawPoint.
enum EPointStyle {
    PS_CROSS = 0,
    PS_XCROSS = 1,
    PS_SQUARE = 2,
    PS_CIRCLE = 3,
    PS_TRIANGLE = 4,
};

class KIV_API ViewPainter {
public:
    explicit ViewPainter(View& view) : view_(view) {}
    ViewPainter(const ViewPainter&) = delete;
    ViewPainter& operator=(const ViewPainter&) = delete;

    // `clip`: the widget pixels the paint repaints (null: all); `furtherPass`: another pass of
    // the paint before, under its serial.
    void draw(QPainter& painter, const QRect& clip = QRect(), bool furtherPass = false);
    void drawThumbnail(QPainter& painter);
    static void drawPoint(QPainter& painter, const QPointF& centre, EPointStyle style,
                          double halfSize);

private:
    class WidgetPaintScope;

    void drawPageAndGrid(QPainter& painter);
    void drawGuides(QPainter& painter);
    void drawDecorations(QPainter& painter);

    View& view_;
};

}  // namespace kx
