/*
 * Handles a rectangle from (0, 0) to (width, height) for entities that show an image: size grips,
 * resizing, hit and crossing tests, clipping and painting. The functions keep no state; the caller
 * owns both sizes, and dragGrip and resize change them through references. appendGrips fixes the
 * grip order that dragGrip relies on, and drawImage gets its fit target from fitRect.
 */
#include "libpxlent/entities/imagebox.h"

#include <QPainter>
#include <QPainterPath>

#include "kx/base/language.h"
#include "kx/entity/gripset.h"
#include "libpxlent/entities/shapesupport.h"

namespace kx {
namespace imagebox {

int appendGrips(IGripSet& grip, double width, double height) {
    if (!shape::gripFeature(grip.view())) return 0;
    // Type 4: size handles.
    grip.append(GripPoint::ControlPoint, QPointF(width, height * 0.25), tr("entity", L"宽度调节"),
                shape::gripColour(), shape::kGripSnap);
    grip.append(GripPoint::ControlPoint, QPointF(width * 0.25, height), tr("entity", L"高度调节"),
                shape::gripColour(), shape::kGripSnap);
    return 2;
}

bool dragGrip(const IGripSet& grip, int index, const QPointF& point, double& width,
              double& height) {
    if (!shape::gripFeature(grip.view())) return false;
    // Index 0 is the width grip because appendGrips adds it first; swapping the two appends would
    // swap what a drag changes.
    double& target = index == 0 ? width : height;
    const double value = index == 0 ? point.x() : point.y();
    if (target == value) return false;
    target = value;
    return true;
}

QRectF rect(double width, double height) {
    return QRectF(0, 0, width, height);
}

bool resize(double& width, double& height, double newWidth, double newHeight) {
    // Written as a negated > so that NaN is refused along with zero and negative sides.
    if (!(newWidth > 0) || !(newHeight > 0)) return false;
    width = newWidth;
    height = newHeight;
    return true;
}

bool hit(double width, double height, const QPointF& point) {
    return QRectF(0, 0, width, height).contains(point);
}

bool crossed(double width, double height, const QPolygonF& polygon) {
    QPainterPath area;
    area.addPolygon(polygon);
    return area.intersects(QRectF(0, 0, width, height));
}

void clip(QPainter& painter, double width, double height) {
    // QPainter lets a clip set while clipping is off replace the earlier one, so clipping is
    // switched on before intersecting.
    painter.setClipping(true);
    painter.setClipRect(QRectF(0, 0, width, height), Qt::IntersectClip);
}

void drawMissing(QPainter& painter, double width, double height) {
    painter.setPen(QPen(QColor(255, 0, 0)));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(0, 0, width, height));
}

QRectF fitRect(const QSize& pixels, double width, double height) {
    // The smaller scale wins so that the whole image fits. A 100 x 50 image in a 300 x 100 box has
    // sx = 3 and sy = 2, giving 200 x 100 at x = 50; in a 300 x 300 box sx = 3 is the smaller,
    // giving 300 x 150 at y = 75.
    const double sx = width / pixels.width();
    const double sy = height / pixels.height();
    if (sx > sy) {
        // Centred across; the target rectangle is whole-numbered.
        return QRectF(QRect(static_cast<int>((width - pixels.width() * sy) / 2), 0,
                            static_cast<int>(pixels.width() * sy),
                            static_cast<int>(pixels.height() * sy)));
    }
    return QRectF(0, (height - pixels.height() * sx) / 2, pixels.width() * sx,
                  pixels.height() * sx);
}

void drawImage(QPainter& painter, const QImage& image, double width, double height,
               long long mode) {
    if (mode == kStretch) {
        painter.drawImage(QRectF(0, 0, width, height), image);
    } else if (mode == kFit) {
        painter.drawImage(fitRect(image.size(), width, height), image, QRectF(image.rect()));
    }
}

void drawFrame(QPainter& painter, const QPen& pen, double width, double height) {
    if (pen.style() == Qt::NoPen) return;
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(0, 0, width, height));
}

}  // namespace imagebox
}  // namespace kx
