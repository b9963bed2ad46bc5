#pragma once
// Device pixels under a painter, for what is drawn once and copied into place (TextStamps,
// LineStamps): the image the raster engine draws on, where the painter's coordinates fall in
// it, and copying an image to a whole device pixel.

#include <QImage>
#include <QPoint>

class QPainter;

namespace ds {

// The image the painter's raster engine draws on; null for any other engine or device.
const QImage* rasterTarget(const QPainter& painter);
// The whole device pixels the device transform adds to the painter's transform (a widget's
// place in its window); false when it adds anything else.
bool wholePixelRedirection(const QPainter& painter, QPoint* offset);
// Draws `image` with its top left on the device pixel `at`, leaving the painter's transform
// as it was.
void drawAtDevicePixel(QPainter& painter, const QPoint& at, const QImage& image);

}  // namespace ds
