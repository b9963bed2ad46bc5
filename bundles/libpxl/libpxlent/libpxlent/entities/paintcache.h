#pragma once
// The paint caches of the built-in entities: a picture of an entity's unchanging parts in device
// pixels, a one-line text shaped once and a text's measured bounds. They are used only where they
// paint what direct drawing would; a process-wide switch turns them off to paint everything
// directly.

#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QTransform>

#include "kivcommon/api.h"

namespace kx {
namespace paintcache {

// On by default; off, every paint draws directly and keeps nothing.
KIV_API void setEnabled(bool on);
KIV_API bool enabled();

// The logical resolution fonts resolve by on the painter's device; 0 x 0 without one.
KIV_API QSize deviceDpi(const QPainter& painter);

}  // namespace paintcache

// A picture, in device pixels, of what an entity draws into an area of its own coordinates. It
// is kept while the painter maps the area the same way (the same scale and device pixel ratio,
// moved by whole pixels) with the same render hints; the owner clears it when what it draws
// changes.
class KIV_API RasterLayer {
public:
    // Draws the picture of the area; when there is none for this painter, paint is called first
    // with a painter on a new, transparent picture set up like the given painter. An area too
    // large to keep, or a move beyond what a device can have, is painted directly.
    template <class Paint>
    void draw(QPainter& painter, const QRectF& area, Paint&& paint) {
        if (!fits(painter, area)) {
            QPainter layer;
            if (!begin(painter, area, layer)) {
                paint(painter);
                return;
            }
            paint(layer);
            layer.end();
        }
        blit(painter);
    }

    // Draws through the picture where it is usable on the painter; elsewhere, and for an empty
    // area, paints directly and lets the picture go.
    template <class Paint>
    void drawWhereUsable(QPainter& painter, const QRectF& area, Paint&& paint) {
        if (!area.isEmpty() && usable(painter)) {
            draw(painter, area, paint);
            return;
        }
        clear();
        paint(painter);
    }

    void clear() { image_ = QImage(); }

private:
    // The picture can stand in for direct drawing on this painter: a raster device, a mapping
    // that only scales and moves, full opacity and plain source-over blending. Vector devices
    // (printers, PDF, recordings) always get the shapes themselves.
    static bool usable(const QPainter& painter);
    bool fits(const QPainter& painter, const QRectF& area) const;
    // Makes the picture for the painter and opens layer on it; false when the area maps to
    // nothing or to more pixels than a cache should hold.
    bool begin(const QPainter& painter, const QRectF& area, QPainter& layer);
    void blit(QPainter& painter) const;

    QImage image_;
    QRectF area_;
    QTransform linear_;  // the painter's mapping without its move
    QPointF fraction_;   // the move's part below a pixel
    QPainter::RenderHints hints_;
    QPoint origin_;  // the picture's top left on the device, less the move's whole pixels
};

// One line of text shaped in a font for a paint device and drawn with its baseline starting at
// a point. It shapes again only when the text, the font, the device's resolution or the
// painter's direction change. Vector devices, and underlined, overlined and struck-out fonts,
// get the text drawn as text.
class KIV_API ShapedText {
public:
    void draw(QPainter& painter, const QFont& font, const QString& text, const QPointF& baseline);

private:
    void shape(const QPainter& painter, const QFont& font, const QString& text);

    QString text_;
    QFont font_;
    QSize dpi_{-1, -1};
    Qt::LayoutDirection direction_ = Qt::LeftToRight;
    bool shaped_ = false;
    QList<QGlyphRun> runs_;
};

// The bounding rectangle of a text in a font as QFontMetricsF measures it, measured again only
// when the text or the font change.
class KIV_API TextBounds {
public:
    const QRectF& of(const QFont& font, const QString& text);

private:
    QString text_;
    QFont font_;
    QRectF rect_;
    bool measured_ = false;
};

}  // namespace kx
