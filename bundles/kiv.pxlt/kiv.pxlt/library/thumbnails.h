#pragma once
// The thumbnails of the symbol library: a drawing's stored thumbnail, or a PNG or SVG picture
// encoded as PNG within 48 x 48.

#include <QByteArray>
#include <QString>

namespace kiv::pxlt {

// The side of the square a picture thumbnail fits into.
constexpr int kThumbnailSide = 48;
// Pictures whose header announces more pixels are not decoded.
constexpr long long kThumbnailMaxPixels = 100LL * 1000 * 1000;

// The thumbnail of a file by its complete suffix, compared exactly ("pxl", "png", "svg");
// false, out unchanged, for any other file or one that cannot be read.
bool makeThumbnail(const QString& path, QByteArray& out);

}  // namespace kiv::pxlt
