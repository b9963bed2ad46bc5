/*
 * Turns mouse events into cell hovering, range selection, border dragging and the start of
 * in-place editing. Press and move both begin with hitTest, whose code decides what happens next
 * and which also refreshes hoverCell_. A left press on a border starts a resize that dragResize
 * carries on during moves, while a left press elsewhere on the sheet creates selection_, which
 * later moves stretch from the pressed position. The resizing flag keeps the two gestures apart
 * until a button is released.
 */
#include <QMouseEvent>
#include <QWidget>
#include <cstdlib>

#include "kiv.grid3/sheet/gsheet.h"
#include "kiv.grid3/signals.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/data/variant.h"
#include "kiv/store/bfield.h"

// Widget pixels become sheet units by division by scale, less the page margins in page mode. On
// Outside the three outputs stay as the caller left them, and sheetPoint is set only when a cell
// is found. A border hit over a cell leaves hoverCell_ at its earlier value.
int GSheet::hitTest(int x, int y, int& column, int& row, QPointF& sheetPoint) {
    float ux = x / scale;
    float uy = y / scale;
    if (pageMode) {
        ux -= static_cast<float>(marginLeftTop.width());
        uy -= static_cast<float>(marginLeftTop.height());
    }
    // The grab zone is 4 widget pixels at every zoom; at scale 2 that is 2 sheet units.
    const float tolerance = 4 / scale;
    bool rowBorder = false;
    bool columnBorder = false;
    const GAxisSegment* rowItem = vertAxis.hitTest(vertLayout_, uy, tolerance, rowBorder);
    const GAxisSegment* columnItem = horiAxis.hitTest(horiLayout_, ux, tolerance, columnBorder);
    if (rowItem == nullptr || columnItem == nullptr) {
        hoverCell_.reset();
        return Outside;
    }
    column = columnItem->index;
    row = rowItem->index;
    GSheetCell* const found = cellIndex_.at(column, row);
    // With dragAxisOnlyHeader set, column borders react only in the header row and row borders
    // only in the header column.
    const bool columnsAnywhere = !(dragAxisOnlyHeader && row > 0);
    const bool rowsAnywhere = !dragAxisOnlyHeader || column < 1;
    if (found != nullptr) {
        sheetPoint = QPointF(ux, uy);
        // Only the outer edge of a cell counts: with gx 2 and gw 3 it ends at column 4, so the
        // borders of columns 2 and 3 inside it cannot be grabbed.
        if (found->gx + found->gw - 1 == column && columnBorder && columnsAnywhere) {
            return ColumnBorder;
        }
        if (found->gy + found->gh - 1 == row && rowBorder && rowsAnywhere) return RowBorder;
        hoverCell_ = placedRef(found);
        return InCell;
    }
    hoverCell_.reset();
    if (columnBorder && column >= 0 && columnsAnywhere) return ColumnBorder;
    if (rowBorder && row >= 0 && rowsAnywhere) return RowBorder;
    return EmptyPosition;
}

// Returns true only when the drag changed the selected rectangle.
bool GSheet::mouseMove(const QMouseEvent& event) {
    int column = -1;
    int row = -1;
    QPointF point;
    const int code = hitTest(event.pos().x(), event.pos().y(), column, row, point);
    if (column != hoverColumn_ || row != hoverRow_) {
        hoverColumn_ = column;
        hoverRow_ = row;
        unsigned long long handle = hoverCell_ != nullptr ? hoverCell_->serial() : 0;
        kiv::gui::sendSignal(component_, kiv::grid3::kCellEnterSignal, column, row, handle);
    }
    // Hover signals go out even without editMode; resizing and range dragging stop here.
    if (editMode == 0) return false;
    const bool held = (event.buttons() & Qt::LeftButton) != 0;
    if (dragResize(code, event.pos(), held)) return false;
    if (!held || code == Outside || selection_ == nullptr) return false;
    // Index 0 is the header, so a drag into it selects from index 1.
    hoverColumn_ = std::max(hoverColumn_, 1);
    hoverRow_ = std::max(hoverRow_, 1);
    // The pressed position is the fixed corner: pressed at column 5 and now over column 3 gives gx
    // 3 and gw 3, which is columns 3 to 5.
    const int gx = std::min(pressColumn_, hoverColumn_);
    const int gy = std::min(pressRow_, hoverRow_);
    const int gw = std::abs(hoverColumn_ - pressColumn_) + 1;
    const int gh = std::abs(hoverRow_ - pressRow_) + 1;
    GSheetCell& selected = *selection_;
    if (selected.gx == gx && selected.gy == gy && selected.gw == gw && selected.gh == gh) {
        return false;
    }
    if (gx >= 0) selected.gx = gx;
    if (gy >= 0) selected.gy = gy;
    if (gw >= 1) selected.gw = gw;
    if (gh >= 1) selected.gh = gh;
    return true;
}

