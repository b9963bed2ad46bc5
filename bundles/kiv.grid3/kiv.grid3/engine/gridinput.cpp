// The grid view's answers to the pointer and the keyboard: the hover hit test over the laid-out
// segments and cell frames, clicks and double clicks, the keys that move and fold the current
// row. Data changes are never made here: they are queued on the controller (postAction) and run
// on its next posted event.

#include <QCursor>
#include <QWidget>
#include <cmath>

#include "kiv.grid3/cells/irender.h"
#include "kiv.grid3/engine/ggrid.h"
#include "kiv.grid3/engine/gridlayout.h"
#include "kiv.grid3/engine/gridview.h"
#include "kiv.grid3/irecordsource.h"
#include "kiv.grid3/signals.h"
#include "kiv.mvc3/idbview.h"
#include "kiv/base/result.h"
#include "kiv/store/bfield.h"

namespace {

// A null line gives the empty id, which the callers treat as no record.
std::string recordIdOfLine(const GLine* line) {
    return line != nullptr ? line->recordId() : std::string();
}

// The line's record has a valid value in the field.
bool holdsValue(GLine* line, const std::wstring& field) {
    if (line == nullptr || line->object == nullptr) return false;
    kiv::BField value;
    return line->object->tree().getValue(field, value) && value.isValueValid();
}

}  // namespace

// ---- cell frames

GAreaPart* GCellFrame::hitTest(GGrid* grid, const QPointF& p, QRectF& partRect, int& kind,
                               bool& overClearArea) {
    // Finds the part under p, a point in layout units. The kind tells how to read the answer: with
    // ExpansionBox or NoHit a returned part is just the bind's major part, and partRect is set for
    // PartHit alone.
    overClearArea = false;
    kind = NoHit;
    if (grid == nullptr || !grid->hasData() || line == nullptr || bind == nullptr ||
        line->object == nullptr) {
        return nullptr;
    }
    GLineContext context;
    context.grid = grid;
    context.frame = this;
    context.record = line->object->tree();
    context.row = line->index;
    kiv::BTree& record = context.record;
    const int levels = grid->treeLevels();
    const int indent = record.isValid() ? record.indent() : 0;
    // Only the first data column of a tree with several levels is indented, and only for records
    // below the top level; other cells are tested against their whole rectangle further down.
    if (bind->firstData && levels > 1 && record.isValid() && indent != 0) {
        QRectF indented = rect;
        indented.setLeft(rect.left() + indent * grid->view.indentStep);
        // Two pixels of margin in layout units on each side of a 4 by 4 box. At a scale of 4, f is
        // 0.5: the box starts 5.5 left of the indented edge and is 5 wide and 5 high, centred on
        // the cell's height.
        const double f = 2.0 / grid->unitScale();
        const QRectF box(indented.left() - 5 - f, indented.top() + indented.height() / 2 - 2 - f,
                         4 + 2 * f, 4 + 2 * f);
        // Tested before the parts, since the box lies left of the indented content. A record
        // without children has no box to hit.
        if (record.count() > 0 && box.contains(p)) {
            kind = ExpansionBox;
            return bind->majorPart;
        }
        // Outside the visible part of the cell the kind stays NoHit, so callers do not take it for
        // a part hit.
        if (p.x() < visible.left() || p.x() > visible.right()) return bind->majorPart;
        partRect = indented;
        kind = PartHit;
        // The record's style and the table key are in force just for partAt. Both have to be put
        // back before the return, or they would still be set when the next cell is tested.
        bind->resolveStyle(grid, record.id());
        if (line->object->area != nullptr) grid->tableKey = line->object->area->tableName;
        GAreaPart* part = bind->partAt(context, indented, visible, p, overClearArea);
        grid->tableKey.clear();
        bind->restoreStyle();
        return part;
    }
    partRect = rect;
    kind = PartHit;
    return bind->partAt(context, rect, visible, p, overClearArea);
}

// Runs the full hit test and keeps just its kind; hoverCursor uses it when the last hit test was
// made at another point.
int GCellFrame::hoverKind(GGrid* grid, const QPointF& p) {
    QRectF partRect;
    int kind = NoHit;
    bool overClear = false;
    hitTest(grid, p, partRect, kind, overClear);
    return kind;
}

