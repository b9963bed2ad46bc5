/*
 * Forwards style reads, writes, text measuring and text drawing to the StyleEntry bound by
 * attachEntry. Plain fields go through onEntry; font changes go through onFont, which edits a copy
 * of the font and gives it back through StyleEntry::setFont, so that the metrics follow. Measuring
 * and drawing use that same font and metrics pair. Without an entry the operations that go through
 * these helpers answer RESULT_NONE and leave their out parameters as they were.
 */
#include "kiv.grid/style/styleimpl.h"

#include <QPainter>

#include "kiv.grid/style/colors.h"
#include "kiv.grid/style/elidedline.h"
#include "kiv.grid/style/styleentry.h"

namespace kiv::grid {

namespace {

// Weights on the 0 to 99 scale that setWeight accepts.
constexpr int kBoldWeight = 75;
constexpr int kNormalWeight = 50;
// The comparison in getBold is strict: 57 reads as not bold, 58 as bold.
constexpr int kBoldAbove = 57;
// Left, top, tabs expanded, mnemonics shown.
constexpr int kTextBlockFlags = 0xC21;

// Runs `change` on the entry; 0 without one.
template <class Change>
RESULT onEntry(StyleEntry* entry, Change change) {
    // The null check for nearly all operations sits here, so the callbacks may use the entry
    // without a test of their own.
    if (entry == nullptr) return RESULT_NONE;
    change(*entry);
    return RESULT_OK;
}

// Changes the entry's font; its metrics follow.
template <class Change>
RESULT onFont(StyleEntry* entry, Change change) {
    return onEntry(entry, [&](StyleEntry& e) {
        // font() gives a const reference, so the change is made on a copy. One setFont call per
        // operation means several changes in one callback cost a single update.
        QFont font = e.font();
        change(font);
        e.setFont(font);
    });
}

// The font comes from the same entry as the metrics, so the width used for cutting the text
// matches what is drawn. The painter keeps this font and pen afterwards; a caller that needs the
// old ones saves them itself.
void drawElided(const StyleEntry& entry, QPainter& painter, int x, int y, int width, int height,
                const std::wstring& text, const QColor& color) {
    painter.setFont(entry.font());
    painter.setPen(color);
    drawElidedLine(painter, entry.fontMetrics(), x, y, width, height,
                   QString::fromStdWString(text));
}

// Here y is the baseline of the text, not its top, as QPainter takes it for a point. No width is
// given, so the text is not shortened.
void drawAtBaseline(const StyleEntry& entry, QPainter& painter, int x, int y,
                    const std::wstring& text, const QColor& color) {
    painter.setFont(entry.font());
    painter.setPen(color);
    painter.drawText(x, y, QString::fromStdWString(text));
}

}  // namespace

uint64_t StyleImpl::owner() const {
    return reinterpret_cast<uint64_t>(entry_);
}

RESULT StyleImpl::name(std::string& out) {
    return onEntry(entry_, [&](StyleEntry& e) { out = e.name; });
}

RESULT StyleImpl::setFontFamily(const std::wstring& family) {
    return onFont(entry_, [&](QFont& f) { f.setFamily(QString::fromStdWString(family)); });
}

RESULT StyleImpl::getFontFamily(std::wstring& out) {
    return onEntry(entry_, [&](StyleEntry& e) { out = e.font().family().toStdWString(); });
}

RESULT StyleImpl::setTextColor(unsigned int color) {
    return onEntry(entry_, [&](StyleEntry& e) { e.textColor = unpackColor(color); });
}

RESULT StyleImpl::getTextColor(unsigned int& out) {
    return onEntry(entry_, [&](StyleEntry& e) { out = packColor(e.textColor); });
}

RESULT StyleImpl::setPointSize(int size) {
    // QFont needs a point size above zero. A refused size leaves the font alone, so RESULT_NONE
    // can mean a bad size as well as no entry.
    if (size <= 0) return RESULT_NONE;
    return onFont(entry_, [&](QFont& f) { f.setPointSize(size); });
}

RESULT StyleImpl::getPointSize(int& out) {
    // Qt gives -1 here for a font whose size was set in pixels.
    return onEntry(entry_, [&](StyleEntry& e) { out = e.font().pointSize(); });
}

RESULT StyleImpl::setWeight(int weight) {
    // Both ends are allowed: 0 and 99 pass, -1 and 100 are refused before the font is touched.
    if (weight < 0 || weight > 99) return RESULT_NONE;
    return onFont(entry_, [&](QFont& f) { f.setWeight(weight); });
}

RESULT StyleImpl::getWeight(int& out) {
    return onEntry(entry_, [&](StyleEntry& e) { out = e.font().weight(); });
}

RESULT StyleImpl::setItalic(bool italic) {
    return onFont(entry_, [&](QFont& f) { f.setItalic(italic); });
}

RESULT StyleImpl::getItalic(bool& out) {
    // An oblique font counts as italic too, since anything but StyleNormal does.
    return onEntry(entry_, [&](StyleEntry& e) { out = e.font().style() != QFont::StyleNormal; });
}

RESULT StyleImpl::setBold(bool bold) {
    // Overwrites the exact weight: after setWeight(63), setBold(false) leaves 50, and
    // setBold(true) then gives 75, not 63.
    return onFont(entry_, [&](QFont& f) { f.setWeight(bold ? kBoldWeight : kNormalWeight); });
}

RESULT StyleImpl::getBold(bool& out) {
    return onEntry(entry_, [&](StyleEntry& e) { out = e.font().weight() > kBoldAbove; });
}

RESULT StyleImpl::setTextDecoration(int decoration) {
    return onEntry(entry_, [&](StyleEntry& e) { e.textDecoration = decoration; });
}

RESULT StyleImpl::getTextDecoration(int& out) {
    return onEntry(entry_, [&](StyleEntry& e) { out = e.textDecoration; });
}

RESULT StyleImpl::setBorderStyleDefine(int sides) {
    // Replaces the whole mask, so sides that should stay must be passed again: 5 is left (1) plus
    // right (4).
    return onEntry(entry_, [&](StyleEntry& e) { e.borderSides = sides; });
}

RESULT StyleImpl::getBorderStyleDefine(int& out) {
    return onEntry(entry_, [&](StyleEntry& e) { out = e.borderSides; });
}

RESULT StyleImpl::setBorderColor(unsigned int color) {
    return onEntry(entry_, [&](StyleEntry& e) { e.borderColor = unpackOpaqueColor(color); });
}

RESULT StyleImpl::getBorderColor(unsigned int& out) {
    return onEntry(entry_, [&](StyleEntry& e) { out = packColor(e.borderColor); });
}

RESULT StyleImpl::setBorderWidth(int width) {
    return onEntry(entry_, [&](StyleEntry& e) { e.borderWidth = width; });
}

RESULT StyleImpl::getBorderWidth(int& out) {
    return onEntry(entry_, [&](StyleEntry& e) { out = e.borderWidth; });
}

RESULT StyleImpl::setPenStyle(int style) {
    return onEntry(entry_, [&](StyleEntry& e) { e.penStyle = style; });
}

RESULT StyleImpl::getPenStyle(int& out) {
    return onEntry(entry_, [&](StyleEntry& e) { out = e.penStyle; });
}

RESULT StyleImpl::setFillColor(unsigned int color) {
    return onEntry(entry_, [&](StyleEntry& e) { e.fillColor = unpackOpaqueColor(color); });
}

RESULT StyleImpl::getFillColor(unsigned int& out) {
    return onEntry(entry_, [&](StyleEntry& e) { out = packColor(e.fillColor); });
}

RESULT StyleImpl::setFillStyle(int style) {
    return onEntry(entry_, [&](StyleEntry& e) { e.fillStyle = style; });
}

RESULT StyleImpl::getFillStyle(int& out) {
    return onEntry(entry_, [&](StyleEntry& e) { out = e.fillStyle; });
}

// Accepts the stops without storing them and leaves the entry's gradient field alone, with or
// without an entry.
RESULT StyleImpl::setLinearGradient(const GradientStops&) {
    return RESULT_OK;
}

RESULT StyleImpl::getLinearGradient(GradientStops& out) {
    // Emptied so that a caller reusing its object does not take old stops for an answer.
    out.stops.clear();
    return RESULT_OK;
}

RESULT StyleImpl::setMarge(int left, int top, int right, int bottom) {
    return onEntry(entry_, [&](StyleEntry& e) {
        e.marginLeft = left;
        e.marginTop = top;
        e.marginRight = right;
        e.marginBottom = bottom;
    });
}

RESULT StyleImpl::margins(int& left, int& top, int& right, int& bottom) {
    return onEntry(entry_, [&](StyleEntry& e) {
        left = e.marginLeft;
        top = e.marginTop;
        right = e.marginRight;
        bottom = e.marginBottom;
    });
}

RESULT StyleImpl::setAlignment(int alignment) {
    // Both directions share one number, so a caller changing one must pass the other again. The
    // entry's default 0x81 is left (0x01) plus vertically centred (0x80).
    return onEntry(entry_, [&](StyleEntry& e) { e.alignment = alignment; });
}

RESULT StyleImpl::getAlignment(int& out) {
    return onEntry(entry_, [&](StyleEntry& e) { out = e.alignment; });
}

RESULT StyleImpl::setEntitySizePolicy(int) {
    return RESULT_OK;
}

RESULT StyleImpl::getEntitySizePolicy(int& out) {
    out = 0;
    return RESULT_OK;
}

RESULT StyleImpl::attachEntry(StyleEntry* entry) {
    // The pointer is borrowed: the entry has to stay alive while it is attached. Null unbinds.
    entry_ = entry;
    return RESULT_OK;
}

RESULT StyleImpl::loadDefine(const data::Record& define) {
    // Without an entry the record is dropped, and the answer is RESULT_OK either way.
    if (entry_ != nullptr) entry_->loadDefine(define);
    return RESULT_OK;
}

RESULT StyleImpl::setFont(const std::wstring& family, unsigned int textColor, int pointSize,
                          bool bold) {
    // Tested here because the text colour is written before onFont would do its own check.
    if (entry_ == nullptr) return RESULT_NONE;
    entry_->textColor = unpackColor(textColor);
    return onFont(entry_, [&](QFont& f) {
        f.setFamily(QString::fromStdWString(family));
        // A size of zero or less keeps the present one while family and weight still change;
        // setPointSize refuses such a size instead.
        if (pointSize > 0) f.setPointSize(pointSize);
        f.setWeight(bold ? kBoldWeight : kNormalWeight);
    });
}

RESULT StyleImpl::textSize(const std::wstring& text, int& width, int& height) {
    return onEntry(entry_, [&](StyleEntry& e) {
        // One-line measuring comes from the entry's cache, so repeated texts are cheap;
        // textBlockSize measures anew on each call.
        const QSize box = e.textBox(text);
        width = box.width();
        height = box.height();
    });
}

RESULT StyleImpl::textBlockSize(const std::wstring& text, int& width, int& height) {
    return onEntry(entry_, [&](StyleEntry& e) {
        // The flags hold neither single-line nor word-wrap, so line breaks in the text start new
        // lines and the 1 by 1 rectangle wraps nothing. The box grows past it to the size of the
        // text.
        const QRect box = e.fontMetrics().boundingRect(QRect(0, 0, 1, 1), kTextBlockFlags,
                                                       QString::fromStdWString(text));
        width = box.width();
        height = box.height();
    });
}

RESULT StyleImpl::drawText(QPainter* painter, int x, int y, int width, int height,
                           const std::wstring& text) {
    if (entry_ == nullptr || painter == nullptr) return RESULT_NONE;
    drawElided(*entry_, *painter, x, y, width, height, text, entry_->textColor);
    return RESULT_OK;
}

RESULT StyleImpl::drawTextInColor(QPainter* painter, int x, int y, int width, int height,
                                  const std::wstring& text, unsigned int color) {
    if (entry_ == nullptr || painter == nullptr) return RESULT_NONE;
    // The colour counts for this call only; the entry's textColor stays as it is.
    drawElided(*entry_, *painter, x, y, width, height, text, unpackOpaqueColor(color));
    return RESULT_OK;
}

RESULT StyleImpl::drawTextAt(QPainter* painter, int x, int y, const std::wstring& text) {
    if (entry_ == nullptr || painter == nullptr) return RESULT_NONE;
    drawAtBaseline(*entry_, *painter, x, y, text, entry_->textColor);
    return RESULT_OK;
}

RESULT StyleImpl::drawTextAtInColor(QPainter* painter, int x, int y, const std::wstring& text,
                                    unsigned int color) {
    if (entry_ == nullptr || painter == nullptr) return RESULT_NONE;
    drawAtBaseline(*entry_, *painter, x, y, text, unpackOpaqueColor(color));
    return RESULT_OK;
}

}  // namespace kiv::grid
