#pragma once
// KeptLine: one line of text laid out once and drawn from its baseline as
// QPainter::drawText(QPointF, QString) draws it. The layout is made again only when the text, the
// painter's font, its layout direction or its device's resolution changes; a text that is no plain
// line (see isPlainLine) goes to drawText.

#include <QFont>
#include <QString>
#include <memory>

#include "kivcommon/api.h"

class QPainter;
class QPointF;
class QTextLayout;

namespace kiv::gui::platform {

class KIV_API KeptLine {
public:
    KeptLine();
    KeptLine(KeptLine&&) noexcept;
    KeptLine& operator=(KeptLine&&) noexcept;
    ~KeptLine();

    // Draws `text` in the painter's font and pen with its baseline starting at `at`.
    void draw(QPainter& painter, const QPointF& at, const QString& text);

private:
    QString text_;
    QFont font_;
    int dpi_ = 0;
    Qt::LayoutDirection direction_ = Qt::LeftToRight;
    // Null while nothing is kept or the kept text is drawn by drawText.
    std::unique_ptr<QTextLayout> layout_;
};

}  // namespace kiv::gui::platform
