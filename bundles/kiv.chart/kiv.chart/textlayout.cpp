/*
 * Lays static texts out ahead of painting, under a painter's device transform without its offset.
 */
#include "kiv.chart/textlayout.h"

#include <QPainter>

namespace kiv::chart {

QTransform layoutTransform(const QPainter& painter) {
    const QTransform& t = painter.deviceTransform();
    return QTransform(t.m11(), t.m12(), t.m13(), t.m21(), t.m22(), t.m23(), 0, 0, t.m33());
}

void keepText(QStaticText& text, const QString& content, const QFont& font,
              const QTransform& transform) {
    text.setText(content);
    text.setTextFormat(Qt::PlainText);
    // Comes last, since changing the text or its format discards the layout.
    text.prepare(transform, font);
}

}  // namespace kiv::chart