// Answers the kind of hit, which the view uses to choose the action. Work is done here for header
// cells alone: the sort mark and the check box, and only if this frame is the hovered one.
int GCellFrame::click(GGrid* grid, const QPointF& p, int) {
    QRectF partRect;
    int kind = NoHit;
    bool overClear = false;
    hitTest(grid, p, partRect, kind, overClear);
    if (grid == nullptr || cell == nullptr || bind == nullptr) return kind;
    GGridView& view = grid->view;
    GLine* hovered = view.hoveredLine();
    if (hovered == nullptr || view.hoveredFrame() != this ||
        dynamic_cast<GHeadObject*>(hovered->object.get()) == nullptr) {
        return kind;
    }
    const int zone = bind->headerZone(grid, rect, p);
    if (zone == 2) {
        // The sort mark: switched on this bind, cleared on the other single-sort headers.
        if (((bind->flags & GArea::Bind::Sortable) == 0 &&
             bind->kind != GArea::Bind::MultiSortHeader) ||
            !grid->hasData()) {
            return kind;
        }
        const std::wstring field =
            bind->majorPart != nullptr ? bind->majorPart->key : bind->majorKey;
        // The new direction is read before the loop below changes the flags: an unsorted or
        // descending column becomes ascending, an ascending one descending.
        const bool ascending = (bind->flags & GArea::Bind::SortAscending) == 0;
        if (line->object != nullptr && line->object->area != nullptr) {
            for (const auto& entry : line->object->area->binds) {
                GArea::Bind& other = *entry.second;
                if (other.majorKey == field) {
                    // Binds with the clicked field flip their own mark, by the same rule as the
                    // direction sent to the grid.
                    const bool wasAscending = (other.flags & GArea::Bind::SortAscending) != 0;
                    other.flags &= static_cast<unsigned char>(
                        ~(GArea::Bind::SortAscending | GArea::Bind::SortDescending));
                    other.flags |=
                        wasAscending ? GArea::Bind::SortDescending : GArea::Bind::SortAscending;
                } else if (other.kind == GArea::Bind::SortHeader) {
                    // Just plain sort headers lose their mark here; the marks of MultiSortHeader
                    // binds for other fields stay, so several can be set together.
                    other.flags &= static_cast<unsigned char>(
                        ~(GArea::Bind::SortAscending | GArea::Bind::SortDescending));
                }
            }
        }
        // A SortHeader goes through sortBy; other binds that got this far, such as a
        // MultiSortHeader, go through setSortOrder. applySort then follows in both cases.
        if (bind->kind == GArea::Bind::SortHeader) {
            grid->sortBy(field, ascending);
        } else {
            grid->setSortOrder(field, ascending);
        }
        grid->applySort();
        grid->update();
        return kind;
    }
    // A header cell's check box.
    if (zone == 1 && bind->checkable) {
        // Flipped before the signal is sent, so the receiver is given the new state.
        bind->checked = !bind->checked;
        std::wstring field = bind->majorPart != nullptr ? bind->majorPart->key : bind->majorKey;
        bool checked = bind->checked;
        grid->sendSignal(kiv::grid3::kHeaderToggleSignal, field, checked);
        grid->update();
    }
    return kind;
}

// Folds or unfolds the record in the tree at once and queues the notice about it. False means that
// nothing was toggled; on true the caller has to lay out anew, because the rows shown have
// changed.
bool GCellFrame::toggleExpand(GGrid* grid) {
    if (grid == nullptr || line == nullptr || line->object == nullptr) return false;
    kiv::BTree& record = line->object->tree();
    if (!record.isValid() || !record.toggle()) return false;
    // Posted after the toggle, so isExpand already tells the new state and the text matches it.
    grid->postAction(GGrid::KeyOrToggle, GGrid::SendFold, record.id(),
                     record.isExpand() ? L"expand" : L"unexpand");
    grid->view.selection.changed = true;
    return true;
}

// ---- hover

GLine* GGridView::hoveredLine() const {
    // The hover holds a line's serial, not its address, so a line deleted by a rebuild is simply
    // not found. Serial 0 stands for no line, and only lines with a laid-out segment are searched.
    if (selection.hoveredLine == 0) return nullptr;
    for (const GLineSegment& segment : grid->layout.lineView.segments) {
        if (segment.line != nullptr && segment.line->serial == selection.hoveredLine) {
            return segment.line;
        }
    }
    return nullptr;
}

