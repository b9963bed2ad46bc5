/*
 * Builds the pens, brushes, fonts and port symbols for painting the function model, and draws its
 * texts from layouts kept between paints. The constructor makes each symbol as a path and then
 * flattens it into an outline; setUpFonts replaces the default fonts and metrics and must run
 * before sizes or texts under the real fonts are wanted. Text drawing picks among three routes: a
 * static text for a plain line on an untransformed painter, kept lines for several lines or a
 * moved or scaled painter, and QPainter::drawText for the rest. Each route aims at the same result
 * as drawText, so a change to one has to keep the others in step.
 */
#include "kiv.gui/funcmodel/modelstyle.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace ds {

namespace {

// Symbols start at the origin, the point where the port sits, and run down the positive y axis.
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
    // The arc starts at angle 0, the point (5, 15). Without this move arcTo would first draw a
    // line there from the end of the stem. The half circle then runs over the top through (0, 10),
    // where the stem ends, to (-5, 15), leaving a cup open downwards.
    path.moveTo(5, 15);
    path.arcTo(QRectF(-5, 10, 10, 10), 0, 180);
    return path;
}

// A minus in a box, to which `expand` adds the upright stroke that makes it a plus.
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
        // A stem has two points and is open; the rectangle of signalShape has five, the last equal
        // to the first, and is closed. Keeping them apart stops the painter's brush from filling
        // open shapes such as the slot's cup.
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
    // The arrow head has its tip at (0, 10), halfway down the 20 unit stem, with both barbs ending
    // at y 18.
    notifySlotPath.moveTo(5, 18);
    notifySlotPath.lineTo(0, 10);
    notifySlotPath.lineTo(-5, 18);
    plugPath = plugShape();
    singletonPlugSlotPath = singletonSlotSymbol();
    multiplePlugSlotPath = singletonSlotSymbol();
    // A second, smaller cup of radius 2 around the same centre (0, 15) sets the multiple slot
    // apart from the singleton one.
    multiplePlugSlotPath.moveTo(2, 15);
    multiplePlugSlotPath.arcTo(QRectF(-2, 13, 4, 4), 0, 180);
    selfPortPath = plugShape();
    collapseTogglePath = toggleSymbol(false);
    expandTogglePath = toggleSymbol(true);
    // The outlines are copies of the paths as they stand here, so they have to be made after the
    // last change to a path; a path altered later needs its outline made anew.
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
    // The constructor's metrics belong to the default font, so they are made again for the new
    // fonts; otherwise captions would be measured in one font and painted in another.
    labelMetrics = std::make_unique<QFontMetrics>(portFont);
    portMetrics = std::make_unique<QFontMetrics>(portFont);
    partMetrics = std::make_unique<QFontMetrics>(partFont);
    // The measured sizes are not cleared here: MeasuredTexts empties itself at the next lookup
    // that passes a generation other than its own.
    ++fontGeneration;
    // Texts laid out before hold the font engines of their set-up, which may be those of an
    // application that is gone.
    dropLaidOutTexts();
}

void ModelStyle::dropLaidOutTexts() {
    captionTexts = LaidOutTexts();
    portNameTexts = LaidOutTexts();
}

