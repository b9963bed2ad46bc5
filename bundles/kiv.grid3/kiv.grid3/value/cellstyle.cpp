/*
 * Reads and writes cell styles and paints cell text, images, fills and borders with them. A text
 * draw first puts the scaled font and the pen on the painter (useTextPen), then measures the line,
 * places it with alignRect and draws it whole, wrapped or elided. Layouts are kept between draws,
 * either in a GLineTextMemo given by the caller or in a shared GLineLayouts. Both compare against
 * the painter's current font, so useTextPen has to run before they are asked.
 */
#include "kiv.grid3/value/cellstyle.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRawFont>
#include <QString>
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "kiv.grid3/value/colortext.h"
#include "kiv.gui/platform/plainline.h"
#include "kiv.gui/widget/conversions.h"
#include "kiv/base/textutils.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"

namespace {

using kiv::gui::platform::isPlainLine;
using kiv::gui::platform::layOutPlainLine;

// The wrapped flags come in two sets: text is measured without a vertical flag and drawn at the
// bottom of the box made from that measure.
constexpr int kWrappedFlags = Qt::AlignLeft | Qt::TextDontClip | Qt::TextWordWrap;
constexpr int kWrappedDrawFlags = kWrappedFlags | Qt::AlignBottom;
constexpr int kLineFlags = Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine | Qt::TextDontClip;
constexpr int kElidedFlags =
    Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip;
// The masks clear one axis of an alignment before a new value is put in, leaving the other axis as
// it was.
constexpr int kHorizontalMask = Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter;
constexpr int kVerticalMask = Qt::AlignTop | Qt::AlignBottom | Qt::AlignVCenter;

// The text laid out on one line as drawText lays it out, else null (more than one line).
std::unique_ptr<QTextLayout> layOutLine(const QPainter& painter, const QString& text) {
    auto layout = std::make_unique<QTextLayout>(text, painter.font());
    if (!layOutPlainLine(*layout, painter.layoutDirection())) return nullptr;
    return layout;
}

// Ascent plus descent, without the font's leading.
double lineHeight(const QTextLayout& layout) {
    const QTextLine line = layout.lineAt(0);
    return line.ascent() + line.descent();
}

// The size boundingRect gives for the line flags.
QSizeF lineBounds(const QTextLayout& layout) {
    return QSizeF(std::max<qreal>(0, layout.lineAt(0).naturalTextWidth()), lineHeight(layout));
}

// The box of the layout's line as QPainter::drawText(rect, flags) places one line, the box by
// the line's width, and in `origin` where the line is drawn from, by its advance.
QRectF placeLineBox(const QTextLayout& layout, const QRectF& rect, int flags, QPointF& origin) {
    const QTextLine line = layout.lineAt(0);
    const QSizeF bounds = lineBounds(layout);
    qreal y = 0;
    if (flags & Qt::AlignBottom) {
        y = rect.height() - bounds.height();
    } else if (flags & Qt::AlignVCenter) {
        y = (rect.height() - bounds.height()) / 2;
    }
    // The box and the origin differ when the advance is not the natural width. Right-aligned in a
    // rect 100 wide, a line of width 40 and advance 42 has its box at 60 and is drawn from 58.
    qreal boxX = 0;
    qreal originX = 0;
    if (flags & Qt::AlignRight) {
        boxX = rect.width() - bounds.width();
        originX = rect.width() - line.horizontalAdvance();
    } else if (flags & Qt::AlignHCenter) {
        boxX = (rect.width() - bounds.width()) / 2;
        originX = (rect.width() - line.horizontalAdvance()) / 2;
    }
    origin = QPointF(rect.x() + originX, rect.y() + y);
    return QRectF(QPointF(rect.x() + boxX, rect.y() + y), bounds);
}

// Where a line of the height starts at the bottom left of the rect, as drawText with the line
// flags draws it.
QPointF lineOriginAtBottom(const QRectF& rect, double height) {
    return QPointF(rect.x(), rect.y() + (rect.height() - height));
}

void drawLineAtBottom(QPainter* painter, const QRectF& rect, const QTextLayout& layout) {
    layout.lineAt(0).draw(painter, lineOriginAtBottom(rect, lineHeight(layout)));
}

// The ink of the glyphs (an italic's overhang, say) from their layout's origin.
QRectF inkBounds(const QList<QGlyphRun>& runs) {
    QRectF ink;
    for (const QGlyphRun& run : runs) {
        const QRawFont font = run.rawFont();
        const QVector<quint32> glyphs = run.glyphIndexes();
        const QVector<QPointF> positions = run.positions();
        for (int i = 0; i < glyphs.size() && i < positions.size(); ++i) {
            const QRectF glyph = font.boundingRect(glyphs[i]);
            // Glyphs without an outline, such as a space, add nothing. Text of such glyphs gives a
            // null rect, which the callers take as ink that lies inside.
            if (!glyph.isEmpty()) ink |= glyph.translated(positions[i]);
        }
    }
    return ink;
}

// The children of a style record. GCellStyle::read reaches them only through styleChild, so
// GCellStyle::sameStyleKeys compares every child a read depends on.
enum StyleKey { FontKey, AlignmentKey, BorderKey, MargeKey, FillKey, MarginKey, kStyleKeyCount };
// The order must follow StyleKey, whose values index this array.
const std::string kStyleKeys[kStyleKeyCount] = {"font",  "alignment", "border",
                                                "marge", "fill",      "margin"};

const kiv::data::Record& styleChild(const kiv::data::Record& record, StyleKey key) {
    return record.at(kStyleKeys[key]);
}

// Wrapped at the rect or at the placed width, a line of the bounds would stay one line.
bool fitsUnwrappedIn(const QSizeF& bounds, const QRectF& rect, const QRectF& placed) {
    return !(bounds.width() > rect.width() || bounds.width() > placed.width() ||
             bounds.height() > rect.height());
}

// Text of the wrapped bounds, placed in the rect, fits it: its width within the placed width
// and two pixels, its height within the rect's.
bool wrappedFits(const QSizeF& bounds, const QRectF& placed, const QRectF& rect, double pixel) {
    return bounds.width() <= placed.width() + 2 * pixel && bounds.height() <= rect.height();
}

// Whether `inner` lies within `outer`, an empty `inner` too.
bool within(const QRectF& inner, const QRectF& outer) {
    return inner.left() >= outer.left() && inner.top() >= outer.top() &&
           inner.right() <= outer.right() && inner.bottom() <= outer.bottom();
}

// Qt::DashDotLine has no word here, so GCellLine::write gives no line style for such a pen.
const std::pair<Qt::PenStyle, const char*> kLineStyleWords[] = {{Qt::SolidLine, "实线"},
                                                                {Qt::DashLine, "虚线"},
                                                                {Qt::DotLine, "点线"},
                                                                {Qt::DashDotDotLine, "点点线"}};

// Indexed by the fill mode less one, so the order must follow the modes from FS_SOLID to
// FS_RECESSED.
const char* const kFillStyleWords[] = {"FS_SOLID", "FS_RAISED", "FS_RECESSED"};

// A text value of either kind, as wide text.
bool readStyleText(const kiv::data::Record& record, const std::string& name, std::wstring& out) {
    // A value of another type, a number for instance, gives false and leaves `out` as it was, so
    // the caller's default stands.
    const kiv::data::Variant& value = record.getValueByName(name);
    if (value.type() == kiv::type::TYPE_WSTR) {
        out = value.toWString();
        return true;
    }
    if (value.type() == kiv::type::TYPE_STR) {
        out = kiv::toWString(value.toString());
        return true;
    }
    return false;
}

bool hasStyleValue(const kiv::data::Record& record, const std::string& name) {
    return record.isValid() && record.getValueByName(name).isValid();
}

bool isOpaqueBlack(const QColor& colour) {
    return colour == QColor(0, 0, 0, 255);
}

double horizontalScale(QPainter* painter) {
    const double m11 = painter->transform().m11();
    // A quarter turn has an m11 of 0, which useTextPen would divide by.
    return m11 == 0 ? 1.0 : m11;
}

}  // namespace