// Looked up by key for the same reason: a frame that is gone from the map gives null instead of a
// stale pointer.
GCellFrame* GGridView::hoveredFrame() const {
    if (selection.hoveredFrame.empty()) return nullptr;
    const auto found = frames.find(selection.hoveredFrame);
    return found != frames.end() ? found->second.get() : nullptr;
}

// Drops what belongs to a cell. hoveredPart is a plain pointer into an area, so it must go before
// a new hit test or layout. The hovered line's serial and record id are kept.
void GGridView::forgetHover() {
    selection.hoveredFrame.clear();
    selection.hoveredPart = nullptr;
    selection.overClearArea = false;
    selection.clearAllowed = false;
}

// Takes a point in pixels, updates the hover and answers what lies there. The line is found first,
// then the cross segment, then the cell and its part. indices receives the horizontal and the
// vertical unit, and is left untouched when no cell is found.
int GGridView::hitTest(int x, int y, int indices[2]) {
    GGridLayout& layout = grid->layout;
    const bool downwards = layout.orientation() == 2;
    const float s = grid->unitScale();
    // Four pixels in layout units: how near to a segment's end counts as being on the boundary.
    const float t = 4 / s;
    const float px = float(x) / s;
    const float py = float(y) / s;
    // The point and its kind are kept so that hoverCursor need not test the same point again.
    hitPoint_ = QPoint(x, y);
    hitKind_ = GCellFrame::NoHit;
    hitKnown_ = true;
    const float along = downwards ? py : px;
    const float across = downwards ? px : py;
    const std::vector<GLineSegment>& lines = layout.lineView.segments;
    std::size_t at = lines.size();
    bool onLineBoundary = false;
    // The first segment that ends near or after the point wins. With ends 12, 18, 24 and a
    // tolerance of 1, both 17.5 and 18.5 give the boundary of the second segment, while 19.5 lies
    // inside the third.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (std::fabs(lines[i].end - along) <= t) {
            onLineBoundary = true;
            at = i;
            break;
        }
        if (lines[i].end > along) {
            at = i;
            break;
        }
    }
    // Past the last segment nothing is hovered; the change flag is raised only if a line was
    // hovered before.
    if (at == lines.size()) {
        if (selection.hoveredLine != 0) selection.changed = true;
        selection.hoveredLine = 0;
        selection.hoveredRecordId.clear();
        forgetHover();
        return Nothing;
    }
    const GLineSegment& segment = lines[at];
    // The part hovered before this test: leaving or entering a label part repaints.
    const GAreaPart* previous = selection.hoveredPart;
    // Header and filler segments have no line and count as serial 0.
    const std::uint64_t serial = segment.line != nullptr ? segment.line->serial : 0;
    if (serial != selection.hoveredLine) {
        selection.hoveredLine = serial;
        selection.hoveredRecordId = recordIdOfLine(segment.line);
        selection.changed = true;
    }
    forgetHover();
    bool onCrossBoundary = false;
    const GAxisSegment* cross =
        layout.crossAxis.hitTest(layout.crossView, across, t, onCrossBoundary);
    // The cross segment points into crossView.segments, so the difference is its position there,
    // which cellAt needs.
    const std::size_t crossAt =
        cross != nullptr ? std::size_t(cross - layout.crossView.segments.data()) : 0;
    GMatrixCell* cell = nullptr;
    if (cross != nullptr) {
        cell = downwards ? cellAt(int(crossAt), int(at)) : cellAt(int(at), int(crossAt));
    }
    if (cell == nullptr) {
        // The label that was left has to be painted without its hover.
        if (previous != nullptr && previous->type == GAreaPart::Label) {
            selection.partHoverChanged = true;
        }
        if (selection.hoveredLine != 0) selection.changed = true;
        selection.hoveredLine = 0;
        selection.hoveredRecordId.clear();
        forgetHover();
        return cross != nullptr ? InsideGrid : Nothing;
    }
    const int crossIndex = cross->index;
    // These are unit numbers on the axes, not positions among the visible segments, so they stay
    // right when the view is scrolled.
    const int lineIndex = segment.unit;
    indices[0] = downwards ? crossIndex : lineIndex;
    indices[1] = downwards ? lineIndex : crossIndex;
    int result = InsideGrid;
    if (GCellFrame* frame = cell->frame) {
        selection.hoveredFrame = frameKey(frame->cell->id, frame->line->serial);
        QRectF partRect;
        int kind = GCellFrame::NoHit;
        bool overClear = false;
        GAreaPart* part = frame->hitTest(grid, QPointF(px, py), partRect, kind, overClear);
        hitKind_ = kind;
        if (part != nullptr) {
            result = OnPart;
            bool allowed = false;
            if (grid->hasData() && grid->supportClearField && frame->line != nullptr &&
                frame->line->object != nullptr) {
                allowed = frame->line->canEdit(grid, part->key);
                // The clear area counts when the field can be edited and holds a value; an empty
                // field has nothing to clear.
                overClear = overClear && allowed && holdsValue(frame->line, part->key);
            } else {
                overClear = false;
            }
            // A repaint is asked for when the part changes and a label or the clear area is
            // involved; moving between other parts needs none.
            if (part != previous) {
                if (overClear || (previous != nullptr && previous->type == GAreaPart::Label) ||
                    part->type == GAreaPart::Label) {
                    selection.partHoverChanged = true;
                }
            }
            selection.hoveredPart = part;
            selection.overClearArea = overClear;
            selection.clearAllowed = allowed;
        }
    }
    // Boundaries are tested last and take precedence over a part, so a column can be resized from
    // inside a cell near its edge. Index 0 cannot be dragged. With dragAxisOnlyHeader a cross
    // boundary answers in line units 0 and 1 alone.
    if (onCrossBoundary && crossIndex > 0 && (!dragAxisOnlyHeader || lineIndex < 2)) {
        return CrossBoundary;
    }
    if (!onLineBoundary || lineIndex < 1 || (dragAxisOnlyHeader && crossIndex > 1)) return result;
    return LineBoundary;
}

