#pragma once
// Kept text layouts for the chart's own items: a QStaticText laid out for the transform its
// painter draws it under (a device pixel ratio, a scaled view), so that drawing it lays out
// nothing again. A text drawn under a transform it was not laid out for is laid out in paint.

#include <QFont>
#include <QStaticText>
#include <QString>
#include <QTransform>

class QPainter;

namespace kiv::chart {

// The transform the painter's texts are laid out for: its device transform without the
// translation, which moves a laid-out text without a new layout.
QTransform layoutTransform(const QPainter& painter);

// The content kept as plain text, laid out in the font for the transform.
void keepText(QStaticText& text, const QString& content, const QFont& font,
              const QTransform& transform);

}  // namespace kiv::chart
