/*
 * Picks one of three routes by file suffix and yields thumbnail bytes: a drawing's stored bytes
 * are passed through, while PNG and SVG files are rendered small and go through one shared PNG
 * encoder. Each route writes the caller's buffer only as its last step, so a failure leaves it as
 * it was.
 */
#include "kiv.pxlt/library/thumbnails.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include <string>

#include "kx/file/pxlfile.h"

namespace kiv::pxlt {

namespace {

bool encodePng(const QImage& image, QByteArray& out) {
    if (image.isNull() || image.sizeInBytes() == 0) {
        return false;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        return false;
    }
    out = bytes;
    return true;
}

QSize fittedSize(const QSize& size) {
    // Scales up as well as down: 24 x 12 becomes 48 x 24. A thin 4800 x 10 would come out as 48 x
    // 0, so each side is raised to at least 1.
    const QSize fitted = size.scaled(kThumbnailSide, kThumbnailSide, Qt::KeepAspectRatio);
    return fitted.expandedTo(QSize(1, 1));
}

bool pictureThumbnail(const QString& path, QByteArray& out) {
    QImageReader reader(path);
    const QSize size = reader.size();
    if (size.isValid()) {
        // The product is taken in 64 bits, as 50000 x 50000 overflows an int; 10000 x 10000 still
        // passes.
        if (static_cast<long long>(size.width()) * size.height() > kThumbnailMaxPixels) {
            return false;
        }
        if (size.width() > kThumbnailSide || size.height() > kThumbnailSide) {
            reader.setScaledSize(fittedSize(size));
        }
    }
    QImage image = reader.read();
    // Without a size in the header, the picture can only be measured and shrunk after decoding.
    if (!size.isValid() && !image.isNull() &&
        (image.width() > kThumbnailSide || image.height() > kThumbnailSide)) {
        image = image.scaled(kThumbnailSide, kThumbnailSide, Qt::KeepAspectRatio,
                             Qt::FastTransformation);
    }
    return encodePng(image, out);
}

bool svgThumbnail(const QString& path, QByteArray& out) {
    QSvgRenderer renderer(path);
    if (!renderer.isValid()) {
        return false;
    }
    QSize size = renderer.defaultSize();
    size = size.isEmpty() ? QSize(kThumbnailSide, kThumbnailSide) : fittedSize(size);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The painter must end before the image is encoded, hence the inner block.
        QPainter painter(&image);
        renderer.render(&painter);
    }
    return encodePng(image, out);
}

bool drawingThumbnail(const QString& path, QByteArray& out) {
    std::string stored;
    if (!kx::readThumbnail(path.toStdWString(), stored) || stored.empty()) {
        return false;
    }
    out = QByteArray(stored.data(), static_cast<int>(stored.size()));
    return true;
}

}  // namespace

bool makeThumbnail(const QString& path, QByteArray& out) {
    // Everything after the first dot counts: "a.b.png" gives "b.png" and so gets no thumbnail.
    const QString suffix = QFileInfo(path).completeSuffix();
    if (suffix == QLatin1String("pxl")) {
        return drawingThumbnail(path, out);
    }
    if (suffix == QLatin1String("png")) {
        return pictureThumbnail(path, out);
    }
    if (suffix == QLatin1String("svg")) {
        return svgThumbnail(path, out);
    }
    return false;
}

}  // namespace kiv::pxlt