int GGridView::hoverCursor(int, const QPoint& pos) {
    if (selection.changed || selection.partHoverChanged) {
        selection.partHoverChanged = false;
        grid->update();
    }
    GCellFrame* frame = hoveredFrame();
    if (frame == nullptr) return GCellFrame::NoHit;
    const float s = grid->unitScale();
    // Reuses the kind of the last hit test if the position is the same; otherwise the frame is
    // tested again.
    const int kind = hitKnown_ && hitPoint_ == pos
                         ? hitKind_
                         : frame->hoverKind(grid, QPointF(pos.x() / s, pos.y() / s));
    // The hand is shown over an expansion box and over a clear area that would really clear
    // something.
    const bool pointing = kind == GCellFrame::ExpansionBox ||
                          (kind == GCellFrame::PartHit && selection.hoveredPart != nullptr &&
                           selection.overClearArea && selection.clearAllowed);
    if (QWidget* widget = grid->widget()) {
        if (pointing) {
            widget->setCursor(Qt::PointingHandCursor);
        } else {
            widget->unsetCursor();
        }
    }
    return kind;
}

// ---- clicks

void GGridView::click(int button, const QPoint& pos, bool ctrl, bool shift) {
    // Button 2 opens the menu and leaves the selection as it is.
    if (button == 2) {
        contextMenu(pos);
        return;
    }
    GLine* hovered = hoveredLine();
    if (hovered != nullptr) {
        // With Ctrl or Shift, a click on an unselected row while others are selected ends with the
        // selection: no cell is clicked and no editor opens. With nothing selected yet it goes on
        // as a normal click.
        if (ctrl || shift) {
            const bool selected = selection.isSelected(hovered);
            if (!selected && selection.selectedCount() > 0) {
                selection.select(hovered, false);
                grid->update();
                return;
            }
            if (selected && grid->hasData()) {
                std::string cursor;
                if (kiv::mvc3::IDBView* bound = grid->boundView()) {
                    bound->getCurrentObjectId(cursor);
                } else {
                    grid->localSource().getCursor(cursor);
                }
                // The row of the cursor's record is not deselected; a click on it falls through to
                // the cell.
                if (recordIdOfLine(hovered) != cursor && selection.deselect(hovered)) {
                    grid->update();
                    return;
                }
            }
        } else {
            selection.clearSelection();
        }
    }
    GCellFrame* frame = hoveredFrame();
    const GAreaPart* part = selection.hoveredPart;
    const float s = grid->unitScale();
    if (part != nullptr && frame != nullptr) {
        const int kind = frame->click(grid, QPointF(pos.x() / s, pos.y() / s), button);
        if (kind == GCellFrame::ExpansionBox) {
            // The relayout can rebuild the lines, so neither the frame nor the hovered line is
            // read after it.
            if (frame->toggleExpand(grid)) grid->relayout(true);
            if (QWidget* widget = grid->widget()) widget->setCursor(Qt::PointingHandCursor);
            return;
        }
        if (kind == GCellFrame::PartHit && hovered != nullptr) {
            const std::string row = selection.currentRowTree().id();
            if (selection.overClearArea && selection.clearAllowed) {
                // The field is the key up to its first dot: "a.b" clears "a". Without a dot, find
                // gives npos and the whole key is taken.
                const std::wstring field = part->key.substr(0, part->key.find(L'.'));
                const bool edit = hovered->canEdit(grid, field);
                grid->postAction(GGrid::ClearField,
                                 edit && grid->clickEdit ? GGrid::OpenEditor : GGrid::MoveCursor,
                                 row, field);
            } else {
                G3::IRender* render = const_cast<GAreaPart*>(part)->render(grid);
                // With clickEdit off, one click still opens the editor for parts whose render
                // lacks ClickEditOnly. A part without a render then just moves the cursor.
                const bool edit =
                    hovered->canEdit(grid, part->key) &&
                    (grid->clickEdit ||
                     (render != nullptr && (render->flags & G3::IRender::ClickEditOnly) == 0));
                grid->postAction(GGrid::Click, edit ? GGrid::OpenEditor : GGrid::MoveCursor, row,
                                 part->key);
            }
        }
        grid->update();
        return;
    }
    if (hovered != nullptr) {
        // A row hit beside its parts still moves the cursor, with no field named.
        grid->postAction(GGrid::Click, GGrid::MoveCursor, selection.currentRowTree().id(),
                         std::wstring());
        grid->update();
        return;
    }
    // A click outside the lines ends the edit in the bound view; the local source has no such call
    // here.
    if (grid->hasData()) {
        if (kiv::mvc3::IDBView* bound = grid->boundView()) bound->cancelEdit();
    }
}

