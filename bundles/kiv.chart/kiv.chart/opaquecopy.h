#pragma once
// Copies an image whose every pixel is opaque or fully clear over a raster image: the opaque
// pixels replace what is there, the clear ones leave it. Painted with QPainter, the same image
// is blended pixel group by pixel group, which costs the more the more groups its lines only
// partly cover; the copy skips a clear group and writes any other with its opaque pixels put
// in.

#include <QImage>
#include <QPoint>
#include <QRegion>

namespace kiv::chart {

// True when every pixel of the image (32 bits a pixel, premultiplied) is opaque or clear.
bool opaqueOrClear(const QImage& image);

// True for the targets copyOpaquePixels writes: 32-bit pixels whose opaque form is the
// premultiplied one's.
bool takesOpaqueCopies(const QImage& target);

// Copies the opaque pixels of `image`, whose top left pixel goes to `at` in the target, inside
// `within` (target pixels); `image` is one that opaqueOrClear accepts.
void copyOpaquePixels(const QImage& image, QImage& target, const QPoint& at, const QRegion& within);

}  // namespace kiv::chart
