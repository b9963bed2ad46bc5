#include "kiv.gui/funcmodel/modelstyle.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>

namespace ds {

namespace {

QPainterPath stemTo(int length) {
    QPainterPath path;
    path.moveTo(0, 0);
    path.lineTo(0, length);
    return path;
}

QPainterPath signalShape() {
    QPainterPath path = stemTo(10);
    path.addRect(-5, 10, 10, 10);
    return path;
}

QPainterPath plugShape() {
    QPainterPath path = stemTo(10);
    path.addEllipse(QPointF(0, 15), 5, 5);
    return path;
}

QPainterPath singletonSlotSymbol() {
    QPainterPath path = stemTo(10);
    path.moveTo(5, 15);
    path.arcTo(QRectF(-5, 10, 10, 10), 0, 180);
    return path;
}

QPainterPath toggleSymbol(bool expand) {
    QPainterPath path;
    path.addRect(-7, -7, 14, 14);
    path.moveTo(-4, 0);
    path.lineTo(4, 0);
    if (expand) {
        path.moveTo(0, -4);
        path.lineTo(0, 4);
    }
    return path;
}

QPen solidPen(const QColor& color, int width = 1) {
    QPen pen(color);
    pen.setWidth(width);
    return pen;
}

}  // namespace

SymbolOutline::SymbolOutline(const QPainterPath& path) {
    for (const QPolygonF& polygon : path.toSubpathPolygons()) {
        if (polygon.size() > 2 && polygon.isClosed()) {
            closed.append(polygon);
        } else {
            open.append(polygon);
        }
    }
}

void SymbolOutline::draw(QPainter& painter) const {
    for (const QPolygonF& polygon : closed) painter.drawPolygon(polygon);
    for (const QPolygonF& polygon : open) painter.drawPolyline(polygon);
}

ModelStyle::ModelStyle()
    : partPen(solidPen(QColor(100, 100, 100, 255))),
      externalPartPen(solidPen(QColor(180, 180, 180, 255))),
      partBrush(QColor(250, 250, 230, 255)),
      externalPartBrush(QColor(246, 246, 246, 255)),
      propertyListBrush(QColor(230, 250, 230, 255)),
      serviceListBrush(QColor(230, 230, 250, 255)),
      hoveredRowTextPen(solidPen(QColor(255, 255, 255, 255))),
      hoveredRowBrush(QColor(100, 100, 100, 255)),
      interfaceConnectorPen(QBrush(QColor(192, 192, 192, 128)), 2, Qt::DotLine),
      connectorPen(solidPen(QColor(100, 100, 200, 80), 2)),
      highlightConnectorPen(QBrush(QColor(250, 100, 100, 255)), 2, Qt::DotLine),
      bindingLinePen(solidPen(QColor(255, 0, 0, 128), 5)),
      groupPen(solidPen(QColor(100, 100, 100, 100))),
      groupTitleBrush(QColor(220, 240, 240, 208)),
      unboundServicePen(solidPen(QColor(160, 160, 160, 255))),
      runLaterConnectorPen(QBrush(QColor(200, 100, 200, 120)), 2, Qt::CustomDashLine),
      listTextOption(Qt::AlignLeft | Qt::AlignVCenter),
      labelMetrics(std::make_unique<QFontMetrics>(QFont())),
      portMetrics(std::make_unique<QFontMetrics>(QFont())),
      partMetrics(std::make_unique<QFontMetrics>(QFont())) {
    // Three entries given; the pattern needs an even count, so the gap repeats.
    runLaterConnectorPen.setDashPattern({3, 5, 3, 5});
    signalPath = signalShape();
    responseSignalPath = signalShape();
    signalSlotPath = stemTo(10);
    signalSlotPath.moveTo(-5, 15);
    signalSlotPath.lineTo(-5, 10);
    signalSlotPath.lineTo(5, 10);
    signalSlotPath.lineTo(5, 15);
    notifySlotPath = stemTo(20);
    notifySlotPath.moveTo(5, 18);
    notifySlotPath.lineTo(0, 10);
    notifySlotPath.lineTo(-5, 18);
    plugPath = plugShape();
    singletonPlugSlotPath = singletonSlotSymbol();
    multiplePlugSlotPath = singletonSlotSymbol();
    multiplePlugSlotPath.moveTo(2, 15);
    multiplePlugSlotPath.arcTo(QRectF(-2, 13, 4, 4), 0, 180);
    selfPortPath = plugShape();
    collapseTogglePath = toggleSymbol(false);
    expandTogglePath = toggleSymbol(true);
    signalSymbol = SymbolOutline(signalPath);
    signalSlotSymbol = SymbolOutline(signalSlotPath);
    notifySlotSymbol = SymbolOutline(notifySlotPath);
    plugSymbol = SymbolOutline(plugPath);
    singletonPlugSlotSymbol = SymbolOutline(singletonPlugSlotPath);
    multiplePlugSlotSymbol = SymbolOutline(multiplePlugSlotPath);
    selfPortSymbol = SymbolOutline(selfPortPath);
    collapseToggleSymbol = SymbolOutline(collapseTogglePath);
    expandToggleSymbol = SymbolOutline(expandTogglePath);
}

void ModelStyle::setUpFonts() {
    const QString family = QString::fromUtf8("微软雅黑");
    headingFont = QFont(family, 16);
    partFont = QFont(family, 9);
    portFont = QFont(family, 9);
    labelMetrics = std::make_unique<QFontMetrics>(portFont);
    portMetrics = std::make_unique<QFontMetrics>(portFont);
    partMetrics = std::make_unique<QFontMetrics>(partFont);
    ++fontGeneration;
}

QRect ModelStyle::captionBounds(const QString& caption) {
    return captionBounds_.get(caption, fontGeneration, [this](const QString& text) {
        return partMetrics->boundingRect(
            QRect(0, 0, 1800, 100),
            Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs | Qt::TextShowMnemonic, text);
    });
}

int ModelStyle::portNameWidth(const QString& name) {
    return portNameWidths_.get(name, fontGeneration, [this](const QString& text) {
        return portMetrics->horizontalAdvance(text);
    });
}

ModelStyle& modelStyle() {
    static ModelStyle style;
    return style;
}

const LaidOutTexts::Text& LaidOutTexts::laidOut(const QString& text, const QFont& font,
                                                const QTransform& transform) {
    constexpr int kMostKept = 16384;
    constexpr std::size_t kMostSets = 4;
    auto set = std::find_if(sets_.begin(), sets_.end(), [&](const Set& kept) {
        return kept.font == font && kept.transform == transform;
    });
    if (set == sets_.end()) {
        if (sets_.size() >= kMostSets) sets_.pop_back();
        sets_.push_front(Set{font, transform, {}});
    } else if (set != sets_.begin()) {
        sets_.splice(sets_.begin(), sets_, set);
    }
    QHash<QString, Text>& texts = sets_.front().texts;
    auto it = texts.find(text);
    if (it != texts.end()) return *it;
    if (texts.size() >= kMostKept) texts.clear();
    Text laid{QStaticText(text), QRectF()};
    laid.layout.setTextFormat(Qt::PlainText);
    laid.layout.prepare(transform, font);
    const QFontMetricsF metrics(font);
    laid.ink = metrics.tightBoundingRect(text).translated(0, metrics.ascent());
    return *texts.insert(text, laid);
}

namespace {

// Texts drawText treats apart from a plain layout: tabs, mnemonics, edge spaces, many lines.
bool plainLine(const QString& text) {
    return !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\t')) &&
           !text.contains(QLatin1Char('&')) && !text.front().isSpace() && !text.back().isSpace();
}

}  // namespace

void LaidOutTexts::draw(QPainter& painter, const QRect& rect, int flags, const QString& text) {
    if (text.isEmpty()) return;
    // Scaled, a right-aligned text's glyphs are not rendered on quite the same pixels.
    const QTransform::TransformationType type = painter.transform().type();
    if (!plainLine(text) || type > QTransform::TxScale ||
        (type != QTransform::TxNone && (flags & Qt::AlignRight) != 0)) {
        painter.drawText(rect, flags, text);
        return;
    }
    const Text& laid = laidOut(text, painter.font(), painter.transform());
    const QSizeF size = laid.layout.size();
    const double x = (flags & Qt::AlignRight) != 0 ? rect.left() + rect.width() - size.width()
                                                   : double(rect.left());
    const QPointF at(x, rect.top() + (rect.height() - size.height()) / 2);
    // drawText clips a text larger than its rectangle; no clip is needed when the glyphs stay
    // inside it by two device pixels.
    const double scale = std::abs(painter.transform().m11());
    const double margin = scale > 0 ? 2 / scale : 2;
    const QRectF inside = QRectF(rect).adjusted(margin, margin, -margin, -margin);
    if (size.width() <= rect.width() && inside.contains(laid.ink.translated(at))) {
        painter.drawStaticText(at, laid.layout);
    } else if (type == QTransform::TxNone) {
        // Unscaled, the clip falls on the pixels drawText's own clip falls on.
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
        painter.drawStaticText(at, laid.layout);
        painter.restore();
    } else {
        painter.drawText(rect, flags, text);
    }
}

void LaidOutTexts::drawLines(QPainter& painter, const QRect& rect, int flags, const QString& text) {
    if (text.isEmpty()) return;
    if (painter.transform().type() != QTransform::TxNone || (flags & Qt::AlignRight) != 0) {
        painter.drawText(rect, flags, text);
        return;
    }
    const QFont font = painter.font();
    const double leading = QFontMetricsF(font).leading();
    const QStringList lines = text.split(QLatin1Char('\n'));
    QVarLengthArray<const QStaticText*, 4> laid;
    double height = 0;
    for (const QString& line : lines) {
        if (line.isEmpty() || !plainLine(line)) {
            painter.drawText(rect, flags, text);
            return;
        }
        laid.append(&laidOut(line, font, QTransform()).layout);
        if (laid.size() > 1) height += leading;
        height += laid.back()->size().height();
        if (laid.back()->size().width() > rect.width()) height = rect.height() + 1;
    }
    if (height > rect.height()) {
        painter.drawText(rect, flags, text);
        return;
    }
    double y = rect.top() + (rect.height() - height) / 2;
    for (const QStaticText* line : laid) {
        painter.drawStaticText(QPointF(rect.left(), y), *line);
        y += line->size().height() + leading;
    }
}

}  // namespace ds
