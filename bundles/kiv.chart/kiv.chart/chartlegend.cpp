/*
 * Places labelled entries in centred rows and paints them from the stored places. Entries are
 * addressed by their index in the list last given to setEntries. A text is laid out as soon as it
 * changes, but its entry does not move then: placed_ is cleared when sizes may have changed, and
 * place() does the moving and sets the bounds. So place() has to follow setLook, setEntries and a
 * setValue that changed an entry's size, or paint() goes on using the earlier places.
 */
#include "kiv.chart/chartlegend.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "kiv.chart/textlayout.h"

namespace kiv::chart {

namespace {

constexpr double kSwatch = 10;    // the swatch's side
constexpr double kSwatchGap = 5;  // between the swatch and the text
constexpr double kEntryGap = 16;  // between entries of a row
constexpr double kPadding = 4;    // above and below the rows

}  // namespace

ChartLegend::ChartLegend(QGraphicsItem* parent) : QGraphicsItem(parent) {}

void ChartLegend::setLook(const QFont& font, const QColor& textColour) {
    font_ = font;
    textColour_ = textColour;
    prepareTexts();
    placed_ = false;
    update();
}

void ChartLegend::prepareTexts() {
    for (Entry& entry : entries_) {
        entry.text.prepare(layout_, font_);
        // The image holds glyphs painted for the earlier font, colour or transform, so it must go
        // whenever the text is prepared again.
        entry.image.reset();
    }
}

void ChartLegend::setEntries(const std::vector<QString>& labels) {
    prepareGeometryChange();
    entries_.clear();
    for (const QString& label : labels) {
        Entry entry;
        entry.label = label;
        keepText(entry.text, label, font_, layout_);
        entries_.push_back(std::move(entry));
    }
    // Until place() runs, the new entries sit at the origin without a width, while rows_ still
    // counts the old rows.
    placed_ = false;
}

void ChartLegend::setColour(int entry, const QColor& colour) {
    if (entry < 0 || entry >= static_cast<int>(entries_.size())) return;
    Entry& e = entries_[static_cast<std::size_t>(entry)];
    if (e.colour == colour) return;
    e.colour = colour;
    update();
}

void ChartLegend::setValue(int entry, const QString& value) {
    if (entry < 0 || entry >= static_cast<int>(entries_.size())) return;
    Entry& e = entries_[static_cast<std::size_t>(entry)];
    if (e.value == value) return;
    e.value = value;
    keepText(e.text, text(entry), font_, layout_);
    e.image.reset();
    if (!placed_) return;
    if (entryWidth(e) != e.width || textHeight(e) != e.height) {
        // The entries move: laid out again when next placed.
        placed_ = false;
        return;
    }
    update(entryRect(e));
}

QString ChartLegend::text(int entry) const {
    if (entry < 0 || entry >= static_cast<int>(entries_.size())) return QString();
    const Entry& e = entries_[static_cast<std::size_t>(entry)];
    return e.value.isEmpty() ? e.label : e.label + QStringLiteral(": ") + e.value;
}

double ChartLegend::entryWidth(const Entry& entry) const {
    // Rounded up so that small differences between values do not move the row: texts 43.2 and 43.9
    // wide both give 10 + 5 + 44 = 59.
    return kSwatch + kSwatchGap + std::ceil(entry.text.size().width());
}

double ChartLegend::textHeight(const Entry& entry) {
    return std::ceil(entry.text.size().height());
}

QRectF ChartLegend::entryRect(const Entry& entry) const {
    // The gaps either side hold what a glyph paints past its advance.
    return QRectF(entry.at.x() - kEntryGap / 2, entry.at.y(), entry.width + kEntryGap, rowHeight_) &
           boundingRect();
}

double ChartLegend::rowHeight() const {
    // A row as high as its tallest text (a label's glyphs may come from a taller font).
    double height = std::max(kSwatch, std::ceil(QFontMetricsF(font_).height()));
    for (const Entry& entry : entries_) height = std::max(height, textHeight(entry));
    return height;
}

// Fills the rows greedily in entry order. For a width of 200 and three entries 80 wide, the first
// two use 80 + 16 + 80 = 176 and start at x 12 and 108; the third would need 272, so it gets the
// next row, at x 60.
int ChartLegend::layOut(double top, double width, double rowHeight) {
    for (Entry& entry : entries_) {
        entry.width = entryWidth(entry);
        entry.height = textHeight(entry);
    }
    int rows = 0;
    std::size_t first = 0;
    while (first < entries_.size()) {
        // As many entries as the width holds, at least one.
        double used = entries_[first].width;
        std::size_t end = first + 1;
        while (end < entries_.size()) {
            const double more = kEntryGap + entries_[end].width;
            if (used + more > width) break;
            used += more;
            ++end;
        }
        // An entry wider than the legend leaves a negative remainder, held to 0 so that its row
        // starts at the left edge.
        double x = std::floor(std::max(0.0, (width - used) / 2));
        const double y = top + kPadding + rows * rowHeight;
        for (std::size_t i = first; i < end; ++i) {
            entries_[i].at = QPointF(x, y);
            x += entries_[i].width + kEntryGap;
        }
        ++rows;
        first = end;
    }
    return rows;
}

double ChartLegend::place(double top, double width) {
    if (!placed_ || top != top_ || width != width_) {
        const double height = rowHeight();
        const int rows = layOut(top, width, height);
        // Bounds that hold repaint what they hold; others are repainted old and new.
        if (rows != rows_ || height != rowHeight_ || top != top_ || width != width_) {
            // The scene must hear of the change while boundingRect() still answers the old
            // rectangle, so this comes before the fields it is computed from.
            prepareGeometryChange();
            top_ = top;
            width_ = width;
            rows_ = rows;
            rowHeight_ = height;
        }
        placed_ = true;
        update();
    }
    // Without entries not even the padding takes room; two rows 15 high take 2 * 15 + 8 = 38.
    if (rows_ == 0) return 0;
    return rows_ * rowHeight_ + 2 * kPadding;
}

QRectF ChartLegend::boundingRect() const {
    if (rows_ == 0) return QRectF();
    return QRectF(0, top_, width_, rows_ * rowHeight_ + 2 * kPadding);
}

void ChartLegend::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const QTransform layout = layoutTransform(*painter);
    if (layout != layout_) {
        layout_ = layout;
        prepareTexts();
    }
    painter->save();
    painter->setFont(font_);
    painter->setPen(textColour_);
    for (Entry& entry : entries_) {
        const double swatchTop = entry.at.y() + std::floor((rowHeight_ - kSwatch) / 2);
        painter->fillRect(QRectF(entry.at.x(), swatchTop, kSwatch, kSwatch), entry.colour);
        const double textLeft = entry.at.x() + kSwatch + kSwatchGap;
        const double textTop =
            entry.at.y() + std::floor((rowHeight_ - entry.text.size().height()) / 2);
        // Its glyphs stay in the entry's rectangle (entryRect) right of the swatch.
        const QRectF reach(-kSwatchGap, entry.at.y() - textTop,
                           kSwatchGap + std::ceil(entry.text.size().width()) + kEntryGap / 2,
                           rowHeight_);
        // The reach is relative to the text's top left: it begins at the swatch's right edge, ends
        // 8 past the entry's width, where entryRect() ends too, and spans the row's height.
        entry.image.paint(*painter, QPointF(textLeft, textTop), entry.text, reach);
    }
    painter->restore();
}

}  // namespace kiv::chart
