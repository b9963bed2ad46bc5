/*
 * Keeps the font, colours, margins and alignment of one cell style, and uses them to place content
 * and paint the cell's background and borders. loadDefine takes the values from a definition
 * record, and contentRect, fillBackground and drawBorders read them. Each entry is paired with a
 * style component that is told about the entry on construction and again, with null, on
 * destruction. Font changes go through setFont, which keeps the metrics and the cached text sizes
 * in step with the font.
 */
#include "kiv.grid/style/styleentry.h"

#include <QPainter>
#include <QPen>
#include <QString>
#include <atomic>

#include "kiv.grid/gridids.h"
#include "kiv.grid/istyle.h"
#include "kiv.grid/style/colors.h"
#include "kiv/component/componentinfo.h"
#include "kiv/data/record.h"

namespace kiv::grid {

namespace {

QFont newEntryFont() {
    QFont font(QStringLiteral("Arial"), 10);
    // The weight loadDefine knows as "DemiBold".
    font.setWeight(63);
    font.setItalic(false);
    return font;
}

// A word of a definition to its code, compared without regard to case; -1 when unknown.
int codeOfWord(const std::string& word, std::initializer_list<std::pair<const char*, int>> words) {
    const QString text = QString::fromStdString(word);
    for (const auto& [name, code] : words) {
        if (text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return code;
    }
    return -1;
}

// "Right | VCenter": the flags of the known words together.
int alignmentOfWords(const std::string& text) {
    // "Right | VCenter" gives 0x2 | 0x80 = 0x82, and "center" is hcenter and vcenter together,
    // 0x84.
    int flags = 0;
    for (const QString& part : QString::fromStdString(text).split('|')) {
        const int code = codeOfWord(part.trimmed().toLower().toStdString(), {{"left", 0x1},
                                                                             {"right", 0x2},
                                                                             {"hcenter", 0x4},
                                                                             {"top", 0x20},
                                                                             {"bottom", 0x40},
                                                                             {"vcenter", 0x80},
                                                                             {"center", 0x84}});
        // An unknown word yields -1, which has every bit set and would turn on all flags if it
        // were combined.
        if (code > 0) flags |= code;
    }
    return flags;
}

// Compared with regard to case, unlike the words above. No text leads to style 0, in which
// fillBackground uses the caller's colour.
int fillStyleOfText(const std::string& text) {
    if (text == "FS_RAISED") return 2;
    if (text == "FS_RECESSED") return 3;
    return 1;  // "FS_SOLID" and any other text
}

}  // namespace

StyleEntry::StyleEntry() : font_(newEntryFont()), metrics_(font_) {
    style_.____attach(createComponent(std::string(kStyleClass), nullptr));
    if (IStyle* style = style_.get()) style->attachEntry(this);
}

StyleEntry::~StyleEntry() {
    // Others may still hold the style after the release below, so it must first forget the entry
    // that is going away.
    if (IStyle* style = style_.get()) style->attachEntry(nullptr);
    style_.release();
}

namespace {
// One count for all entries, raised by each real font change.
std::atomic<uint64_t> fontChangeCount{0};
}

void StyleEntry::setFont(const QFont& font) {
    // An equal font keeps the cached sizes and does not raise the count, so loading the same
    // definition again costs no new measuring.
    if (font == font_) return;
    font_ = font;
    metrics_ = QFontMetrics(font_);
    textSizes_.clear();
    ++fontChangeCount;
}

// An unchanged number tells a caller that no entry has changed its font since the last look; a
// higher one does not tell which entry did.
uint64_t StyleEntry::fontChanges() {
    return fontChangeCount.load();
}

void StyleEntry::loadDefine(const data::Record& define) {
    // Works on a copy, so keys that are missing keep their present values and setFont sees one
    // change, however many keys are given.
    QFont font = font_;
    if (define.indexOf("font") >= 0) {
        const data::Record& part = define.const_at("font");
        int size = 0;
        if (part.getValueByName("size", size) && size > 0) font.setPointSize(size);
        std::wstring family;
        if (part.getValueByName("family", family)) font.setFamily(QString::fromStdWString(family));
        std::string word;
        if (part.getValueByName("weight", word)) {
            const int weight = codeOfWord(
                word,
                {{"Light", 25}, {"Normal", 50}, {"DemiBold", 63}, {"Bold", 75}, {"Black", 87}});
            if (weight >= 0) font.setWeight(weight);
        }
        if (part.getValueByName("style", word)) {
            // Any word other than "Italic" turns italic off; only a missing key leaves it alone.
            font.setItalic(codeOfWord(word, {{"Italic", 1}}) == 1);
        }
        if (part.getValueByName("text_decoration", word)) {
            const int decoration = codeOfWord(word, {{"None", 0},
                                                     {"Blink", 1},
                                                     {"Underline", 2},
                                                     {"Line-through", 3},
                                                     {"Overline", 4}});
            // Kept in the entry and not in the QFont, so it changes neither the metrics nor the
            // font count. "None" is 0, hence the test for >= 0.
            if (decoration >= 0) textDecoration = decoration;
        }
    }
    setFont(font);
    if (define.indexOf("background") >= 0) {
        const data::Record& part = define.const_at("background");
        unsigned int color = 0;
        // The low byte is red and the alpha byte is ignored: 0x000000FF becomes opaque red.
        if (part.getValueByName("color", color)) fillColor = unpackOpaqueColor(color);
        std::string text;
        // A background without "fillstyle" goes back to solid, while one without "color" keeps the
        // earlier colour.
        fillStyle = part.getValueByName("fillstyle", text) ? fillStyleOfText(text) : 1;
    }
    if (define.indexOf("outline") >= 0) {
        const data::Record& part = define.const_at("outline");
        unsigned int color = 0;
        if (part.getValueByName("color", color)) borderColor = unpackOpaqueColor(color);
        int width = 0;
        if (part.getValueByName("width", width) && width > 0) borderWidth = width;
        const std::pair<const char*, int*> margins[] = {{"leftmarge", &marginLeft},
                                                        {"topmarge", &marginTop},
                                                        {"rightmarge", &marginRight},
                                                        {"bottommarge", &marginBottom}};
        for (const auto& [key, margin] : margins) {
            int value = 0;
            *margin = part.getValueByName(key, value) ? value : 0;
        }
        std::string words;
        if (part.getValueByName("alignment", words)) {
            const int flags = alignmentOfWords(words);
            if (flags != 0) alignment = flags;
        }
    }
}

// Places content of w by h within the margins. Bottom wins over top and right over left; with
// neither flag of a pair set the content is centred, so 0x4 and 0x80 are not tested.
CellBounds StyleEntry::contentRect(const CellBounds& cell, int w, int h) const {
    CellBounds r{cell.left + marginLeft, cell.top + marginTop, cell.right - marginRight,
                 cell.bottom - marginBottom};
    const int top = r.top;
    const int bottom = r.bottom;
    if (alignment & 0x40) {
        // Both rows count as inside: from 0 to 19 with h = 10, bottom gives 10 to 19 and top gives
        // 0 to 9.
        r.top = bottom - h + 1;
    } else if (alignment & 0x20) {
        r.bottom = top + h - 1;
    } else {
        // From 0 to 19 with h = 10, d is 5 and the result 6 to 15. Content that is too high makes
        // d negative and sticks out at both ends: h = 30 gives -4 to 25.
        const int d = (bottom - top - h + 1) / 2;
        r.top = top + d + 1;
        r.bottom = bottom - d + 1;
    }
    const int left = r.left;
    const int right = r.right;
    if (alignment & 0x2) {
        r.left = right - w - 1;
    } else if (alignment & 0x1) {
        r.right = left + w + 1;
    } else {
        const int d = (right - left - w + 1) / 2;
        // Content too wide to centre keeps the full width between the margins. From 0 to 99 with w
        // = 40, d is 30 and the result 30 to 70.
        if (d > 0) {
            r.left = left + d;
            r.right = right - d + 1;
        }
    }
    return r;
}

void StyleEntry::drawBorders(QPainter& painter, const CellBounds& b) const {
    // The bits are 1 left, 2 top, 4 right and 8 bottom, so 3 draws left and top. loadDefine sets
    // colour and width but not the sides.
    if (borderSides == 0) return;
    painter.setPen(QPen(QBrush(borderColor), borderWidth, static_cast<Qt::PenStyle>(penStyle)));
    if (borderSides & 1) painter.drawLine(b.left, b.top, b.left, b.bottom + 1);
    if (borderSides & 2) painter.drawLine(b.left, b.top, b.right + 1, b.top);
    // The right and bottom lines lie one pixel outside the bounds.
    if (borderSides & 4) painter.drawLine(b.right + 1, b.top, b.right + 1, b.bottom + 1);
    if (borderSides & 8) painter.drawLine(b.left, b.bottom + 1, b.right + 1, b.bottom + 1);
}

void StyleEntry::fillBackground(QPainter& painter, const CellBounds& b, int columnSpan, int rowSpan,
                                const QColor& background, bool force) const {
    // Leaves out the right column and the bottom row: 10 to 29 is 19 wide. The solid fill adds the
    // bottom row back.
    const int width = b.right - b.left;
    const int height = b.bottom - b.top;
    switch (fillStyle) {
        case 0:
            // Without a fill of its own, the cell is painted only when forced or when it spans
            // several columns or rows.
            if (!force && columnSpan <= 1 && rowSpan < 2) return;
            painter.fillRect(b.left, b.top, width, height, background);
            return;
        case 1:
            painter.fillRect(b.left, b.top, width, height + 1, fillColor);
            return;
        case 2:
        case 3: {
            painter.fillRect(b.left, b.top, width, height, fillColor);
            const bool raised = fillStyle == 2;
            const QColor light = fillColor.lighter(150);
            const QColor dark = fillColor.darker(150);
            const int inset = raised ? 1 : 0;
            // Light on the left and top with dark on the right and bottom looks raised; the
            // recessed style swaps the two and puts the top edge one row higher.
            painter.setPen(raised ? light : dark);
            painter.drawLine(b.left, b.bottom, b.left, b.top + inset);
            painter.drawLine(b.left, b.top + inset, b.right - 2, b.top + inset);
            painter.setPen(raised ? dark : light);
            painter.drawLine(b.right - 2, b.top + inset, b.right - 2, b.bottom);
            painter.drawLine(b.right - 2, b.bottom, b.left, b.bottom);
            return;
        }
        default:
            return;
    }
}

}  // namespace kiv::grid