// Returns true only while a held drag is resizing, which keeps mouseMove from stretching the
// selection as well. Without a resize it just picks the cursor and remembers the position.
bool GSheet::dragResize(int code, const QPoint& pos, bool held) {
    if (!resizing) {
        float ux = pos.x() / scale;
        float uy = pos.y() / scale;
        if (pageMode) {
            ux -= static_cast<float>(marginLeftTop.width());
            uy -= static_cast<float>(marginLeftTop.height());
        }
        // Over a block its own cursor shows.
        if (widget_ != nullptr && !held && !blocks_.blockAt(ux, uy)) {
            if (code == ColumnBorder && !(dragAxisOnlyHeader && hoverRow_ > 0)) {
                widget_->setCursor(Qt::SplitHCursor);
            } else if (code == RowBorder && !(dragAxisOnlyHeader && hoverColumn_ > 0)) {
                widget_->setCursor(Qt::SplitVCursor);
            } else if (code != ColumnBorder && code != RowBorder) {
                widget_->setCursor(Qt::ArrowCursor);
            }
        }
        if (widget_ != nullptr && !held) blocks_.updateCursor(ux, uy);
        lastPos_ = pos;
        return false;
    }
    if (!held) {
        lastPos_ = pos;
        return false;
    }
    const bool columnDrag = resizeKind_ == ColumnBorder;
    const int distance = columnDrag ? pos.x() - lastPos_.x() : pos.y() - lastPos_.y();
    const bool allowed = columnDrag ? (!dragAxisOnlyHeader || resizeRow_ < 1)
                                    : (!dragAxisOnlyHeader || resizeColumn_ < 1);
    if (std::abs(distance) > 1 && allowed) {
        // The new size is worked out from the press, not from the last move, so rounding does not
        // add up: 20 units at the press and 30 pixels moved at scale 2 give 35.
        const int moved = columnDrag ? pos.x() - pressPos_.x() : pos.y() - pressPos_.y();
        GAxis& axis = columnDrag ? horiAxis : vertAxis;
        if (axis.setSize(columnDrag ? resizeColumn_ : resizeRow_, moved / scale + sizeAtPress_)) {
            relayout();
            if (component_ != nullptr) {
                bool column = columnDrag;
                kiv::gui::sendSignal(
                    component_, kiv::gui::SignalDef{"kiv.grid3.feature.signal.axis.resize", "!7"},
                    column);
                const kiv::data::Variant code(1);
                add_runlater(component_, &code);
            }
        }
    }
    return true;
}

bool GSheet::mousePress(const QMouseEvent& event) {
    // Has to be read before hitTest replaces hoverCell_.
    const GSheetCellRef before = hoverCell_;
    QPointF point;
    const int code = hitTest(event.pos().x(), event.pos().y(), pressColumn_, pressRow_, point);
    resizeColumn_ = pressColumn_;
    resizeRow_ = pressRow_;
    if (event.button() == Qt::LeftButton) {
        if (!resizing) {
            pressPos_ = lastPos_ = event.pos();
            if (code == ColumnBorder || code == RowBorder) {
                const bool column = code == ColumnBorder;
                sizeAtPress_ = column ? horiAxis.size(pressColumn_) : vertAxis.size(pressRow_);
                resizeKind_ = code;
                resizing = true;
                return clearSelection();
            }
        }
        if (code == EmptyPosition || code == InCell) {
            if (hoverCell_ != nullptr) {
                // The selection is a cell object of its own, so stretching it does not alter the
                // cell under the mouse.
                selection_ = std::make_shared<GSheetCell>(*serials_, hoverCell_->gx, hoverCell_->gy,
                                                          hoverCell_->gw, hoverCell_->gh);
            } else {
                pressColumn_ = std::max(pressColumn_, 1);
                pressRow_ = std::max(pressRow_, 1);
                selection_ = std::make_shared<GSheetCell>(*serials_, pressColumn_, pressRow_, 1, 1);
            }
            // Editing starts only if the pressed cell was already hovered at the previous hit
            // test, and only in an editable part that names an editor and whose field value can be
            // looked up.
            if (before != nullptr && before == hoverCell_) {
                GSheetBind::Part* part = hoverCell_->bind.partAt(static_cast<float>(point.x()));
                kiv::BField field;
                if (part != nullptr && part->editable && !part->editor.empty() &&
                    lookupFieldValue(part->id, part->field, field)) {
                    cache_.beginEdit(0, part->editor, part->field, part->id, field, part);
                }
            }
            return true;
        }
    } else if (event.button() == Qt::RightButton) {
        int x = event.pos().x();
        int y = event.pos().y();
        kiv::gui::sendSignal(component_, kiv::grid3::kSheetContextMenuSignal, x, y, pressColumn_,
                             pressRow_);
    }
    return clearSelection();
}

bool GSheet::mouseRelease(const QMouseEvent& event) {
    // A release that ends a resize does not also report a selection.
    if (resizing) {
        resizing = false;
    } else if (event.button() == Qt::LeftButton && selection_ != nullptr) {
        kiv::gui::sendSignal(component_, kiv::grid3::kSheetSelectedSignal);
    }
    return false;
}

bool GSheet::setSelection(int gx, int gy, int gw, int gh) {
    // A negative origin or an empty size is refused, and the old selection stays.
    if (gx < 0 || gy < 0 || gw <= 0 || gh <= 0) return false;
    selection_ = std::make_shared<GSheetCell>(*serials_, gx, gy, gw, gh);
    return true;
}

// True means there was a selection to remove. The signal goes out only then, so repeated calls are
// silent.
bool GSheet::clearSelection() {
    if (selection_ == nullptr) return false;
    selection_.reset();
    kiv::gui::sendSignal(component_, kiv::grid3::kSheetUnselectedSignal);
    return true;
}

bool GSheet::selectionRect(int& gx, int& gy, int& gw, int& gh) const {
    if (selection_ == nullptr) return false;
    gx = selection_->gx;
    gy = selection_->gy;
    gw = selection_->gw;
    gh = selection_->gh;
    return true;
}