// Opens the editor when single clicks are not set to do it. If the cell is no part hit or its
// field cannot be edited, the double click activates the row instead.
void GGridView::doubleClick(const QPoint& pos) {
    GLine* hovered = hoveredLine();
    GCellFrame* frame = hoveredFrame();
    const GAreaPart* part = selection.hoveredPart;
    if (!grid->clickEdit && grid->hasData() && !grid->isReadOnly() && part != nullptr &&
        frame != nullptr) {
        const float s = grid->unitScale();
        if (frame->click(grid, QPointF(pos.x() / s, pos.y() / s), 1) == GCellFrame::PartHit &&
            hovered != nullptr && hovered->canEdit(grid, part->key)) {
            const int code = selection.overClearArea && selection.clearAllowed ? GGrid::ClearField
                                                                               : GGrid::Click;
            grid->postAction(code, GGrid::OpenEditor, selection.currentRowTree().id(), part->key);
            return;
        }
    }
    if (hovered != nullptr) activateCurrent();
}

// Toggles a record that has children and then reports the action on it. True means that a line was
// hovered, even if its record has no id and nothing was posted.
bool GGridView::activateCurrent() {
    GLine* hovered = hoveredLine();
    if (hovered == nullptr || hovered->object == nullptr) return false;
    kiv::BTree& record = hovered->object->tree();
    const std::string id = record.isValid() ? record.id() : std::string();
    std::wstring field;
    if (const GAreaPart* part = selection.hoveredPart) {
        // A part that is not a field, such as a label, stands for its bind's major field.
        field = part->type == GAreaPart::Field || part->bind == nullptr ? part->key
                                                                        : part->bind->majorKey;
    }
    // The relayout rebuilds the lines: nothing of the old line is read after it.
    if (dynamic_cast<GTreeObject*>(hovered->object.get()) != nullptr && record.isValid() &&
        record.count() > 0 && record.toggle()) {
        grid->relayout(true);
    }
    if (!id.empty()) grid->postAction(GGrid::KeyOrToggle, GGrid::SendAction, id, field);
    return true;
}

// ---- keys

GLine* GGridView::currentLine() const {
    // The first selected record is looked up among the scrolling lines, then the locked ones.
    // Without a selection, the first laid-out scrolling line with a record id serves as the
    // current one.
    const GRepeatLayout& lines = grid->layout.lines;
    const std::string first = selection.firstSelectedId();
    if (!first.empty()) {
        GLine* line = lines.scrolling.lineForKey(first);
        if (line == nullptr) line = lines.locked.lineForKey(first);
        if (line != nullptr) return line;
    }
    for (const GLineSegment& segment : grid->layout.lineView.segments) {
        if (segment.kind == GLineSegment::Scrolling && segment.line != nullptr &&
            !recordIdOfLine(segment.line).empty()) {
            return segment.line;
        }
    }
    return nullptr;
}