// A pen of width 0 is cosmetic: Qt draws it one device pixel wide at any zoom.
GCellLine::GCellLine() : pen(QColor(0, 0, 0, 255), 0, Qt::SolidLine) {}

// Everything is reset first, so a line that is read again keeps nothing of its former look. The
// line becomes visible through a known style word, a width or a colour; a width of 0 is enough, an
// unknown word is not.
void GCellLine::read(const kiv::data::Record& record) {
    pen = QPen(QColor(0, 0, 0, 255), 0, Qt::SolidLine);
    width = 0;
    visible = false;
    if (!record.isValid()) return;
    std::wstring word;
    if (readStyleText(record, "linestyle", word)) {
        const std::string narrow = kiv::toString(word);
        for (const auto& entry : kLineStyleWords) {
            if (narrow == entry.second) {
                pen.setStyle(entry.first);
                visible = true;
            }
        }
    }
    float readWidth = 0;
    if (record.getValueByName("width", readWidth)) {
        width = readWidth;
        visible = true;
    }
    pen.setWidthF(width);
    if (hasStyleValue(record, "color")) {
        pen.setColor(G3::readColorValue(record.getValueByName("color")));
        visible = true;
    }
}

// Width 0 and opaque black are left out because read starts from them. The solid style is written
// although it is a default: for a thin black line it is the one value that makes it visible again
// when read.
void GCellLine::write(kiv::data::Record& record) const {
    for (const auto& entry : kLineStyleWords) {
        if (pen.style() == entry.first)
            record.setValueByName("linestyle", std::string(entry.second));
    }
    if (width > 0) record.setValueByName("width", width);
    if (!isOpaqueBlack(pen.color())) {
        record.setValueByName("color", kiv::gui::colorToText(pen.color()));
    }
}

bool GCellLine::isDrawn() const {
    return visible && pen.style() != Qt::NoPen && pen.color().alpha() > 0;
}

GCellStyle::GCellStyle() {
    font.setPointSizeF(4.0);
}

// Takes over the other style as it stands, then leaves the margins to resetMargins.
bool GCellStyle::copyFrom(const GCellStyle& other) {
    *this = other;
    resetMargins();
    return true;
}

