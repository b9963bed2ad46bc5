#pragma once
// What the two image entities share: their box (0, 0)-(width, height) with its size grips, hit
// test, crossing test, mask and the painting of an image into it.

#include <QImage>
#include <QPen>
#include <QPointF>
#include <QPolygonF>

#include "kivcommon/api.h"

class QPainter;

namespace kx {

class IGripSet;

namespace imagebox {

// Box modes.
constexpr long long kStretch = 1;
constexpr long long kFit = 2;
constexpr long long kTile = 3;

// The width and height size grips, only with the grip-edit feature; the number added.
int appendGrips(IGripSet& grip, double width, double height);
// Grip 0 takes the point's x as width, any other grip its y as height; false without the
// grip-edit feature or when nothing changed.
bool dragGrip(const IGripSet& grip, int index, const QPointF& point, double& width, double& height);

// The box as a rectangle.
QRectF rect(double width, double height);
// Takes the new size when both sides are positive; false, and nothing changed, otherwise.
bool resize(double& width, double& height, double newWidth, double newHeight);

bool hit(double width, double height, const QPointF& point);
bool crossed(double width, double height, const QPolygonF& polygon);
// Intersects the painter's clip with the box, in the painter's current coordinates.
void clip(QPainter& painter, double width, double height);

// The red outline that stands for a missing image.
void drawMissing(QPainter& painter, double width, double height);
// Stretch or fit (centred, keeping the aspect ratio); other modes draw nothing.
void drawImage(QPainter& painter, const QImage& image, double width, double height, long long mode);
// The frame, unless the pen has no line.
void drawFrame(QPainter& painter, const QPen& pen, double width, double height);

// Where fit mode puts an image of the given pixel size.
KIV_API QRectF fitRect(const QSize& pixels, double width, double height);

}  // namespace imagebox
}  // namespace kx