// Moves the cursor by step lines within the scrolling section. From a locked line, past either end
// or onto a line without a record, next has no id and the answer is false.
bool GGridView::moveBy(int step) {
    GLine* current = currentLine();
    if (current == nullptr) return false;
    const GLineList& order = grid->layout.lines.scrolling.lines;
    GLine* next = nullptr;
    if ((current->flags & 7) == GLine::Scrolling) {
        // Widened so that a large step cannot overflow the sum before the range check.
        const long long j = static_cast<long long>(current->index) + step;
        if (j >= 0 && j < static_cast<long long>(order.size())) next = order[std::size_t(j)];
    }
    const std::string id = recordIdOfLine(next);
    if (id.empty()) return false;
    // The id was copied above because scrolling can rebuild the lines. Moving up brings the line
    // to the top of the view, moving down to its bottom.
    if (grid->layout.ensureLineVisible(next, step < 0)) {
        grid->relayout(false);
    } else {
        grid->update();
    }
    grid->postAction(GGrid::KeyOrToggle, GGrid::MoveCursor, id, std::wstring());
    return true;
}

// Moves no record itself: it finds the neighbour step places away and sends both ids as a signal.
// At either end nothing is sent.
bool GGridView::requestMove(int step) {
    GLine* current = currentLine();
    if (current == nullptr || current->object == nullptr) return false;
    kiv::BTree node = current->object->tree();
    if (!node.isValid()) return false;
    std::string from = node.id();
    std::string to;
    if (grid->listed()) {
        // A listed record's siblings are its table's rows.
        const kiv::BTable& table = grid->listTable();
        const int row = table.objectIndex(from);
        // In a table of 5 rows, step 1 from row 3 gives row 4; from row 4 it is refused.
        if (row < 0 || row + step < 0 || row + step >= table.count()) return false;
        to = table.objectId(row + step);
    } else {
        // In a tree the neighbour has to be under the same parent; a move does not cross to
        // another branch.
        const int n = node.index();
        const kiv::BTree parent = node.parent();
        if (!parent.isValid() || n < 0) return false;
        const int sibling = n + step;
        if (sibling < 0 || sibling >= int(parent.count())) return false;
        const kiv::BTree other = parent.at(unsigned(sibling));
        if (!other.isValid()) return false;
        to = other.id();
    }
    grid->sendSignal(kiv::grid3::kGridRequestMoveSignal, from, to);
    return true;
}

// Opens or closes the first selected record if it is a tree row of the scrolling section. False
// when it is already in the wanted state, so a key handler can tell that nothing happened.
bool GGridView::foldCurrent(bool open) {
    const std::string first = selection.firstSelectedId();
    if (first.empty()) return false;
    GLine* line = grid->layout.lines.scrolling.lineForKey(first);
    if (line == nullptr || line->object == nullptr ||
        dynamic_cast<GTreeObject*>(line->object.get()) == nullptr) {
        return false;
    }
    kiv::BTree& node = line->object->tree();
    if (!node.isValid() || node.isExpand() == open) return false;
    if (!(open ? node.expand() : node.unexpand())) return false;
    // Comes last, since the rows are built anew and node belongs to the old line.
    grid->relayout(true);
    return true;
}

// A null line clears the selection. When selectCurrent reports no change there is nothing to
// scroll or repaint, and the answer is still true.
bool GGridView::setCurrentLine(GLine* line, bool ensureVisible) {
    if (line == nullptr) return selection.clearSelection();
    if (!selection.selectCurrent(line)) return true;
    if (ensureVisible && grid->layout.ensureLineVisible(line, false)) {
        grid->relayout(false);
    } else {
        grid->update();
    }
    return true;
}

bool GGridView::setCurrentCell(GLine* line, const std::wstring& field) {
    if (line == nullptr && field.empty()) return false;
    // With a field the cell is brought into view on both axes, otherwise just the line. A null
    // line with a field scrolls nothing and ends in a repaint.
    const bool scrolled = field.empty() ? grid->layout.ensureLineVisible(line, false)
                                        : grid->layout.ensureCellVisible(line, field);
    if (scrolled) {
        grid->relayout(false);
    } else {
        grid->update();
    }
    return true;
}