// Takes the margins off the rect, then fits a box for the text into the rest. In a rect 100 wide
// with side margins of 2, a text 30 wide has 66 to spare: right-aligned the box runs from 68 to
// 98, centred from 35 to 65.
QRectF GCellStyle::alignRect(const QRectF& rect, double width, double height) const {
    double left = rect.left() + marginLeft;
    double top = rect.top() + marginTop;
    double right = rect.right() - marginRight;
    double bottom = rect.bottom() - marginBottom;
    if (alignment & Qt::AlignBottom) {
        top = bottom - height;
    } else if (alignment & Qt::AlignTop) {
        bottom = top + height;
    } else {
        // A text taller than the room makes d negative, so the box grows equally above and below
        // instead of shrinking.
        const double d = ((bottom - top) - height) * 0.5;
        top += d;
        bottom -= d;
    }
    const double spare = (right - left) - width;
    // With too little room the sides differ. For a text 120 wide in 96, a left-aligned or centred
    // box stays 96 wide, while a right-aligned one is moved out on the left and is 120 wide.
    if (alignment & Qt::AlignRight) {
        left += spare;
    } else if (alignment & Qt::AlignLeft) {
        if (spare > 0) right -= spare;
    } else if (spare * 0.5 > 0) {
        left += spare * 0.5;
        right -= spare * 0.5;
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

const QFont& GCellStyle::scaledFont(float scale) const {
    // scaledFrom_ shares its data with `font` until a field of `font` is set, which separates them
    // and makes isCopyOf fail. The scaled font is thus rebuilt after a change of font or scale
    // without comparing the fields.
    if (scale != scaledFor_ || !font.isCopyOf(scaledFrom_) ||
        font.resolve() != scaledFrom_.resolve()) {
        scaledFrom_ = font;
        scaledFont_ = font;
        scaledFont_.setPointSizeF(font.pointSizeF() * scale);
        scaledFor_ = scale;
        // The painter's font was matched against the former scaled font, so useTextPen must
        // compare again.
        painterFontMatched_ = false;
    }
    return scaledFont_;
}

// The pen is rebuilt when the colour differs from the one it was made for. An invalid colour gives
// black.
const QPen& GCellStyle::textPen() const {
    if (!(textPenColor_ == textColor)) {
        // The pen QPainter::setPen(const QColor&) makes.
        textPen_ = QPen(textColor.isValid() ? textColor : QColor(Qt::black));
        textPenColor_ = textColor;
    }
    return textPen_;
}

QSizeF GCellStyle::measureText(float scale, QPaintDevice* device, const QString& text) const {
    const QFontMetricsF metrics(scaledFont(scale), device);
    return metrics.boundingRect(QRectF(), kLineFlags, text).size();
}

// Puts the scaled font and the text pen on the painter and returns the length the placing code
// calls `pixel`: two device pixels in painter units, divided by the scale. At m11 2 and scale 1 it
// is 1, at m11 4 and scale 0.5 it is 1 too. A scale of 0 counts as 1.
double GCellStyle::useTextPen(float scale, QPainter* painter) const {
    // QPainter makes a new font for its device on every setFont, also of the font it has. The
    // fields a font leaves unset come from the device: equal only with the same ones set.
    const QFont& scaled = scaledFont(scale);
    const QFont& current = painter->font();
    // A painter keeps its font object until a font is set: one found equal is not compared again.
    if (!painterFontMatched_ || !current.isCopyOf(painterFont_) ||
        current.resolve() != painterFont_.resolve()) {
        if (current.resolve() != scaled.resolve() || !(current == scaled)) painter->setFont(scaled);
        // Kept as the painter holds it, which need not be a copy of the scaled font, so that the
        // next call can recognise it by isCopyOf.
        painterFont_ = painter->font();
        painterFontMatched_ = true;
    }
    painter->setPen(textPen());
    return 2.0 / (horizontalScale(painter) * (scale == 0 ? 1.0f : scale));
}

// Measures the text and returns its box, shifted down by `pixel`. The bounds are those of the text
// and do not depend on where the rect lies, so a memo can serve a cell that has moved.
QRectF GCellStyle::placeText(float scale, QPainter* painter, const QRectF& rect,
                             const QString& text, int flags, QSizeF& bounds, double& pixel,
                             GLineTextMemo* memo) const {
    pixel = useTextPen(scale, painter);
    if (memo == nullptr) {
        bounds = painter->boundingRect(rect, flags, text).size();
    } else {
        const int dpi = painter->device()->logicalDpiY();
        // The flags are not part of this test. That holds because fitsLine, which passes
        // kLineFlags, is the one caller that hands over a memo.
        if (memo->dpi != dpi || memo->text != text || !(memo->font == painter->font())) {
            memo->setLayout(flags == kLineFlags && isPlainLine(*painter, text)
                                ? layOutLine(*painter, text)
                                : nullptr);
            // A text that could not be laid out is remembered, so that layOutShownLine does not
            // try it again on the next draw.
            memo->notPlain = memo->layout == nullptr ? text : QString();
            memo->bounds = memo->layout != nullptr
                               ? lineBounds(*memo->layout)
                               : painter->boundingRect(rect, flags, text).size();
            memo->text = text;
            memo->font = painter->font();
            memo->dpi = dpi;
            // No rect has this width, so the elided text of the former text or font is not used
            // again.
            memo->elidedWidth = -1;
        }
        bounds = memo->bounds;
    }
    return alignRect(rect, bounds.width(), bounds.height()).translated(0, pixel);
}

QString GCellStyle::elided(float scale, QPainter* painter, const QRectF& rect, const QString& text,
                           GLineTextMemo* memo) const {
    // A memo was checked against the text and font by placeText.
    if (memo != nullptr && memo->elidedWidth == rect.width()) return memo->elided;
    const QFontMetricsF metrics(scaledFont(scale), painter->device());
    // Elided to the full width of the rect; the margins are not taken off.
    QString shown = metrics.elidedText(text, Qt::ElideRight, rect.width());
    if (memo != nullptr) {
        memo->elided = shown;
        memo->elidedWidth = rect.width();
    }
    return shown;
}

// `placed` is set for a text that does not fit as well, and drawElidedText draws the elided line
// in it.
bool GCellStyle::textFitsWrapped(float scale, QPainter* painter, const QRectF& rect,
                                 const QString& text, QRectF& placed) {
    QSizeF bounds;
    double pixel = 0;
    placed = placeText(scale, painter, rect, text, kWrappedFlags, bounds, pixel);
    return wrappedFits(bounds, placed, rect, pixel);
}

std::size_t GLineLayouts::TextHash::operator()(const QString& text) const {
    return qHash(text);
}

// Finds or makes the entry for this text, font and resolution. Text that is no plain line gets an
// entry with a null layout, so it is not examined again. The returned pointer holds until the next
// call, which can grow the vector or clear the whole store.
GLineLayouts::Line* GLineLayouts::kept(const QPainter& painter, const QString& text) {
    if (painter.layoutDirection() == Qt::RightToLeft) return nullptr;
    const int dpi = painter.device()->logicalDpiY();
    std::vector<Line>& lines = lines_[text];
    for (Line& line : lines) {
        if (line.dpi == dpi && line.font == painter.font()) return &line;
    }
    // A full store is emptied rather than trimmed. Clearing also destroys the vector that `lines`
    // refers to, hence the fresh look-up instead of going on here.
    if (count_ >= kMaxLines) {
        clear();
        return kept(painter, text);
    }
    std::unique_ptr<QTextLayout> layout =
        isPlainLine(painter, text) ? layOutLine(painter, text) : nullptr;
    ++count_;
    lines.push_back(Line{painter.font(), dpi, std::move(layout), std::nullopt, Overflow()});
    return &lines.back();
}

// The two empty results mean different things: a null overflow says nothing is kept for this
// painter, a null layout with an overflow says the text is no plain line.
GLineLayouts::Kept GLineLayouts::keep(const QPainter& painter, const QString& text) {
    Line* line = kept(painter, text);
    return line != nullptr ? Kept{line->layout.get(), &line->overflow} : Kept();
}

const QTextLayout* GLineLayouts::find(const QPainter& painter, const QString& text) {
    const Line* line = kept(painter, text);
    return line != nullptr ? line->layout.get() : nullptr;
}

GLineLayouts::Found GLineLayouts::findWithInk(const QPainter& painter, const QString& text) {
    Line* line = kept(painter, text);
    if (line == nullptr || line->layout == nullptr) return Found();
    // The ink is worked out on first demand, since going through the glyphs costs more than the
    // look-up and keep and find do not need it.
    if (!line->ink) line->ink = inkBounds(line->layout->glyphRuns());
    return Found{line->layout.get(), *line->ink};
}

// Passes the line on if it fits the rect unwrapped, else returns an empty Found. `placed` is
// written in both cases, but not when there was no layout to begin with.
GLineLayouts::Found GCellStyle::fittingLine(const GLineLayouts::Found& found, const QRectF& rect,
                                            double pixel, QRectF& placed) const {
    if (found.layout == nullptr) return found;
    const QSizeF bounds = lineBounds(*found.layout);
    placed = alignRect(rect, bounds.width(), bounds.height()).translated(0, pixel);
    return fitsUnwrappedIn(bounds, rect, placed) ? found : GLineLayouts::Found();
}

// Places a line without drawing it. The result points into `lines`, so it has to be drawn before a
// further look-up there can clear the store. A null layout tells the caller to draw the text
// another way.
GPlacedLine GCellStyle::placeKeptLine(float scale, QPainter* painter, const QRectF& rect,
                                      const QString& text, GLineLayouts& lines) const {
    const double pixel = useTextPen(scale, painter);
    QRectF placed;
    const GLineLayouts::Found found =
        fittingLine(lines.findWithInk(*painter, text), rect, pixel, placed);
    if (found.layout == nullptr) return GPlacedLine();
    // The line as placed (shifted by the pen's pixel) and its ink both stay inside the rect.
    return placeLine(found, placed, kLineFlags, rect);
}

GPlacedLine GCellStyle::placeLine(const GLineLayouts::Found& found, const QRectF& rect, int flags,
                                  const QRectF& bounds) {
    GPlacedLine line;
    if (found.layout == nullptr) return line;
    line.layout = found.layout;
    const QRectF box = placeLineBox(*found.layout, rect, flags, line.origin);
    // The ink is tested besides the box because an italic or an overhanging glyph can reach beyond
    // the width the line is measured by.
    line.inside = within(box, bounds) &&
                  (found.ink.isNull() || within(found.ink.translated(line.origin), bounds));
    return line;
}

void GCellStyle::drawPlacedLine(QPainter* painter, const GPlacedLine& line) {
    // QPainter::drawText paints nothing without a pen, and drawing the layout's line directly
    // keeps to that.
    if (line.layout == nullptr || painter->pen().style() == Qt::NoPen) return;
    line.layout->lineAt(0).draw(painter, line.origin);
}

// False means that the line is missing or does not fit and nothing was drawn, so the caller goes
// on to wrap. True without a pen is meant: the text fits and there is nothing to paint.
bool GCellStyle::drawUnwrappedLine(QPainter* painter, const QRectF& rect, double pixel,
                                   const QTextLayout* layout) const {
    QRectF placed;
    if (fittingLine(GLineLayouts::Found{layout, QRectF()}, rect, pixel, placed).layout == nullptr) {
        return false;
    }
    if (painter->pen().style() == Qt::NoPen) return true;
    QPointF origin;
    placeLineBox(*layout, placed, kLineFlags, origin);
    layout->lineAt(0).draw(painter, origin);
    return true;
}

// Tries the text on one line, then wrapped, then cut to one elided line, and returns whether the
// whole text was shown. With `lines` the measures of the last two steps are kept per text; without
// it they are made anew on each call.
bool GCellStyle::drawElidedText(float scale, QPainter* painter, const QRectF& rect,
                                const QString& text, GLineLayouts* lines) {
    const double pixel = useTextPen(scale, painter);
    if (lines != nullptr) {
        // One look-up for the line and what its overflow needs.
        const GLineLayouts::Kept kept = lines->keep(*painter, text);
        if (drawUnwrappedLine(painter, rect, pixel, kept.layout)) return true;
        if (kept.overflow != nullptr) {
            return drawOverflow(scale, pixel, painter, rect, text, *kept.overflow, *lines);
        }
    } else if (isPlainLine(*painter, text)) {
        const std::unique_ptr<QTextLayout> own = layOutLine(*painter, text);
        if (drawUnwrappedLine(painter, rect, pixel, own.get())) return true;
    }
    QRectF placed;
    if (textFitsWrapped(scale, painter, rect, text, placed)) {
        painter->drawText(placed, kWrappedDrawFlags, text);
        return true;
    }
    painter->drawText(placed, kElidedFlags, elided(scale, painter, rect, text));
    return false;
}

bool GCellStyle::drawOverflow(float scale, double pixel, QPainter* painter, const QRectF& rect,
                              const QString& text, GLineLayouts::Overflow& overflow,
                              GLineLayouts& lines) {
    // As textFitsWrapped, then the elided draw, with what the rect's size needs kept.
    if (!overflow.rect || *overflow.rect != rect.size()) {
        overflow.wrapped = painter->boundingRect(rect, kWrappedFlags, text).size();
        // The elided text is cut to the old width, so it goes together with the wrapped bounds and
        // is made again if wrapping fails.
        overflow.elided.reset();
        overflow.rect = rect.size();
    }
    const QSizeF bounds = overflow.wrapped;
    const QRectF placed = alignRect(rect, bounds.width(), bounds.height()).translated(0, pixel);
    if (wrappedFits(bounds, placed, rect, pixel)) {
        painter->drawText(placed, kWrappedDrawFlags, text);
        return true;
    }
    if (!overflow.elided) overflow.elided = elided(scale, painter, rect, text);
    // Copied: the look-up below may let the kept lines go.
    const QString shown = *overflow.elided;
    // `overflow` lives in the store this look-up may clear and must not be touched from here on.
    const QTextLayout* layout = shown.isEmpty() ? nullptr : lines.find(*painter, shown);
    if (layout == nullptr) {
        painter->drawText(placed, kElidedFlags, shown);
    } else if (painter->pen().style() != Qt::NoPen) {
        QPointF origin;
        placeLineBox(*layout, placed, kElidedFlags, origin);
        layout->lineAt(0).draw(painter, origin);
    }
    return false;
}

bool GCellStyle::textFitsLine(float scale, QPainter* painter, const QRectF& rect,
                              const QString& text, QRectF& placed) {
    return fitsLine(scale, painter, rect, text, placed, nullptr);
}

bool GCellStyle::fitsLine(float scale, QPainter* painter, const QRectF& rect, const QString& text,
                          QRectF& placed, GLineTextMemo* memo) const {
    QSizeF bounds;
    double pixel = 0;
    placed = placeText(scale, painter, rect, text, kLineFlags, bounds, pixel, memo);
    // A line may run over by a tenth of the rect's width before it is elided. With a rect of 100,
    // no margins, left alignment and a pixel of 1, a text of 108 is over by 7 and is drawn whole;
    // one of 112 is over by 11 and is cut.
    return bounds.width() - (placed.width() + pixel) <= rect.width() * 0.1;
}

bool GCellStyle::drawText(float scale, QPainter* painter, const QRectF& rect, const QString& text,
                          GLineTextMemo* memo) {
    // Draws from the memo when the shown line could be laid out. Otherwise it goes on to
    // QPainter::drawText, where the memo still saves measuring and eliding again.
    if (memo != nullptr) {
        const GShownLine line = placeShownLine(scale, painter, rect, text, *memo);
        if (line.kept) {
            drawShownLine(scale, painter, line);
            return line.fits;
        }
    }
    QRectF placed;
    const bool fits = fitsLine(scale, painter, rect, text, placed, memo);
    painter->drawText(placed, kLineFlags, fits ? text : elided(scale, painter, rect, text, memo));
    return fits;
}

// Decides what is shown, the text or its elided form, and where, without drawing it. The result
// points into the memo and is valid until the memo takes another layout.
GShownLine GCellStyle::placeShownLine(float scale, QPainter* painter, const QRectF& rect,
                                      const QString& text, GLineTextMemo& memo) const {
    GShownLine line;
    QRectF placed;
    line.fits = fitsLine(scale, painter, rect, text, placed, &memo);
    const QString shown = line.fits ? text : elided(scale, painter, rect, text, &memo);
    // Nothing is left to show, which counts as kept with a null layout: drawShownLine then draws
    // nothing and shownLineWithin is true.
    if (shown.isEmpty()) {
        line.kept = true;
        return line;
    }
    if (!layOutShownLine(*painter, shown, memo)) return line;
    line.kept = true;
    line.layout = memo.layout.get();
    // The glyph runs are taken from the layout once and used again by later draws of the same
    // line.
    if (!memo.glyphs) {
        memo.glyphs = GLineTextMemo::Glyphs{line.layout->text(), lineHeight(*line.layout),
                                            line.layout->glyphRuns()};
    }
    line.runs = &memo.glyphs->runs;
    line.origin = lineOriginAtBottom(placed, memo.glyphs->height);
    return line;
}

bool GCellStyle::shownLineWithin(const QPainter& painter, const GShownLine& line,
                                 GLineTextMemo& memo, const QRectF& bounds) {
    // A line that was not kept has no known extent, so it cannot be vouched for.
    if (!line.kept) return false;
    if (line.layout == nullptr) return true;
    if (!memo.ink) memo.ink = inkBounds(*line.runs);
    return inkWithin(painter, memo.ink->translated(line.origin), bounds);
}

bool GCellStyle::inkWithin(const QPainter& painter, const QRectF& ink, const QRectF& bounds) {
    if (ink.isNull()) return true;
    const QTransform& transform = painter.transform();
    // Under a rotation or shear the ink is no upright rect on the device, and a zero scale would
    // be divided by below.
    if (transform.type() > QTransform::TxScale || transform.m11() == 0 || transform.m22() == 0) {
        return false;
    }
    const double dx = 1 / std::abs(transform.m11());
    const double dy = 1 / std::abs(transform.m22());
    // The ink is widened by one device pixel on each side, which leaves room for smoothed edges:
    // at a scale of 2 that is 0.5 units.
    return within(ink.adjusted(-dx, -dy, dx, dy), bounds);
}

void GCellStyle::drawShownLine(float scale, QPainter* painter, const GShownLine& line) const {
    if (line.layout == nullptr) return;
    useTextPen(scale, painter);
    if (painter->pen().style() == Qt::NoPen) return;
    // Glyph runs carry no characters: any device but a raster one (a printer, a recording)
    // gets the line with its text.
    const QPaintEngine* engine = painter->paintEngine();
    if (engine == nullptr || engine->type() != QPaintEngine::Raster) {
        line.layout->lineAt(0).draw(painter, line.origin);
        return;
    }
    // A layout's line starts at its origin taken to the 64th of a unit its glyphs are placed in.
    const QPointF origin(std::trunc(line.origin.x() * 64) / 64,
                         std::trunc(line.origin.y() * 64) / 64);
    for (const QGlyphRun& run : *line.runs) painter->drawGlyphRun(origin, run);
}

// Same placing and the same tenth of tolerance as fitsLine, but measured on the layout kept in
// `lines`. Text without a kept layout goes to the overload that asks the painter.
bool GCellStyle::drawText(float scale, QPainter* painter, const QRectF& rect, const QString& text,
                          GLineLayouts& lines) {
    const double pixel = useTextPen(scale, painter);
    const QTextLayout* layout = lines.find(*painter, text);
    if (layout == nullptr) return drawText(scale, painter, rect, text);
    const QSizeF bounds = lineBounds(*layout);
    const QRectF placed = alignRect(rect, bounds.width(), bounds.height()).translated(0, pixel);
    const bool fits = bounds.width() - (placed.width() + pixel) <= rect.width() * 0.1;
    if (!fits) {
        const QString shown = elided(scale, painter, rect, text);
        // This look-up may clear the store and the first layout with it. Bounds, box and fit were
        // taken from that layout before, so it is not needed any more.
        layout = lines.find(*painter, shown);
        if (layout == nullptr) {
            painter->drawText(placed, kLineFlags, shown);
            return false;
        }
    }
    if (painter->pen().style() != Qt::NoPen) drawLineAtBottom(painter, placed, *layout);
    return fits;
}

// Makes the memo's layout that of `shown`, which can be the elided text while memo.bounds and
// memo.text stay those of the full text. That is why the layout's own text is compared here and
// not memo.text.
bool GCellStyle::layOutShownLine(const QPainter& painter, const QString& shown,
                                 GLineTextMemo& memo) {
    if (painter.layoutDirection() == Qt::RightToLeft) return false;
    if (memo.layout == nullptr ||
        (memo.glyphs ? memo.glyphs->text : memo.layout->text()) != shown) {
        // An empty `shown` would equal an empty notPlain; placeShownLine returns before calling
        // with one.
        if (shown == memo.notPlain) return false;
        memo.setLayout(isPlainLine(painter, shown) ? layOutLine(painter, shown) : nullptr);
        if (memo.layout == nullptr) {
            memo.notPlain = shown;
            return false;
        }
    }
    return true;
}

bool GCellStyle::drawFramedText(float scale, QPainter* painter, const QRectF& rect,
                                const QString& text, const QColor& frame) {
    const bool fits = drawText(scale, painter, rect, text);
    // The frame's pen is set after the text, because drawText puts the text pen on the painter.
    painter->setPen(QPen(frame));
    painter->drawRect(rect);
    return fits;
}

// Scales the image to the rect with its proportions kept and centres it along the side with room
// left. An image of 200 by 100 in a rect of 100 by 100 has factors 0.5 and 1, so it is drawn 50
// high, 25 below the top.
void GCellStyle::drawImage(QPainter* painter, const QRectF& rect, const QImage& image) const {
    if (image.width() <= 0 || image.height() <= 0) return;
    // Written as a negated comparison so that a NaN size is turned away too.
    if (!(rect.width() > 0) || !(rect.height() > 0)) return;
    const double sx = rect.width() / image.width();
    const double sy = rect.height() / image.height();
    if (sx < sy) {
        const double height = image.height() * sx;
        painter->drawImage(
            QRectF(rect.left(), rect.top() + (rect.height() - height) * 0.5, rect.width(), height),
            image);
    } else {
        const double width = image.width() * sy;
        painter->drawImage(
            QRectF(rect.left() + (rect.width() - width) * 0.5, rect.top(), width, rect.height()),
            image);
    }
}

// Fills the rect and, for the raised and recessed modes, draws light and dark edges over the fill.
// The two modes differ just in which pair of sides gets the light colour. The painter is left with
// the last edge pen.
bool GCellStyle::drawFill(QPainter* painter, const QRectF& rect) const {
    if (!hasFill()) return false;
    painter->fillRect(rect, fillColor);
    if (fillMode == FS_SOLID) return true;
    const QColor light = fillColor.lighter(150);
    const QColor dark = fillColor.darker(150);
    const QColor& leftTop = fillMode == FS_RAISED ? light : dark;
    const QColor& rightBottom = fillMode == FS_RAISED ? dark : light;
    painter->setPen(QPen(leftTop, 0));
    painter->drawLine(rect.bottomLeft(), rect.topLeft());
    painter->drawLine(rect.topLeft(), rect.topRight());
    painter->setPen(QPen(rightBottom, 0));
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomRight(), rect.bottomLeft());
    return true;
}

void GCellStyle::drawBorders(QPainter* painter, const QRectF& rect) const {
    // Neighbouring sides share a corner point, so a later side paints over an earlier one there,
    // the bottom line last.
    const std::pair<const GCellLine*, std::pair<QPointF, QPointF>> segments[] = {
        {&leftLine, {rect.bottomLeft(), rect.topLeft()}},
        {&topLine, {rect.topLeft(), rect.topRight()}},
        {&rightLine, {rect.topRight(), rect.bottomRight()}},
        {&bottomLine, {rect.bottomRight(), rect.bottomLeft()}}};
    for (const auto& segment : segments) {
        if (!segment.first->visible) continue;
        painter->setPen(segment.first->pen);
        painter->drawLine(segment.second.first, segment.second.second);
    }
}

// The groups behave differently when values are missing. Font, text colour and margins keep what
// the style had, while alignment and fill go back to their defaults and the borders are hidden.
// Reading a record into a used style can therefore give another result than reading it into a new
// one.
bool GCellStyle::read(const kiv::data::Record& record) {
    const kiv::data::Record& fontRecord = styleChild(record, FontKey);
    if (fontRecord.isValid()) {
        std::wstring family;
        if (readStyleText(fontRecord, "name", family))
            font.setFamily(QString::fromStdWString(family));
        bool flag = false;
        if (fontRecord.getValueByName("bold", flag)) font.setWeight(flag ? 75 : 50);
        if (fontRecord.getValueByName("underline", flag)) font.setUnderline(flag);
        if (fontRecord.getValueByName("strikeout", flag)) font.setStrikeOut(flag);
        if (fontRecord.getValueByName("italic", flag)) {
            font.setStyle(flag ? QFont::StyleItalic : QFont::StyleNormal);
        }
        float height = 0;
        if (fontRecord.getValueByName("height", height)) font.setPointSizeF(height);
        if (hasStyleValue(fontRecord, "color")) {
            textColor = G3::readColorValue(fontRecord.getValueByName("color"));
        }
    }

    alignment = kDefaultAlignment;
    const kiv::data::Record& align = styleChild(record, AlignmentKey);
    if (align.isValid()) {
        std::wstring word;
        if (readStyleText(align.at("horizontal"), "value", word)) {
            // A word other than the two tested centres the text; a value that is no text leaves
            // the default alignment.
            const int horizontal = word == L"居左"   ? Qt::AlignLeft
                                   : word == L"居右" ? Qt::AlignRight
                                                     : Qt::AlignHCenter;
            alignment = (alignment & ~kHorizontalMask) | horizontal;
        }
        if (readStyleText(align.at("vertical"), "value", word)) {
            const int vertical = word == L"居顶"   ? Qt::AlignTop
                                 : word == L"居底" ? Qt::AlignBottom
                                                   : Qt::AlignVCenter;
            alignment = (alignment & ~kVerticalMask) | vertical;
        }
    }

    const kiv::data::Record& border = styleChild(record, BorderKey);
    GCellLine* lines[] = {&leftLine, &topLine, &rightLine, &bottomLine};
    const char* const sides[] = {"left", "top", "right", "bottom"};
    for (int i = 0; i < 4; ++i) {
        if (border.isValid()) {
            // The line resets itself when the side's record is not valid, so a border that names
            // one side hides the other three.
            lines[i]->read(border.at(sides[i]));
        } else {
            lines[i]->visible = false;
        }
    }

    float* margins[] = {&marginLeft, &marginTop, &marginRight, &marginBottom};
    // "marge" is read before "margin", so where both give a side the latter wins: a left of 3 here
    // and of 5 there ends as 5.
    const kiv::data::Record& marge = styleChild(record, MargeKey);
    if (marge.isValid()) {
        for (int i = 0; i < 4; ++i) {
            const kiv::data::Record& side = marge.at(sides[i]);
            if (side.isValid()) side.getValueByName("size", *margins[i]);
        }
    }
    readFill(styleChild(record, FillKey));
    const kiv::data::Record& margin = styleChild(record, MarginKey);
    if (margin.isValid()) {
        for (int i = 0; i < 4; ++i) margin.getValueByName(sides[i], *margins[i]);
    }
    return true;
}

// Values that read would assume anyway are mostly left out, and switched-off font flags are not
// written as false. Reading the record back restores the font flags in a new style, but does not
// switch off a bold that the target already has.
void GCellStyle::write(kiv::data::Record& record, bool writeDefaults) const {
    kiv::data::Record& fontRecord = record.get("font");
    fontRecord.setValueByName("name", font.family().toStdWString());
    // read sets 75 for bold and 50 otherwise, so the limit lies between them. A weight of 60 is
    // written as bold and comes back as 75.
    if (font.weight() > 57) fontRecord.setValueByName("bold", true);
    if (font.underline()) fontRecord.setValueByName("underline", true);
    if (font.strikeOut()) fontRecord.setValueByName("strikeout", true);
    if (font.style() != QFont::StyleNormal) fontRecord.setValueByName("italic", true);
    fontRecord.setValueByName("height", static_cast<float>(font.pointSizeF()));
    if (!isOpaqueBlack(textColor)) {
        fontRecord.setValueByName("color", kiv::gui::colorToText(textColor));
    }

    // A default alignment writes no record, since read starts from it. For another one, left and
    // vertically centred are named only with writeDefaults.
    if (alignment != kDefaultAlignment) {
        const wchar_t* horizontal = (alignment & Qt::AlignRight)     ? L"居右"
                                    : (alignment & Qt::AlignHCenter) ? L"居中"
                                    : writeDefaults                  ? L"居左"
                                                                     : nullptr;
        const wchar_t* vertical = (alignment & Qt::AlignTop)      ? L"居顶"
                                  : (alignment & Qt::AlignBottom) ? L"居底"
                                  : writeDefaults                 ? L"居中"
                                                                  : nullptr;
        kiv::data::Record& align = record.get("alignment");
        if (horizontal) align.get("horizontal").setValueByName("value", std::wstring(horizontal));
        if (vertical) align.get("vertical").setValueByName("value", std::wstring(vertical));
    }

    const GCellLine* lines[] = {&leftLine, &topLine, &rightLine, &bottomLine};
    const char* const sides[] = {"left", "top", "right", "bottom"};
    bool anyVisible = false;
    for (const GCellLine* line : lines) anyVisible = anyVisible || line->visible;
    if (anyVisible) {
        kiv::data::Record& border = record.get("border");
        for (int i = 0; i < 4; ++i) {
            // A line that is visible but has no pen style or a fully transparent colour is not
            // written.
            if (lines[i]->isDrawn()) lines[i]->write(border.get(sides[i]));
        }
    }
    if (fillColor.alpha() > 0 && fillMode != NoFill) writeFill(record.get("fill"));
    kiv::data::Record& margin = record.get("margin");
    const float margins[] = {marginLeft, marginTop, marginRight, marginBottom};
    // The margins are written for the four sides without regard to defaults, because read would
    // otherwise keep the target's own. They go under "margin", the child that wins in read.
    for (int i = 0; i < 4; ++i) margin.setValueByName(sides[i], margins[i]);
}

bool GCellStyle::sameAs(const GCellStyle& other) const {
    return name == other.name && leftLine == other.leftLine && topLine == other.topLine &&
           rightLine == other.rightLine && bottomLine == other.bottomLine &&
           fillMode == other.fillMode && fillColor == other.fillColor &&
           alignment == other.alignment && marginLeft == other.marginLeft &&
           marginTop == other.marginTop && marginRight == other.marginRight &&
           marginBottom == other.marginBottom && textColor == other.textColor && font == other.font;
}

// Must agree with sameAs: styles that are equal there need the same hash here. A field compared
// there may be left out, at the cost of more collisions, but one that is not compared there must
// not be mixed in.
std::size_t GCellStyle::hash() const {
    std::size_t seed = qHash(font);
    const auto mix = [&seed](std::size_t value) {
        // The seed enters shifted, so the order counts and swapped left and right margins normally
        // give another hash.
        seed ^= value + 0x9e3779b9 + (seed << 6) + (seed >> 2);
    };
    mix(qHash(textColor.rgba()));
    mix(qHash(fillColor.rgba()));
    mix(static_cast<std::size_t>(fillMode));
    mix(static_cast<std::size_t>(alignment));
    for (const GCellLine* line : {&leftLine, &topLine, &rightLine, &bottomLine}) {
        // The pen of a hidden line is left out and 0 takes its place, which keeps the number of
        // mixed values the same.
        mix(line->visible ? qHash(line->pen.color().rgba()) ^ std::size_t(line->pen.style()) : 0);
        mix(std::hash<float>()(line->width));
    }
    for (const float margin : {marginLeft, marginTop, marginRight, marginBottom}) {
        mix(std::hash<float>()(margin));
    }
    mix(std::hash<std::wstring>()(name));
    // The font's hash leaves out a size given in points.
    mix(std::hash<double>()(font.pointSizeF()));
    return seed;
}

// Compares just the children that read uses, so records differing elsewhere, in position or field
// say, count as the same style. A child present in one record and missing in the other makes them
// differ.
bool GCellStyle::sameStyleKeys(const kiv::data::Record& a, const kiv::data::Record& b) {
    for (int key = 0; key < kStyleKeyCount; ++key) {
        const kiv::data::Record& x = styleChild(a, StyleKey(key));
        const kiv::data::Record& y = styleChild(b, StyleKey(key));
        if (x.isValid() != y.isValid() || (x.isValid() && !x.as(y))) return false;
    }
    return true;
}

// A colour alone gives a solid fill, a known style word alone gives that style in white. With
// both, the word decides the mode; an unknown word leaves what the colour set.
void GCellStyle::readFill(const kiv::data::Record& fill) {
    fillMode = NoFill;
    fillColor = QColor(255, 255, 255, 255);
    if (!fill.isValid()) return;
    if (hasStyleValue(fill, "color")) {
        fillColor = G3::readColorValue(fill.getValueByName("color"));
        fillMode = FS_SOLID;
    }
    std::wstring word;
    if (readStyleText(fill, "style", word)) {
        const std::string narrow = kiv::toString(word);
        for (int mode = FS_SOLID; mode <= FS_RECESSED; ++mode) {
            if (narrow == kFillStyleWords[mode - 1]) fillMode = mode;
        }
    }
}

// The style is written for a solid fill too: white is left out as the colour read starts from, so
// without the word a white fill would come back as no fill.
void GCellStyle::writeFill(kiv::data::Record& fill) const {
    if (fillMode >= FS_SOLID && fillMode <= FS_RECESSED) {
        fill.setValueByName("style", std::string(kFillStyleWords[fillMode - 1]));
    }
    if (fillColor != QColor(255, 255, 255, 255)) {
        fill.setValueByName("color", kiv::gui::colorToText(fillColor));
    }
}
