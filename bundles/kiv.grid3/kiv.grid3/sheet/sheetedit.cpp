/*
 * Changes a sheet's page, scale, axes, cell styles and dictionary texts. The layout setters check
 * their input, store it, refresh the scale or axes where needed and call relayout last. The cell
 * style setters all reach their target through style(), where handle 0 stands for the sheet's
 * default style, and do not call relayout themselves. A false result can mean refused input, an
 * unknown handle or, in some setters, that nothing changed.
 */
#include <QtGlobal>
#include <cmath>

#include "kiv.grid3/sheet/gsheet.h"
#include "kiv.grid3/value/colortext.h"

bool GSheet::setPageMode(bool on) {
    if (pageMode == on) return false;
    pageMode = on;
    relayout();
    return true;
}

bool GSheet::setPageSize(const QSizeF& size) {
    // Written as a negated test so that NaN is refused too; a side of exactly 10 is also refused.
    if (!(size.width() > 10 && size.height() > 10)) return false;
    pageSize = size;
    relayout();
    return true;
}

// The result tells whether the margins were accepted, and changed whether they differ from the
// present ones. Equal margins give true with changed false and cause no relayout.
bool GSheet::setMargins(const QSizeF& leftTop, const QSizeF& rightBottom, bool& changed) {
    changed = false;
    for (double value :
         {leftTop.width(), leftTop.height(), rightBottom.width(), rightBottom.height()}) {
        if (!(value >= 0)) return false;
    }
    // qFuzzyCompare is relative to the smaller value, so near zero it hardly tolerates any
    // difference. Adding 1 to both sides makes 0 and 1e-14 count as equal.
    const auto same = [](const QSizeF& a, const QSizeF& b) {
        return qFuzzyCompare(a.width() + 1, b.width() + 1) &&
               qFuzzyCompare(a.height() + 1, b.height() + 1);
    };
    if (same(leftTop, marginLeftTop) && same(rightBottom, marginRightBottom)) return true;
    marginLeftTop = leftTop;
    marginRightBottom = rightBottom;
    relayout();
    changed = true;
    return true;
}

// Both limits are excluded. Unlike setPageMode, setting the present value again still lays out and
// returns true.
bool GSheet::setZoom(double value) {
    if (!(value > 0.1 && value < 10)) return false;
    zoom = static_cast<float>(value);
    updateScale();
    relayout();
    return true;
}

bool GSheet::setDpi(int value) {
    if (!isDpi(value)) return false;
    dpi = value;
    updateScale();
    relayout();
    return true;
}

// A header is switched through its size on the axis: the header row takes height on the vertical
// axis, the header column width on the horizontal one. A header already in the wanted state keeps
// its size, and one relayout serves both changes.
bool GSheet::setHead(bool headerRow, bool headerColumn) {
    bool changed = false;
    if (headerRow != showsHeader(vertAxis)) {
        vertAxis.setHeaderSize(headerRow ? kHeaderRowHeight : 0);
        changed = true;
    }
    if (headerColumn != showsHeader(horiAxis)) {
        horiAxis.setHeaderSize(headerColumn ? kHeaderColumnWidth : 0);
        changed = true;
    }
    if (changed) relayout();
    return changed;
}

void GSheet::head(bool& headerRow, bool& headerColumn) const {
    headerRow = showsHeader(vertAxis);
    headerColumn = showsHeader(horiAxis);
}

bool GSheet::setDefaultCellSize(double width, double height) {
    // The fill loops of the axis layout end only above the smallest default size.
    if (!(width > GAxis::kSmallestDefaultSize) || !(height > GAxis::kSmallestDefaultSize)) {
        return false;
    }
    bool changed = false;
    // Compared as float because that is what is stored; a double such as 20.1 would differ from
    // its own stored value each time.
    if (horiAxis.defaultSize != static_cast<float>(width)) {
        horiAxis.defaultSize = static_cast<float>(width);
        changed = true;
    }
    if (vertAxis.defaultSize != static_cast<float>(height)) {
        vertAxis.defaultSize = static_cast<float>(height);
        changed = true;
    }
    // False here means both sizes were already set, the same result as for a refused size.
    if (!changed) return false;
    horiAxis.recompute();
    vertAxis.recompute();
    relayout();
    return true;
}

