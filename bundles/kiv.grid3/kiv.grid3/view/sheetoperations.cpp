/*
 * Implements the operations that the sheet and print components have in common, once for both, as
 * a template over their base class. A call gets the model through onSheet or onPart, changes or
 * reads it, and turns the model's verdict into the answer. What follows a change is left to
 * repaint() and queueRefresh(), which the component supplies, so nothing here touches a widget.
 * Callers hold cells and parts by serial number and not by pointer; each call looks the object up
 * again, and 0 stands for none. Operations that add or remove cells or blocks queue UsedExtent,
 * those that set a column or row size queue UsedSize, and resolution and zoom queue ScrollBars.
 */
#include "kiv.grid3/view/sheetoperations.h"

#include <cstdint>
#include <vector>

#include "kiv.grid3/iprint.h"
#include "kiv.grid3/view/sheetwidget.h"
#include "kiv.grid3/widget/databoundcomponent.h"
#include "kiv/kit/accessors.h"

namespace kiv::grid3 {

template <class Base>
RESULT SheetOperations<Base>::head(bool& horizontal, bool& vertical) {
    return onSheet([&](GSheet& s) {
        s.head(horizontal, vertical);
        return true;
    });
}

// Answers 3 in every case, also without a model or when the model reports no change; the refresh
// is queued only after a reported change.
template <class Base>
RESULT SheetOperations<Base>::setHead(bool horizontal, bool vertical) {
    GSheet* model = sheet();
    if (model == nullptr) return RESULT_OK;
    if (model->setHead(horizontal, vertical)) queueRefresh(UsedExtent);
    return RESULT_OK;
}

template <class Base>
RESULT SheetOperations<Base>::gridLine(bool& horizontal, bool& vertical) {
    return onSheet([&](GSheet& s) {
        horizontal = s.horiGridLine;
        vertical = s.vertGridLine;
        return true;
    });
}

template <class Base>
RESULT SheetOperations<Base>::setGridLine(bool horizontal, bool vertical) {
    return onSheet([&](GSheet& s) {
        s.horiGridLine = horizontal;
        s.vertGridLine = vertical;
        return true;
    });
}

template <class Base>
RESULT SheetOperations<Base>::dpi(int& out) {
    return onSheet([&](GSheet& s) { return out = s.dpi, true; });
}

// A value the model does not take gives 0 and queues nothing. There is no repaint() here, because
// the sheet component's run-later pass ends with one.
template <class Base>
RESULT SheetOperations<Base>::setDPI(int value) {
    return onSheet([&](GSheet& s) {
        if (!s.setDpi(value)) return false;
        queueRefresh(ScrollBars);
        return true;
    });
}

template <class Base>
RESULT SheetOperations<Base>::scale(double& out) {
    return onSheet([&](GSheet& s) { return out = s.zoom, true; });
}

// Works as setDPI does: the model decides whether the zoom is taken, and only then are the scroll
// bars due for a refresh.
template <class Base>
RESULT SheetOperations<Base>::setScale(double value) {
    return onSheet([&](GSheet& s) {
        if (!s.setZoom(value)) return false;
        queueRefresh(ScrollBars);
        return true;
    });
}

template <class Base>
RESULT SheetOperations<Base>::pageMode(bool& out) {
    return onSheet([&](GSheet& s) { return out = s.pageMode, true; });
}

template <class Base>
RESULT SheetOperations<Base>::setPageMode(bool on) {
    return onSheet([&](GSheet& s) {
        s.setPageMode(on);
        return true;
    });
}

template <class Base>
RESULT SheetOperations<Base>::pageSize(double& width, double& height) {
    return onSheet([&](GSheet& s) {
        width = s.pageSize.width();
        height = s.pageSize.height();
        return true;
    });
}

// The model's verdict is the answer, so a size it refuses gives 0.
template <class Base>
RESULT SheetOperations<Base>::setPageSize(double width, double height) {
    return onSheet([&](GSheet& s) { return s.setPageSize(QSizeF(width, height)); });
}

// The model keeps the four margins as two sizes, where width stands for the horizontal margin and
// height for the vertical one.
template <class Base>
RESULT SheetOperations<Base>::margin(double& left, double& top, double& right, double& bottom) {
    return onSheet([&](GSheet& s) {
        left = s.marginLeftTop.width();
        top = s.marginLeftTop.height();
        right = s.marginRightBottom.width();
        bottom = s.marginRightBottom.height();
        return true;
    });
}

// Pairs the values as margin() reads them: 10, 20, 30, 40 become 10 by 20 for left and top and 30
// by 40 for right and bottom.
template <class Base>
RESULT SheetOperations<Base>::setMargin(double left, double top, double right, double bottom) {
    return onSheet([&](GSheet& s) {
        // setMargins needs somewhere to report a change, but the answer here rests on its return
        // value alone.
        bool changed = false;
        return s.setMargins(QSizeF(left, top), QSizeF(right, bottom), changed);
    });
}

// Each axis has its own default: the horizontal one holds the column width, the vertical one the
// row height.
template <class Base>
RESULT SheetOperations<Base>::defaultCellSize(double& width, double& height) {
    return onSheet([&](GSheet& s) {
        width = s.horiAxis.defaultSize;
        height = s.vertAxis.defaultSize;
        return true;
    });
}

template <class Base>
RESULT SheetOperations<Base>::setDefaultCellSize(double width, double height) {
    return onSheet([&](GSheet& s) {
        s.setDefaultCellSize(width, height);
        return true;
    });
}

// UsedSize is enough because a new width moves edges but adds or removes no cell. Setting many
// columns in a row queues a code each time, and the sheet component merges them into one run.
template <class Base>
RESULT SheetOperations<Base>::setColumnWidth(int column, float width) {
    return onSheet([&](GSheet& s) {
        if (!s.setColumnSize(column, width)) return false;
        queueRefresh(UsedSize);
        return true;
    });
}

// The counterpart of setColumnWidth on the other axis, with the same refusal and the same refresh.
template <class Base>
RESULT SheetOperations<Base>::setRowHeight(int row, float height) {
    return onSheet([&](GSheet& s) {
        if (!s.setRowSize(row, height)) return false;
        queueRefresh(UsedSize);
        return true;
    });
}

// Repaints at once and leaves the extent to the queue, since an emptied sheet no longer reaches as
// far as before.
template <class Base>
RESULT SheetOperations<Base>::clear() {
    return onSheet([&](GSheet& s) {
        s.clear();
        repaint();
        queueRefresh(UsedExtent);
        return true;
    });
}

template <class Base>
RESULT SheetOperations<Base>::reservedOperation1() {
    return RESULT_OK;
}

template <class Base>
RESULT SheetOperations<Base>::createCell(int x, int y, int width, int height, CellHandle& cell) {
    // Cleared before onSheet, so that a missing model or a refusal leaves 0 and not an old handle
    // in the caller's variable.
    cell = 0;
    return onSheet([&](GSheet& s) {
        GSheetCellRef made = s.createCell(x, y, width, height);
        if (made == nullptr) return false;
        // The serial is the handle that setCellSpan, addPart and the other cell operations expect.
        cell = made->serial();
        repaint();
        queueRefresh(UsedExtent);
        return true;
    });
}

// Only looks up: nothing is created when no cell fits, and the caller then gets handle 0 with
// answer 0.
template <class Base>
RESULT SheetOperations<Base>::cellAt(int x, int y, int width, int height, CellHandle& cell) {
    cell = 0;
    return onSheet([&](GSheet& s) {
        GSheetCellRef found = s.findCell(x, y, width, height);
        if (found != nullptr) cell = found->serial();
        return found != nullptr;
    });
}

// Uses the model's removal by range with a range one column wide and one row high. When the model
// removes nothing, neither a repaint nor a refresh follows.
template <class Base>
RESULT SheetOperations<Base>::removeCellAt(int x, int y) {
    return onSheet([&](GSheet& s) {
        if (!s.removeCellsIn(x, y, 1, 1)) return false;
        repaint();
        queueRefresh(UsedExtent);
        return true;
    });
}

// Answers 0 with an empty handle, so a caller cannot take it for a cell that was made.
template <class Base>
RESULT SheetOperations<Base>::reservedOperation2(int, int, int, int, CellHandle& cell) {
    cell = 0;
    return RESULT_NONE;
}

// A wider span can push the used extent outward: a cell at column 4 with width 3 covers columns 4
// to 6. That is why the extent is refreshed and not just the sizes.
template <class Base>
RESULT SheetOperations<Base>::setCellSpan(CellHandle cell, int width, int height) {
    return onSheet([&](GSheet& s) {
        if (!s.setCellSpan(cell, width, height)) return false;
        repaint();
        queueRefresh(UsedExtent);
        return true;
    });
}

template <class Base>
RESULT SheetOperations<Base>::setCellFillColor(CellHandle cell, unsigned int color) {
    return onSheet([&](GSheet& s) { return s.setCellFill(cell, color); });
}

template <class Base>
RESULT SheetOperations<Base>::reservedOperation3(CellHandle, float, float, float, float) {
    return RESULT_OK;
}

// All five border setters end here and differ only in the side number: 0 left, 1 top, 2 right, 3
// bottom, with -1 when no single side is meant. An unknown cell is for the model to refuse.
template <class Base>
RESULT SheetOperations<Base>::border(CellHandle cell, int side, float width, unsigned int color,
                                     int penStyle) {
    return onSheet([&](GSheet& s) { return s.setCellBorder(cell, side, width, color, penStyle); });
}

template <class Base>
RESULT SheetOperations<Base>::setCellBorder(CellHandle cell, float width, unsigned int color,
                                            int penStyle) {
    return border(cell, -1, width, color, penStyle);
}

template <class Base>
RESULT SheetOperations<Base>::setCellLeftBorder(CellHandle cell, float width, unsigned int color,
                                                int penStyle) {
    return border(cell, 0, width, color, penStyle);
}

// Right is 2 and top is 1, since the numbers go round the cell from the left and do not follow the
// order of these methods.
template <class Base>
RESULT SheetOperations<Base>::setCellRightBorder(CellHandle cell, float width, unsigned int color,
                                                 int penStyle) {
    return border(cell, 2, width, color, penStyle);
}

template <class Base>
RESULT SheetOperations<Base>::setCellTopBorder(CellHandle cell, float width, unsigned int color,
                                               int penStyle) {
    return border(cell, 1, width, color, penStyle);
}

template <class Base>
RESULT SheetOperations<Base>::setCellBottomBorder(CellHandle cell, float width, unsigned int color,
                                                  int penStyle) {
    return border(cell, 3, width, color, penStyle);
}

template <class Base>
RESULT SheetOperations<Base>::setCellAlignment(CellHandle cell, int alignment) {
    return onSheet([&](GSheet& s) { return s.setCellAlignment(cell, alignment); });
}

template <class Base>
RESULT SheetOperations<Base>::setCellFont(CellHandle cell, const std::wstring& family,
                                          float pointSize, unsigned int color, bool bold,
                                          bool italic, bool underline) {
    return onSheet([&](GSheet& s) {
        return s.setCellFont(cell, family, pointSize, color, bold, italic, underline);
    });
}

template <class Base>
RESULT SheetOperations<Base>::cellToRecord(CellHandle cell, data::Record& out) {
    return onSheet([&](GSheet& s) { return s.writeCellRecord(cell, out); });
}

// The cell must exist already, as the record is read into it. Since the new content may differ in
// any way, the extent is refreshed as well as the picture.
template <class Base>
RESULT SheetOperations<Base>::cellFromRecord(CellHandle cell, const data::Record& from) {
    return onSheet([&](GSheet& s) {
        if (!s.readCellRecord(cell, from)) return false;
        repaint();
        queueRefresh(UsedExtent);
        return true;
    });
}

// Common path of the methods that add a part; they differ in the type and in what fill writes.
// Fill is called before this method returns, so the callers' lambdas may capture their arguments
// by reference. A part lies inside an existing cell, so a repaint is enough and no extent refresh
// is queued.
template <class Base>
template <class Fill>
RESULT SheetOperations<Base>::addPart(CellHandle cell, int type, int sizePolicy, PartHandle& handle,
                                      Fill fill) {
    // Cleared first for the same reason as in createCell: every way of failing leaves 0.
    handle = 0;
    return onSheet([&](GSheet& s) {
        GSheetBind::Part* made = s.addPart(cell, type, sizePolicy);
        if (made == nullptr) return false;
        // Fill comes before the handle is given out and before the repaint, so neither the caller
        // nor the painting meets a half-filled part.
        fill(s, *made);
        handle = made->serial();
        repaint();
        return true;
    });
}

template <class Base>
RESULT SheetOperations<Base>::addTextPart(CellHandle cell, const std::wstring& text, int sizePolicy,
                                          PartHandle& part) {
    return addPart(cell, GSheetBindPart::Text, sizePolicy, part,
                   [&](GSheet&, GSheetBind::Part& made) { made.data = text; });
}

// The text goes to two places: into the part, and into the sheet's dictionary under the id, which
// is where setNamedText later changes it.
template <class Base>
RESULT SheetOperations<Base>::addNamedTextPart(CellHandle cell, const std::string& id,
                                               const std::wstring& text, int sizePolicy,
                                               PartHandle& part) {
    return addPart(cell, GSheetBindPart::Text, sizePolicy, part,
                   [&](GSheet& s, GSheetBind::Part& made) {
                       made.data = text;
                       made.id = id;
                       // The result is not used, because a dictionary that already holds this text
                       // is no reason to fail the new part.
                       s.setDictText(id, text);
                   });
}

// An answer of 0 can also mean that the dictionary reported no change, so it is not necessarily an
// error. The repaint is skipped in that case.
template <class Base>
RESULT SheetOperations<Base>::setNamedText(const std::string& id, const std::wstring& text) {
    return onSheet([&](GSheet& s) {
        const bool changed = s.setDictText(id, text);
        if (changed) repaint();
        return changed;
    });
}

// Takes no size policy from the caller and uses Automatic; on the sheet, setPartSizePolicy can
// change it afterwards.
template <class Base>
RESULT SheetOperations<Base>::addCheckBoxPart(CellHandle cell, const std::wstring& value,
                                              float minimumWidth, float minimumHeight,
                                              PartHandle& part) {
    return addPart(cell, GSheetBindPart::CheckBox, GSheetBindPart::Automatic, part,
                   [&](GSheet&, GSheetBind::Part& made) {
                       made.data = value;
                       made.minWidth = minimumWidth;
                       made.minHeight = minimumHeight;
                   });
}

template <class Base>
RESULT SheetOperations<Base>::addImagePart(CellHandle cell, const std::wstring& image,
                                           float minimumWidth, float minimumHeight, int sizePolicy,
                                           PartHandle& part) {
    return addPart(cell, GSheetBindPart::Image, sizePolicy, part,
                   [&](GSheet&, GSheetBind::Part& made) {
                       // Painting reads the image name from data.
                       made.field = image;
                       made.data = image;
                       made.minWidth = minimumWidth;
                       made.minHeight = minimumHeight;
                   });
}

// Differs from addTextPart only in the part type; the text lands in data both times.
template <class Base>
RESULT SheetOperations<Base>::addRichTextPart(CellHandle cell, const std::wstring& text,
                                              int sizePolicy, PartHandle& part) {
    return addPart(cell, GSheetBindPart::RichText, sizePolicy, part,
                   [&](GSheet&, GSheetBind::Part& made) { made.data = text; });
}

// Fills id, field and render but leaves data alone, since this part names a field and brings no
// text of its own.
template <class Base>
RESULT SheetOperations<Base>::addFieldPart(CellHandle cell, const std::string& key,
                                           const std::wstring& field, const std::wstring& render,
                                           int sizePolicy, PartHandle& part) {
    return addPart(cell, GSheetBindPart::Field, sizePolicy, part,
                   [&](GSheet&, GSheetBind::Part& made) {
                       made.id = key;
                       made.field = field;
                       made.render = render;
                   });
}

// The reference is stored in data under the type Value, not in field as addFieldPart does, so code
// that looks for it has to go by the part's type.
template <class Base>
RESULT SheetOperations<Base>::addReferencePart(CellHandle cell, const std::wstring& reference,
                                               int sizePolicy, PartHandle& part) {
    return addPart(cell, GSheetBindPart::Value, sizePolicy, part,
                   [&](GSheet&, GSheetBind::Part& made) { made.data = reference; });
}

// Turns a position within a cell into the handle that the setPart operations want.
template <class Base>
RESULT SheetOperations<Base>::partAt(CellHandle cell, int index, PartHandle& part) {
    part = 0;
    return onSheet([&](GSheet& s) {
        GSheetCell* found = s.cell(cell);
        // An unknown cell and a position without a part both end as a null pointer, so one test
        // below covers the two.
        GSheetBind::Part* at = found != nullptr ? found->bind.part(index) : nullptr;
        if (at != nullptr) part = at->serial();
        return at != nullptr;
    });
}

// Writes to the part's own style, so the font is set for this part and not through setCellFont for
// the cell.
template <class Base>
RESULT SheetOperations<Base>::setPartFont(PartHandle part, const std::wstring& family,
                                          float pointSize, unsigned int color, bool bold,
                                          bool italic, bool underline) {
    return onPart(part, [&](GSheetBind::Part& found) {
        GSheet::setFont(found.ownStyle(), family, pointSize, color, bold, italic, underline);
    });
}

// Sets only these two margins; nothing is written for the left and top ones.
template <class Base>
RESULT SheetOperations<Base>::setPartRightBottomMargin(PartHandle part, float right, float bottom) {
    return onPart(part, [&](GSheetBind::Part& found) {
        // ownStyle() is called twice and must give the same style each time, or the two margins
        // would end up apart.
        found.ownStyle().marginRight = right;
        found.ownStyle().marginBottom = bottom;
    });
}

template <class Base>
RESULT SheetOperations<Base>::setPartAlignment(PartHandle part, int alignment) {
    return onPart(part, [&](GSheetBind::Part& found) { found.ownStyle().alignment = alignment; });
}

// Works by position, not by handle. The null test comes first in the condition, so removePart is
// not reached for an unknown cell.
template <class Base>
RESULT SheetOperations<Base>::removePart(CellHandle cell, int index) {
    return onSheet([&](GSheet& s) {
        GSheetCell* found = s.cell(cell);
        if (found == nullptr || !found->bind.removePart(index)) return false;
        repaint();
        return true;
    });
}

// A cell that has no parts gives 0, the same as an unknown cell, and causes no repaint. The cell
// itself stays in the sheet.
template <class Base>
RESULT SheetOperations<Base>::clearParts(CellHandle cell) {
    return onSheet([&](GSheet& s) {
        GSheetCell* found = s.cell(cell);
        if (found == nullptr || found->bind.partCount() == 0) return false;
        found->bind.parts.clear();
        repaint();
        return true;
    });
}

// The test for the cell stops the expression before bind is used, so an unknown cell simply gives
// 0 and out is not written.
template <class Base>
RESULT SheetOperations<Base>::partToRecord(CellHandle cell, int index, data::Record& out) {
    return onSheet([&](GSheet& s) {
        GSheetCell* found = s.cell(cell);
        return found != nullptr && found->bind.writePart(index, out);
    });
}

// Changes a part that is already there and adds none, so the position must exist. Once it is found
// the answer is 3, as the result of read() is not looked at.
template <class Base>
RESULT SheetOperations<Base>::partFromRecord(CellHandle cell, int index, const data::Record& from) {
    return onSheet([&](GSheet& s) {
        GSheetCell* found = s.cell(cell);
        GSheetBind::Part* at = found != nullptr ? found->bind.part(index) : nullptr;
        if (at == nullptr) return false;
        at->read(from);
        repaint();
        return true;
    });
}

// Goes through onSheet and not onPart because it can refuse a part that was found. With a minimum
// of 20 by 10, setting 20 by 10 again gives 0 without a repaint, while 20 by 12 is stored and
// gives 3.
template <class Base>
RESULT SheetOperations<Base>::setPartMinimumSize(PartHandle part, float width, float height) {
    return onSheet([&](GSheet& s) {
        GSheetBind::Part* found = s.part(part);
        // The comparison is exact, so even a tiny difference in either value counts as a change.
        if (found == nullptr || (found->minWidth == width && found->minHeight == height)) {
            return false;
        }
        found->minWidth = width;
        found->minHeight = height;
        repaint();
        return true;
    });
}

// Blocks count towards the used extent as cells do, so adding, removing or clearing them queues
// the same code. When the block list refuses the new block, nothing is repainted.
template <class Base>
RESULT SheetOperations<Base>::createBlock(int x, int y, int width, int height,
                                          const std::string& name, const data::Record& record) {
    return onSheet([&](GSheet& s) {
        if (!s.blocks().add(x, y, width, height, name, record)) return false;
        repaint();
        queueRefresh(UsedExtent);
        return true;
    });
}

template <class Base>
RESULT SheetOperations<Base>::removeBlock(const std::string& name) {
    return onSheet([&](GSheet& s) {
        if (!s.blocks().remove(name)) return false;
        repaint();
        queueRefresh(UsedExtent);
        return true;
    });
}

// The block keeps its place, so only the picture changes and no extent refresh is needed.
template <class Base>
RESULT SheetOperations<Base>::renameBlock(const std::string& name, const std::string& newName) {
    return onSheet([&](GSheet& s) {
        if (!s.blocks().rename(name, newName)) return false;
        repaint();
        return true;
    });
}

// Replaces the record kept with the block, the one blockRecord hands back. It is a matter between
// the caller and the block, so nothing is repainted.
template <class Base>
RESULT SheetOperations<Base>::setBlockRecord(const std::string& name, const data::Record& record) {
    return onSheet([&](GSheet& s) { return s.blocks().setExtend(name, record); });
}

template <class Base>
RESULT SheetOperations<Base>::blockRecord(const std::string& name, data::Record& out) {
    return onSheet([&](GSheet& s) { return s.blocks().extendOf(name, out); });
}

template <class Base>
RESULT SheetOperations<Base>::selectBlock(const std::string& name) {
    return onSheet([&](GSheet& s) {
        // Only names of blocks; the empty name clears the choice.
        if (!name.empty() && s.blocks().find(name) == nullptr) return false;
        // A false from select() also gives 0 and skips the repaint, even for a name that passed
        // the test above.
        if (!s.blocks().select(name)) return false;
        repaint();
        return true;
    });
}

template <class Base>
RESULT SheetOperations<Base>::blockCount(int& out) {
    return onSheet([&](GSheet& s) { return out = s.blocks().count(), true; });
}

template <class Base>
RESULT SheetOperations<Base>::blockName(int index, std::string& out) {
    return onSheet([&](GSheet& s) { return s.blocks().nameAt(index, out); });
}

template <class Base>
RESULT SheetOperations<Base>::blockIndex(const std::string& name, int& out) {
    return onSheet([&](GSheet& s) { return s.blocks().indexOf(name, out); });
}

// When the block list reports nothing cleared, the answer is 0 and neither repaint nor refresh
// follows.
template <class Base>
RESULT SheetOperations<Base>::clearBlocks() {
    return onSheet([&](GSheet& s) {
        if (!s.blocks().clear()) return false;
        repaint();
        queueRefresh(UsedExtent);
        return true;
    });
}

template <class Base>
RESULT SheetOperations<Base>::reservedOperation4(data::Record&) {
    return RESULT_OK;
}

template <class Base>
RESULT SheetOperations<Base>::reservedOperation5(data::Record&) {
    return RESULT_OK;
}

// The explicit this-> is needed because write depends on the template's base, where an unqualified
// name would not be looked up. The call is virtual, so the component's own override does the work.
template <class Base>
RESULT SheetOperations<Base>::writeSheet(data::Record& out) {
    return this->write(out);
}

// On the sheet component this lands in SheetImpl::read, which repaints and queues the refresh
// itself; doing so here would only repeat it.
template <class Base>
RESULT SheetOperations<Base>::readSheet(const data::Record& from) {
    return this->read(from);
}

template <class Base>
RESULT SheetOperations<Base>::reservedOperation6(data::Record&) {
    return RESULT_OK;
}

// The outcome of the import is not looked at: with a model present the answer is 3. A template can
// bring any number of cells, hence the full extent refresh.
template <class Base>
RESULT SheetOperations<Base>::buildFromDefine(const data::Record& define) {
    return onSheet([&](GSheet& s) {
        s.importTemplate(define);
        repaint();
        queueRefresh(UsedExtent);
        return true;
    });
}

template <class Base>
RESULT SheetOperations<Base>::reservedOperation7(int, int, data::Record&, data::Record&,
                                                 data::Record&) {
    return RESULT_OK;
}

// The name passed in is not used; a moved cursor redraws the whole view.
template <class Base>
RESULT SheetOperations<Base>::onDataViewCursorChange(const std::string&) {
    return onDataViewRedraw();
}

// The model is not used, but going through onSheet gives 0 when there is none. The other data view
// notices all end here, so they repaint without queuing a layout refresh.
template <class Base>
RESULT SheetOperations<Base>::onDataViewRedraw() {
    return onSheet([&](GSheet&) {
        repaint();
        return true;
    });
}

template <class Base>
RESULT SheetOperations<Base>::onDataViewRegen() {
    return onDataViewRedraw();
}

template <class Base>
RESULT SheetOperations<Base>::onDataViewValid() {
    return onDataViewRedraw();
}

template <class Base>
RESULT SheetOperations<Base>::onDataViewInvalid() {
    return onDataViewRedraw();
}

// The sheet component and the print component.
template class SheetOperations<DataBoundComponent<ISheet, SheetWidget>>;
// The bodies stand in this source file, so each base needs its own instantiation line here. A
// further component built on SheetOperations without one would compile but fail to link.
template class SheetOperations<kit::PropertiesByName<IPrint>>;

}  // namespace kiv::grid3
