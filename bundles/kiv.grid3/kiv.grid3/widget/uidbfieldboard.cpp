/*
 * Paints a grid of label and value cells under an optional title band and reports mouse clicks on
 * the cells to a listener. The setters and loadLayout change the layout state, relayout derives
 * the cell size, title height and font sizes from it, and both painting and hit testing work from
 * those derived numbers. Field values are not kept here: paintEvent reads them from the bound view
 * each time. Hover marking and cursor hiding share one flag, which mouse activity sets and a timer
 * clears.
 */
#include "kiv.grid3/widget/uidbfieldboard.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "kiv.gui/platform/text.h"
#include "kiv/data/record.h"

namespace kiv::grid3 {

namespace {

// Red goes into the lowest byte, then green, blue and alpha: the color 255, 128, 0 with alpha 255
// becomes 0xFF0080FF. Saved layouts hold this form, so the byte order must stay in step with
// unpackColor.
unsigned int packColor(const QColor& color) {
    return static_cast<unsigned int>(color.red()) | static_cast<unsigned int>(color.green()) << 8 |
           static_cast<unsigned int>(color.blue()) << 16 |
           static_cast<unsigned int>(color.alpha()) << 24;
}

QColor unpackColor(unsigned int packed) {
    return QColor(packed & 0xff, packed >> 8 & 0xff, packed >> 16 & 0xff, packed >> 24 & 0xff);
}

// A missing key leaves the color as it was, so loading a layout without colors keeps those already
// set, while the title text and the fonts are reset.
void readColor(const data::Record& layout, const char* key, QColor& color) {
    unsigned int packed = 0;
    if (layout.getValueByName(key, packed)) color = unpackColor(packed);
}

// Starts from a default font, so a missing key drops the earlier family. The point size is not set
// here; relayout does that.
QFont familyFont(const data::Record& layout, const char* key) {
    QFont font;
    std::wstring family;
    if (layout.getValueByName(key, family)) font.setFamily(gui::platform::fromWide(family));
    return font;
}

// A missing count gives 0, which means no cells. A negative count or one above kMaxCount gives 1,
// which also bounds the allocation in resizeItems.
int layoutCount(const data::Record& layout, const char* key) {
    int count = 0;
    if (!layout.getValueByName(key, count)) return 0;
    return count < 0 || count > UiDbFieldBoard::kMaxCount ? 1 : count;
}

}  // namespace

UiDbFieldBoard::UiDbFieldBoard(QWidget* parent)
    : gui::SizeHinted<QWidget>(parent),
      timerStart_([this](int delay) { cursorTimer_.start(delay); }) {
    // Without mouse tracking, Qt sends move events only while a button is held, and neither the
    // hover mark nor the cursor wake-up would follow a plain move.
    setAttribute(Qt::WA_MouseTracking);
    connect(&cursorTimer_, &QTimer::timeout, this, [this] { onCursorTimeout(); });
    relayout();
}

UiDbFieldBoard::~UiDbFieldBoard() = default;

void UiDbFieldBoard::setTitle(const QString& title) {
    title_ = title;
    // An empty title takes no height, so setting or clearing one changes the height left for the
    // cells.
    relayout();
    update();
}

// Both counts are checked before either is stored, so a refused call leaves the grid unchanged.
// Zero is allowed and gives a board without cells.
bool UiDbFieldBoard::setItemCount(int horizontal, int vertical) {
    if (horizontal < 0 || vertical < 0 || horizontal > kMaxCount || vertical > kMaxCount) {
        return false;
    }
    horiCount_ = horizontal;
    vertCount_ = vertical;
    resizeItems();
    relayout();
    update();
    return true;
}

// Items lie row by row in one vector, and labelLines_ runs parallel to it with the same index.
// Resizing keeps the flat index, not the position: going from 2 to 3 columns, the item at column
// 0, row 1 (index 2) lands at column 2, row 0.
void UiDbFieldBoard::resizeItems() {
    items_.resize(static_cast<size_t>(horiCount_) * static_cast<size_t>(vertCount_));
    labelLines_.resize(items_.size());
}

bool UiDbFieldBoard::setSpacing(int x, int y) {
    if (x < 0 || y < 0) return false;
    spacing_ = QSize(x, y);
    update();
    return true;
}

void UiDbFieldBoard::setItemStyle(int lineStyle, const QColor& background) {
    if (lineStyle == itemLineStyle_ && background == itemBackground_) return;
    itemLineStyle_ = lineStyle;
    itemBackground_ = background;
    update();
}

void UiDbFieldBoard::setTitleStyle(int lineStyle, const QColor& background) {
    if (lineStyle == titleLineStyle_ && background == titleBackground_) return;
    titleLineStyle_ = lineStyle;
    titleBackground_ = background;
    update();
}

QString UiDbFieldBoard::fontFamily(FontPart part) const {
    switch (part) {
        case FontPart::Title:
            return titleFont_.family();
        case FontPart::Label:
            return labelFont_.family();
        default:
            return fieldFont_.family();
    }
}

QColor UiDbFieldBoard::fontColor(FontPart part) const {
    switch (part) {
        case FontPart::Title:
            return titleColor_;
        case FontPart::Label:
            return labelColor_;
        default:
            return fieldColor_;
    }
}

// Only the family and color are set here; the size follows from the widget's height in relayout. A
// part other than title or label counts as the field part.
void UiDbFieldBoard::setPartFont(FontPart part, const QString& family, const QColor& color) {
    switch (part) {
        case FontPart::Title:
            titleFont_.setFamily(family);
            titleColor_ = color;
            break;
        case FontPart::Label:
            labelFont_.setFamily(family);
            labelColor_ = color;
            break;
        default:
            fieldFont_.setFamily(family);
            fieldColor_ = color;
    }
    relayout();
    update();
}

void UiDbFieldBoard::setEditMode(bool editMode) {
    if (editMode == editMode_) return;
    editMode_ = editMode;
    update();
}

bool UiDbFieldBoard::setItem(int column, int row, const QString& label, const std::wstring& field) {
    // Computed in 64 bits so that a large row cannot overflow before the range check below.
    const long long index =
        static_cast<long long>(column) + static_cast<long long>(row) * horiCount_;
    if (column < 0 || row < 0 || index >= static_cast<long long>(items_.size())) return false;
    items_[static_cast<size_t>(index)] = FieldItem{label, field};
    update();
    return true;
}

// Modes go back to their defaults first, then the record says what it holds.
void UiDbFieldBoard::loadLayout(const data::Record& layout) {
    autoHideCursor_ = true;
    editMode_ = false;
    layout.getValueByName("auto_hide_cursor", autoHideCursor_);
    layout.getValueByName("edit_mode", editMode_);
    int x = 0;
    int y = 0;
    // The spacing changes only if both values are present; one alone is ignored.
    if (layout.getValueByName("space_x", x) && layout.getValueByName("space_y", y)) {
        spacing_ = QSize(x, y);
    }
    readColor(layout, "title_bk_color", titleBackground_);
    std::wstring title;
    title_ = layout.getValueByName("title", title) ? gui::platform::fromWide(title) : QString();
    readColor(layout, "title_font_color", titleColor_);
    titleFont_ = familyFont(layout, "title_font");
    titleLineStyle_ = 0;
    layout.getValueByName("title_line_style", titleLineStyle_);
    readColor(layout, "label_font_color", labelColor_);
    labelFont_ = familyFont(layout, "label_font");
    readColor(layout, "field_font_color", fieldColor_);
    fieldFont_ = familyFont(layout, "field_font");
    readColor(layout, "item_bk_color", itemBackground_);
    itemLineStyle_ = 0;
    layout.getValueByName("item_line_style", itemLineStyle_);
    horiCount_ = layoutCount(layout, "hori_count");
    vertCount_ = layoutCount(layout, "vert_count");
    // Clearing first makes resizeItems create blank items, so cells the record doesn't mention
    // don't keep the previous layout's label and field.
    items_.clear();
    resizeItems();
    const data::Record& rows = layout.at("items");
    for (int r = 0; r < vertCount_ && rows.isValid(); ++r) {
        // The record may hold fewer rows or cells than the counts say; the remaining items stay
        // blank. Surplus ones are not read.
        if (static_cast<unsigned int>(r) >= rows.count()) break;
        const data::Record& cells = rows.const_at(static_cast<unsigned int>(r));
        for (int c = 0; c < horiCount_ && static_cast<unsigned int>(c) < cells.count(); ++c) {
            const data::Record& cell = cells.const_at(static_cast<unsigned int>(c));
            FieldItem& item = items_[static_cast<size_t>(c + r * horiCount_)];
            std::wstring label;
            cell.getValueByName("label", label);
            item.label = gui::platform::fromWide(label);
            cell.getValueByName("field", item.field);
        }
    }
    // Needed after the fonts were replaced above, since the new ones don't have their computed
    // sizes yet.
    relayout();
    update();
}

// Writes the keys loadLayout reads. Font sizes are left out because relayout derives them again.
// An invalid record is not touched.
void UiDbFieldBoard::saveLayout(data::Record& out) const {
    if (!out.isValid()) return;
    out.setValueByName("auto_hide_cursor", autoHideCursor_);
    out.setValueByName("edit_mode", editMode_);
    out.setValueByName("space_x", spacing_.width());
    out.setValueByName("space_y", spacing_.height());
    out.setValueByName("title_bk_color", packColor(titleBackground_));
    out.setValueByName("title", gui::platform::toWide(title_));
    out.setValueByName("title_font_color", packColor(titleColor_));
    out.setValueByName("title_font", gui::platform::toWide(titleFont_.family()));
    out.setValueByName("title_line_style", titleLineStyle_);
    out.setValueByName("label_font_color", packColor(labelColor_));
    out.setValueByName("label_font", gui::platform::toWide(labelFont_.family()));
    out.setValueByName("field_font_color", packColor(fieldColor_));
    out.setValueByName("field_font", gui::platform::toWide(fieldFont_.family()));
    out.setValueByName("item_bk_color", packColor(itemBackground_));
    out.setValueByName("item_line_style", itemLineStyle_);
    out.setValueByName("hori_count", horiCount_);
    out.setValueByName("vert_count", vertCount_);
    data::Record& rows = out.push("items");
    for (int r = 0; r < vertCount_; ++r) {
        // Rows and cells are named by their index, but loadLayout reads them by position, so the
        // order of the pushes is what counts.
        data::Record& cells = rows.push(std::to_string(r));
        for (int c = 0; c < horiCount_; ++c) {
            const FieldItem& item = items_[static_cast<size_t>(c + r * horiCount_)];
            data::Record& cell = cells.push(std::to_string(c));
            cell.setValueByName("label", gui::platform::toWide(item.label));
            cell.setValueByName("field", item.field);
        }
    }
}

// Must run after a change to the title, counts, fonts or widget size. For example, a height of 300
// with a title and a vertical spacing of 5 gives a 10 point title and a title height of 20. Four
// rows are then 70 high each, with 60 inside the spacing. With a valueShare_ of 0.5 the label band
// is 30, the label font 15 points and the field font 20.
void UiDbFieldBoard::relayout() {
    const int height = this->height();
    titleHeight_ = 0;
    if (!title_.isEmpty()) {
        const int points = std::max(1, height / 30);
        titleFont_.setPointSize(points);
        titleHeight_ = points + 2 * spacing_.height();
    }
    // Guards the divisions below. The empty cell size also tells cellAt and paintEvent that there
    // are no cells.
    if (horiCount_ <= 0 || vertCount_ <= 0) {
        cellSize_ = QSize(0, 0);
        return;
    }
    cellSize_ = QSize(width() / horiCount_, (height - titleHeight_) / vertCount_);
    const int inner = cellSize_.height() - 2 * spacing_.height();
    const int band = static_cast<int>((1 - valueShare_) * static_cast<float>(inner));
    // Qt accepts only point sizes above zero, so in a very flat cell the fonts keep their previous
    // size.
    if (band / 2 > 0) labelFont_.setPointSize(band / 2);
    if ((inner - band) * 2 / 3 > 0) fieldFont_.setPointSize((inner - band) * 2 / 3);
}

// The spacing on each cell's left and top and the strip past the last cell hit nothing.
UiDbFieldBoard::Cell UiDbFieldBoard::cellAt(const QPoint& position) const {
    if (cellSize_.width() <= 0 || cellSize_.height() <= 0) return Cell();
    const int x = position.x();
    const int y = position.y() - titleHeight_;
    if (x < 0 || y <= 0) return Cell();
    const int column = x / cellSize_.width();
    const int row = y / cellSize_.height();
    // Integer division leaves a strip at the right and bottom: 200 pixels over 3 columns gives 66
    // each, so x = 198 comes out as column 3 and is rejected.
    if (column >= horiCount_ || row >= vertCount_) return Cell();
    // With cells 100 wide and a spacing of 5, x = 105 still misses column 1 and x = 106 hits it.
    // The spacing on the right and bottom does count as part of the cell, although cellRect leaves
    // it out.
    if (column * cellSize_.width() + spacing_.width() >= x ||
        row * cellSize_.height() + spacing_.height() >= y) {
        return Cell();
    }
    return Cell{column, row};
}

// Takes the spacing off all four sides, so neighbouring cells are two spacings apart. With 100 by
// 70 cells, a spacing of 5 and a title height of 20, column 1 of row 0 is at 105, 25 and measures
// 90 by 60.
QRect UiDbFieldBoard::cellRect(int column, int row) const {
    return QRect(column * cellSize_.width() + spacing_.width(),
                 row * cellSize_.height() + spacing_.height() + titleHeight_,
                 cellSize_.width() - 2 * spacing_.width(),
                 cellSize_.height() - 2 * spacing_.height());
}

void UiDbFieldBoard::refresh() {
    if (isBound()) updateTree();
    update();
}

// An invalid cell gives an empty name. A valid one is used as an index unchecked, so it must lie
// inside the current grid, as those from cellAt do.
std::wstring UiDbFieldBoard::fieldOf(const Cell& cell) const {
    if (!cell.isValid()) return std::wstring();
    return items_[static_cast<size_t>(cell.column + cell.row * horiCount_)].field;
}

void UiDbFieldBoard::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter painter(this);
    if (!title_.isEmpty()) {
        const QRect band(0, 0, width() - 1, titleHeight_);
        if (titleBackground_.alpha() != 0) painter.fillRect(band, titleBackground_);
        if (titleLineStyle_ != 0) {
            painter.setPen(QPen(titleColor_, 1, static_cast<Qt::PenStyle>(titleLineStyle_)));
            painter.drawRect(band);
        }
        painter.setFont(titleFont_);
        painter.setPen(titleColor_);
        painter.drawText(QPoint(spacing_.width() + 2, titleHeight_ - spacing_.height()), title_);
    }
    // Comes after the title, which is painted even on a board without cells.
    if (cellSize_.width() <= 0 || cellSize_.height() <= 0) return;
    const bool framed = editMode_ || designMode_ == 1;
    if (framed) {
        painter.setPen(QColor(100, 100, 100, 128));
        painter.drawRect(0, 0, width() - 2, height() - 1);
    }
    // Outside edit mode the hover mark disappears together with the hidden cursor.
    const bool markHover = editMode_ || cursorShown_;
    for (int r = 0; r < vertCount_; ++r) {
        for (int c = 0; c < horiCount_; ++c) {
            const size_t index = static_cast<size_t>(c + r * horiCount_);
            const FieldItem& item = items_[index];
            const QRect cell = cellRect(c, r);
            if (framed) {
                painter.setPen(QColor(100, 100, 100, 128));
                painter.drawRect(cell);
            }
            if (markHover && hovered_.column == c && hovered_.row == r) {
                painter.fillRect(cell, QColor(255, 255, 0, 128));
                painter.setPen(QColor(255, 255, 0, 255));
                painter.drawRect(cell);
            }
            // Painted over the hover mark, so an opaque item background covers the mark's fill.
            // Alpha 0 means no background.
            if (itemBackground_.alpha() != 0) painter.fillRect(cell, itemBackground_);
            if (itemLineStyle_ != 0) {
                painter.setPen(QPen(labelColor_, 1, static_cast<Qt::PenStyle>(itemLineStyle_)));
                painter.drawRect(cell);
            }
            const int band =
                static_cast<int>((1 - valueShare_) * static_cast<float>(cell.height()));
            if (editMode_) {
                painter.fillRect(QRect(cell.left(), cell.top(), cell.width(), band),
                                 QColor(152, 152, 152, 50));
            }
            if (!item.label.isEmpty()) {
                const int points = labelFont_.pointSize();
                // The font size plus half of what the label band has left over, which centers the
                // label in it: a band of 30 and a 15 point font give 22.
                const int baseline = static_cast<int>(
                    points + ((1 - valueShare_) *
                                  static_cast<float>(cellSize_.height() - 2 * spacing_.height()) -
                              points) *
                                 0.5f);
                painter.setFont(labelFont_);
                painter.setPen(labelColor_);
                labelLines_[index].draw(painter, QPoint(cell.left() + 2, cell.top() + baseline),
                                        item.label);
            }
            std::wstring value;
            // Skips only the value, as the label is already painted. Anything added below this
            // line would be missing for cells without a field or a readable value.
            if (item.field.empty() || !isBound() || !readBoundText(item.field, value)) continue;
            const QFontMetrics metrics(fieldFont_);
            QString shown = gui::platform::fromWide(value);
            const QRect bounds = metrics.boundingRect(shown);
            if (bounds.width() > cell.width()) {
                shown = metrics.elidedText(shown, Qt::ElideRight, cell.width());
            }
            painter.setFont(fieldFont_);
            painter.setPen(fieldColor_);
            // Centers the text in the value part below the label band. In a cell 60 high with a
            // valueShare_ of 0.5, a text 20 high starts 30 + 5 below the cell's top.
            const int top = (static_cast<int>(static_cast<float>(cell.height()) * valueShare_) -
                             bounds.height()) /
                                2 +
                            cell.top() + band;
            painter.drawText(QRect(cell.left() + 2, top, cell.width(), bounds.height()),
                             Qt::TextSingleLine, shown);
        }
    }
}