bool GSheet::setColumnSize(int index, float size) {
    if (index < 0) return false;
    horiAxis.setSize(index, size);
    relayout();
    return true;
}

// Works on whichever axis is passed. The axis is recomputed before the relayout, and a count equal
// to the present one goes through the same steps.
bool GSheet::setLockCount(GAxis& axis, int count) {
    if (count < 0 || count > GAxis::kMaxAxisIndex) return false;
    axis.locked = count;
    axis.recompute();
    relayout();
    return true;
}

bool GSheet::setRowSize(int index, float size) {
    if (index < 0) return false;
    vertAxis.setSize(index, size);
    relayout();
    return true;
}

// Returns a style to write to, or null for an unknown handle. Asking for handle 0 sets
// newCellStyleStale_ at once, whether or not the caller then writes, so don't use it just to read.
GCellStyle* GSheet::style(std::uint64_t handle) {
    if (handle == 0) {
        newCellStyleStale_ = true;
        return &defaultStyle_;
    }
    GSheetCell* found = cell(handle);
    return found != nullptr ? &found->bind.style.edit() : nullptr;
}

bool GSheet::setCellAlignment(std::uint64_t handle, int alignment) {
    GCellStyle* target = style(handle);
    if (target == nullptr) return false;
    target->alignment = alignment;
    return true;
}

bool GSheet::setCellFill(std::uint64_t handle, std::uint32_t colour) {
    GCellStyle* target = style(handle);
    if (target == nullptr) return false;
    target->fillColor = G3::unpackColor(colour);
    // Only a cell's own style is switched to a solid fill; the default style takes the colour and
    // keeps its fill mode.
    if (handle != 0) target->fillMode = GCellStyle::FS_SOLID;
    return true;
}

bool GSheet::setCellBorder(std::uint64_t handle, int side, float width, std::uint32_t colour,
                           int penStyle) {
    GCellStyle* target = style(handle);
    if (target == nullptr) return false;
    GCellLine* lines[] = {&target->leftLine, &target->topLine, &target->rightLine,
                          &target->bottomLine};
    for (int i = 0; i < 4; ++i) {
        // A negative side means all four. Otherwise it is an index into lines, so 2 changes only
        // the right line.
        if (side >= 0 && side != i) continue;
        GCellLine& line = *lines[i];
        line.width = width;
        // Pen style 0 is Qt::NoPen, which hides the line; its width and colour are stored all the
        // same.
        line.visible = penStyle != 0;
        line.pen.setWidthF(width);
        line.pen.setColor(G3::unpackColor(colour));
        line.pen.setStyle(static_cast<Qt::PenStyle>(penStyle));
    }
    return true;
}

void GSheet::setFont(GCellStyle& target, const std::wstring& family, float pointSize,
                     std::uint32_t colour, bool bold, bool italic, bool underline) {
    target.font.setFamily(QString::fromStdWString(family));
    // A size of zero or less keeps the present one, as QFont accepts only sizes above zero.
    if (pointSize > 0) target.font.setPointSizeF(pointSize);
    target.textColor = G3::unpackColor(colour);
    target.font.setWeight(bold ? 75 : 50);
    target.font.setItalic(italic);
    target.font.setUnderline(underline);
}

bool GSheet::setCellFont(std::uint64_t handle, const std::wstring& family, float pointSize,
                         std::uint32_t colour, bool bold, bool italic, bool underline) {
    GCellStyle* target = style(handle);
    if (target == nullptr) return false;
    setFont(*target, family, pointSize, colour, bold, italic, underline);
    return true;
}

// The handle goes straight to cell(), so 0 does not select the default style's owner here as it
// does in style().
GSheetBind::Part* GSheet::addPart(std::uint64_t handle, int type, int sizePolicy) {
    GSheetCell* found = cell(handle);
    if (found == nullptr) return nullptr;
    GSheetBind::Part& part = found->bind.addPart(type);
    part.sizePolicy = sizePolicy;
    return &part;
}

// An id not yet held counts as a change whatever its text, even an empty one.
bool GSheet::setDictText(const std::string& id, const std::wstring& text) {
    auto found = dictionary_.find(id);
    if (found != dictionary_.end() && found->second == text) return false;
    dictionary_[id] = text;
    return true;
}