QRect ModelStyle::captionBounds(const QString& caption) {
    return captionBounds_.get(caption, fontGeneration, [this](const QString& text) {
        // The flags expand tabs and treat "&" as a mnemonic mark, so the bounds are those of the
        // caption as shown rather than of its raw characters.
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

// The list runs from the most to the least recently used font. With four sets kept, a fifth font
// drops the one at the back together with its texts and lines.
LaidOutTexts::Set& LaidOutTexts::setOf(const QFont& font) {
    constexpr std::size_t kMostSets = 4;
    auto set = std::find_if(sets_.begin(), sets_.end(),
                            [&](const Set& kept) { return kept.font == font; });
    if (set == sets_.end()) {
        if (sets_.size() >= kMostSets) sets_.pop_back();
        sets_.push_front(Set{font, {}, {}});
    } else if (set != sets_.begin()) {
        // Splicing relinks the node, so the kept layouts are neither copied nor moved.
        sets_.splice(sets_.begin(), sets_, set);
    }
    return sets_.front();
}

// The reference points into the hash and holds only until the next text is laid out or the set is
// dropped, so it has to be used at once and not stored.
const LaidOutTexts::Text& LaidOutTexts::laidOut(const QString& text, const QFont& font) {
    QHash<QString, Text>& texts = setOf(font).texts;
    auto it = texts.find(text);
    if (it != texts.end()) return *it;
    // A full cache is emptied as a whole, before the insertion so that the new entry survives.
    if (texts.size() >= kMostKept) texts.clear();
    Text laid{QStaticText(text), QRectF()};
    laid.layout.setTextFormat(Qt::PlainText);
    // Prepared for the identity transform and this very font. QStaticText lays itself out again
    // when it is drawn under another font or transform, which is why draw() uses it only unscaled
    // and with the painter's own font.
    laid.layout.prepare(QTransform(), font);
    const QFontMetricsF metrics(font);
    // tightBoundingRect counts from the baseline, while a static text is placed by its top left
    // corner. With an ascent of 12, ink starting at -9 moves to 3 below the top.
    laid.ink = metrics.tightBoundingRect(text).translated(0, metrics.ascent());
    return *texts.insert(text, laid);
}

const LaidOutTexts::Lines& LaidOutTexts::linesOf(const QString& text, const QFont& font) {
    QHash<QString, std::shared_ptr<const Lines>>& lines = setOf(font).lines;
    auto it = lines.find(text);
    if (it != lines.end()) return **it;
    if (lines.size() >= kMostKept) lines.clear();
    // QTextLayout cannot be copied, so the hash holds a shared pointer to the lines.
    return **lines.insert(text, std::make_shared<const Lines>(text, font));
}

namespace {

// Texts drawText treats apart from a plain layout: tabs, mnemonics, edge spaces, returns and
// length variants.
bool plainText(const QString& text) {
    // Needs a text that is not empty, because front() and back() are read: draw() returns early on
    // an empty text, and drawLines() comes here only with one that holds a line feed.
    return !text.contains(QLatin1Char('\t')) && !text.contains(QLatin1Char('&')) &&
           !text.contains(QLatin1Char('\r')) && !text.contains(QChar(ushort(0x9c))) &&
           !text.front().isSpace() && !text.back().isSpace();
}

bool plainLine(const QString& text) {
    return !text.contains(QLatin1Char('\n')) && plainText(text);
}

// A painter whose text drawText draws as the kept lines do: scaled at most, left to right,
// without decorations.
bool drawsPlainText(const QPainter& painter) {
    const QFont& font = painter.font();
    // The transform types are ordered, so this admits none, translation and scaling, and turns
    // away rotation, shear and projection.
    return painter.transform().type() <= QTransform::TxScale &&
           painter.layoutDirection() != Qt::RightToLeft && !font.underline() && !font.strikeOut() &&
           !font.overline();
}

}  // namespace

LaidOutTexts::Lines::Lines(const QString& text, const QFont& font) {
    QString shown = text;
    // QTextLayout breaks a line at the Unicode line separator, not at a line feed.
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    layout.setText(shown);
    layout.setFont(font);
    QTextOption option = layout.textOption();
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    const qreal leading = QFontMetricsF(font).leading();
    qreal height = -leading;
    qreal width = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Wide enough that no line wraps, so the separators alone decide the breaks.
        line.setLineWidth(0x01000000);
        // Lines start on whole pixels.
        height = std::ceil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
        width = std::max(width, line.naturalTextWidth());
        bottoms.append(height);
        widths.append(width);
    }
    layout.endLayout();
}

void LaidOutTexts::Lines::draw(QPainter& painter, const QRect& rect, int flags) const {
    // drawText draws nothing without a pen.
    if (painter.pen().style() == Qt::NoPen) return;
    const QRectF r(rect);
    // The lines below the first one reaching the bottom are not drawn.
    int count = bottoms.size();
    // Lowering count also ends the loop. With bottoms 15, 31 and 47 and a height of 20, the second
    // line is the first to reach the bottom, so two lines are drawn and the second is cut by the
    // clip.
    for (int i = 0; i < count; ++i) {
        if (bottoms[i] >= r.height()) count = i + 1;
    }
    if (count == 0) return;
    // Height and width cover just the lines drawn, which is why both are kept as running values
    // for each line. In the example above, centring gives (20 - 31) / 2 = -5.5.
    const qreal height = bottoms[count - 1];
    const qreal width = widths[count - 1];
    qreal yoff = 0;
    if ((flags & Qt::AlignBottom) != 0) {
        yoff = r.height() - height;
    } else if ((flags & Qt::AlignVCenter) != 0) {
        yoff = (r.height() - height) / 2;
    }
    qreal xoff = 0;
    if ((flags & Qt::AlignRight) != 0) {
        xoff = r.width() - width;
    } else if ((flags & Qt::AlignHCenter) != 0) {
        xoff = (r.width() - width) / 2;
    }
    // xoff places the block as a whole and serves this test alone; below, each line is aligned by
    // its own advance.
    const bool clipped = !r.contains(QRectF(r.x() + xoff, r.y() + yoff, width, height));
    if (clipped) {
        painter.save();
        painter.setClipRect(r, Qt::IntersectClip);
    }
    for (int i = 0; i < count; ++i) {
        const QTextLine line = layout.lineAt(i);
        qreal x = 0;
        if ((flags & Qt::AlignRight) != 0) {
            x = r.width() - line.horizontalAdvance();
        } else if ((flags & Qt::AlignHCenter) != 0) {
            x = (r.width() - line.horizontalAdvance()) / 2;
        }
        line.draw(&painter, QPointF(r.x() + x, r.y() + yoff));
    }
    if (clipped) painter.restore();
}

void LaidOutTexts::drawFromLines(QPainter& painter, const QRect& rect, int flags,
                                 const QString& text) {
    linesOf(text, painter.font()).draw(painter, rect, flags);
}

void LaidOutTexts::draw(QPainter& painter, const QRect& rect, int flags, const QString& text) {
    if (text.isEmpty()) return;
    const QTransform::TransformationType type = painter.transform().type();
    if (!plainLine(text) || !drawsPlainText(painter)) {
        painter.drawText(rect, flags, text);
        return;
    }
    // Even a plain translation goes to the kept lines; the static text is for a painter with no
    // transform at all.
    if (type != QTransform::TxNone) {
        drawFromLines(painter, rect, flags, text);
        return;
    }
    const Text& laid = laidOut(text, painter.font());
    const QSizeF size = laid.layout.size();
    // Anything but AlignRight is placed at the left and the height is centred whatever the flags
    // say, so callers must pass left or right with AlignVCenter. With left 10, width 100 and a
    // text 30 wide, right alignment gives x = 80.
    const double x = (flags & Qt::AlignRight) != 0 ? rect.left() + rect.width() - size.width()
                                                   : double(rect.left());
    const QPointF at(x, rect.top() + (rect.height() - size.height()) / 2);
    // drawText clips a text larger than its rectangle; no clip is needed when the glyphs stay
    // inside it by two pixels.
    const QRectF inside = QRectF(rect).adjusted(2, 2, -2, -2);
    // The ink is tested besides the advance width because glyphs can reach beyond it, as slanted
    // ones do.
    if (size.width() <= rect.width() && inside.contains(laid.ink.translated(at))) {
        painter.drawStaticText(at, laid.layout);
    } else {
        // Unscaled, the clip falls on the pixels drawText's own clip falls on.
        painter.save();
        // Intersecting keeps a clip the caller has set, and restore() brings it back unchanged.
        painter.setClipRect(rect, Qt::IntersectClip);
        painter.drawStaticText(at, laid.layout);
        painter.restore();
    }
}

void LaidOutTexts::drawLines(QPainter& painter, const QRect& rect, int flags, const QString& text) {
    // A text without a line feed, the empty one included, goes to draw(), which can use the
    // cheaper static text.
    if (!text.contains(QLatin1Char('\n'))) {
        draw(painter, rect, flags, text);
        return;
    }
    if (!plainText(text) || !drawsPlainText(painter)) {
        painter.drawText(rect, flags, text);
        return;
    }
    drawFromLines(painter, rect, flags, text);
}

}  // namespace ds