void UiDbFieldBoard::mouseMoveEvent(QMouseEvent* event) {
    const Cell cell = cellAt(event->pos());
    // Repaints only when the pointer enters another cell, since each repaint reads the fields of
    // the bound view again.
    if (cell.column != hovered_.column || cell.row != hovered_.row) {
        hovered_ = cell;
        update();
    }
    wakeCursor();
}

void UiDbFieldBoard::mouseReleaseEvent(QMouseEvent* event) {
    const Cell cell = cellAt(event->pos());
    if (listener_ != nullptr) {
        if (event->button() == Qt::LeftButton && cell.isValid()) {
            listener_->onCellClicked(cell, fieldOf(cell));
        } else if (event->button() == Qt::RightButton) {
            // Unlike a left click, a right click is reported outside the cells too; the listener
            // then gets an invalid cell and an empty field name.
            listener_->onContextMenu(cell, fieldOf(cell), event->pos());
        }
    }
    wakeCursor();
}

void UiDbFieldBoard::leaveEvent(QEvent* event) {
    hovered_ = Cell();
    update();
    QWidget::leaveEvent(event);
}

void UiDbFieldBoard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The cell size and the font sizes depend on the widget's size.
    relayout();
}

void UiDbFieldBoard::setDesignMode(int mode) {
    designMode_ = mode;
    update();
}

// Each mouse move or release starts the delay again, so the cursor is hidden only after the mouse
// has been still. In edit mode, in design mode 1 or with auto-hide off, the cursor is left alone.
void UiDbFieldBoard::wakeCursor() {
    if (!autoHideCursor_ || editMode_ || designMode_ == 1) return;
    setCursor(Qt::ArrowCursor);
    timerStart_(kCursorDelay);
    cursorShown_ = true;
    update();
}

void UiDbFieldBoard::onCursorTimeout() {
    // Checked again because the mode may have changed while the timer was running.
    if (!autoHideCursor_ || editMode_ || designMode_ == 1) return;
    setCursor(Qt::BlankCursor);
    cursorShown_ = false;
    update();
}

}  // namespace kiv::grid3
