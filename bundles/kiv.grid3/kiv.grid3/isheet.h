/*
 * Declares the abstract surface through which callers drive a sheet: settings, cells found by grid
 * position or handle, parts inside cells, named blocks, whole-sheet records and the notices of a
 * bound data view. Values come back through reference arguments, with a RESULT beside them telling
 * how the call went. The usual path is to get a cell handle from createCell or cellAt, style that
 * cell, then add parts, whose handles open the part operations. The only bodies written out are
 * the lock-count forwarders at the end, which convert between unsigned and int and hold no state.
 */
#pragma once
// kiv.grid3.ISheet: the sheet component's interface: its settings (getter first), the plug
// operations, then cells, parts, blocks, the record form, views, printing and the data view
// notifications. Cell and part handles are serials, never addresses (0 names none, and for
// the cell style operations the default style); lengths are millimetres; colours are
// 0xAABBGGRR numbers. The reserved by-reference arguments are records.

#include <string>
#include <vector>

#include "kiv.grid3/lockcount.h"
#include "kiv.gui/container/ifocus.h"
#include "kiv/component/interfacecast.h"
#include "kiv/data/record.h"

namespace kiv::grid3 {

using CellHandle = unsigned long long;
using PartHandle = unsigned long long;

// Common C++ ABIs lay out virtual functions in declaration order, so adding, dropping or moving
// one means rebuilding all users of this header. The reserved operations count as places in that
// order too.
class ISheet : public gui::IFocusWidget {
public:
    KIV_INTERFACE(ISheet, "kiv.grid3.ISheet")

    virtual RESULT dragAxisOnlyHeader(bool& out) = 0;
    virtual RESULT setDragAxisOnlyHeader(bool on) = 0;
    virtual RESULT head(bool& horizontal, bool& vertical) = 0;
    // Both flags are set at once: to change one, read the pair with head() and hand the other back
    // as it was. The grid line and scroll bar pairs work the same way.
    virtual RESULT setHead(bool horizontal, bool vertical) = 0;
    virtual RESULT antialias(bool& out) = 0;
    virtual RESULT setAntialias(bool on) = 0;
    virtual RESULT horiLock(int& count) = 0;
    // The signed parameter admits negative counts; setHoriLockCount below can never pass one.
    virtual RESULT setHoriLock(int count) = 0;
    virtual RESULT vertLock(int& count) = 0;
    virtual RESULT setVertLock(int count) = 0;
    virtual RESULT gridLine(bool& horizontal, bool& vertical) = 0;
    virtual RESULT setGridLine(bool horizontal, bool vertical) = 0;
    // Sheet-wide colours travel as text, unlike the packed numbers that cells and fonts take.
    virtual RESULT gridColor(std::string& color) = 0;
    virtual RESULT setGridColor(const std::string& color) = 0;
    virtual RESULT backgroundColor(std::string& color) = 0;
    virtual RESULT setBackgroundColor(const std::string& color) = 0;
    virtual RESULT dpi(int& out) = 0;
    virtual RESULT setDPI(int dpi) = 0;
    virtual RESULT scale(double& out) = 0;
    virtual RESULT setScale(double scale) = 0;
    virtual RESULT borderColor(std::string& color) = 0;
    virtual RESULT setBorderColor(const std::string& color) = 0;
    virtual RESULT alternateColor(std::string& first, std::string& second) = 0;
    virtual RESULT setAlternateColor(const std::string& first, const std::string& second) = 0;
    virtual RESULT pageMode(bool& out) = 0;
    virtual RESULT setPageMode(bool on) = 0;
    virtual RESULT pageSize(double& width, double& height) = 0;
    // In millimetres, so an A4 page upright is 210 by 297.
    virtual RESULT setPageSize(double width, double height) = 0;
    virtual RESULT margin(double& left, double& top, double& right, double& bottom) = 0;
    // Four doubles in the order left, top, right, bottom; the compiler cannot notice two of them
    // swapped.
    virtual RESULT setMargin(double left, double top, double right, double bottom) = 0;
    virtual RESULT editMode(int& out) = 0;
    virtual RESULT setEditMode(int mode) = 0;
    virtual RESULT showBlocks(bool& out) = 0;
    virtual RESULT setShowBlocks(bool on) = 0;
    virtual RESULT mouseWheelZoom(bool& out) = 0;
    virtual RESULT setMouseWheelZoom(bool on) = 0;
    virtual RESULT defaultCellSize(double& width, double& height) = 0;
    virtual RESULT setDefaultCellSize(double width, double height) = 0;
    virtual RESULT formatDefine(std::wstring& url) = 0;
    virtual RESULT setFormatDefine(const std::wstring& url) = 0;
    virtual RESULT scrollBar(bool& horizontal, bool& vertical) = 0;
    virtual RESULT setScrollBar(bool horizontal, bool vertical) = 0;
    virtual RESULT supportKeyboard(bool& out) = 0;
    virtual RESULT setSupportKeyboard(bool on) = 0;
    virtual RESULT scrollSpace(int& out) = 0;
    virtual RESULT setScrollSpace(int space) = 0;

    // The "DataView" and "SheetContext" slots.
    virtual bool installDataView(IComponent* view) = 0;
    // The slot operations answer bool, not RESULT, so test them directly instead of comparing with
    // RESULT_OK.
    virtual bool installSheetContext(IComponent* context) = 0;
    virtual bool uninstallDataView(IComponent* unused) = 0;
    virtual bool uninstallSheetContext(IComponent* unused) = 0;

    // Sizes are float here but double in the sheet-wide settings. A width of 12.1 passed through
    // float is no longer equal to the double 12.1, so compare with a tolerance.
    virtual RESULT setColumnWidth(int column, float width) = 0;
    virtual RESULT setRowHeight(int row, float height) = 0;
    virtual RESULT clear() = 0;
    virtual RESULT reservedOperation1() = 0;
    // GSheet counts positions from 1: x 2, y 3, width 2, height 1 covers columns 2 and 3 of row 3.
    // Cells it finds there are removed to make room.
    virtual RESULT createCell(int x, int y, int width, int height, CellHandle& cell) = 0;
    virtual RESULT cellAt(int x, int y, int width, int height, CellHandle& cell) = 0;
    // A handle names a cell, not a place: a new cell created at the same position has a serial of
    // its own.
    virtual RESULT removeCellAt(int x, int y) = 0;
    virtual RESULT reservedOperation2(int, int, int, int, CellHandle& cell) = 0;
    // GSheet answers false both for a bad span and for the span the cell already has, so a refusal
    // need not mean a wrong argument.
    virtual RESULT setCellSpan(CellHandle cell, int width, int height) = 0;
    // Red sits in the lowest byte: 0xFF0000FF is opaque red, 0xFFFF0000 opaque blue.
    virtual RESULT setCellFillColor(CellHandle cell, unsigned int color) = 0;
    virtual RESULT reservedOperation3(CellHandle cell, float, float, float, float) = 0;
    // Since handle 0 means the default style here, a handle variable that was never filled changes
    // that style instead of failing.
    virtual RESULT setCellBorder(CellHandle cell, float width, unsigned int color,
                                 int penStyle) = 0;
    virtual RESULT setCellLeftBorder(CellHandle cell, float width, unsigned int color,
                                     int penStyle) = 0;
    virtual RESULT setCellRightBorder(CellHandle cell, float width, unsigned int color,
                                      int penStyle) = 0;
    virtual RESULT setCellTopBorder(CellHandle cell, float width, unsigned int color,
                                    int penStyle) = 0;
    virtual RESULT setCellBottomBorder(CellHandle cell, float width, unsigned int color,
                                       int penStyle) = 0;
    virtual RESULT setCellAlignment(CellHandle cell, int alignment) = 0;
    // The size is in points, not millimetres: 12 points are 12 / 72 × 25.4, about 4.23 mm.
    virtual RESULT setCellFont(CellHandle cell, const std::wstring& family, float pointSize,
                               unsigned int color, bool bold, bool italic, bool underline) = 0;
    virtual RESULT cellToRecord(CellHandle cell, data::Record& out) = 0;
    virtual RESULT cellFromRecord(CellHandle cell, const data::Record& from) = 0;

    // Cell and part handles are aliases of one integer type, so passing one for the other
    // compiles. Check which of them an operation expects.
    virtual RESULT addTextPart(CellHandle cell, const std::wstring& text, int sizePolicy,
                               PartHandle& part) = 0;
    virtual RESULT addNamedTextPart(CellHandle cell, const std::string& id,
                                    const std::wstring& text, int sizePolicy, PartHandle& part) = 0;
    // Reaches the part by the id given to addNamedTextPart, so the caller need not keep its
    // handle.
    virtual RESULT setNamedText(const std::string& id, const std::wstring& text) = 0;
    virtual RESULT addCheckBoxPart(CellHandle cell, const std::wstring& value, float minimumWidth,
                                   float minimumHeight, PartHandle& part) = 0;
    virtual RESULT addImagePart(CellHandle cell, const std::wstring& image, float minimumWidth,
                                float minimumHeight, int sizePolicy, PartHandle& part) = 0;
    virtual RESULT addRichTextPart(CellHandle cell, const std::wstring& text, int sizePolicy,
                                   PartHandle& part) = 0;
    virtual RESULT addFieldPart(CellHandle cell, const std::string& key, const std::wstring& field,
                                const std::wstring& render, int sizePolicy, PartHandle& part) = 0;
    virtual RESULT addReferencePart(CellHandle cell, const std::wstring& reference, int sizePolicy,
                                    PartHandle& part) = 0;
    // Leads from a cell handle and index to the part handle that the font, margin, alignment and
    // size operations ask for.
    virtual RESULT partAt(CellHandle cell, int index, PartHandle& part) = 0;
    virtual RESULT setPartFont(PartHandle part, const std::wstring& family, float pointSize,
                               unsigned int color, bool bold, bool italic, bool underline) = 0;
    virtual RESULT setPartRightBottomMargin(PartHandle part, float right, float bottom) = 0;
    virtual RESULT setPartAlignment(PartHandle part, int alignment) = 0;
    virtual RESULT setPartSizePolicy(PartHandle part, int sizePolicy) = 0;
    // To remove several parts, go from the highest index down, so that no index still to be used
    // can have shifted.
    virtual RESULT removePart(CellHandle cell, int index) = 0;
    virtual RESULT clearParts(CellHandle cell) = 0;
    virtual RESULT partToRecord(CellHandle cell, int index, data::Record& out) = 0;
    virtual RESULT partFromRecord(CellHandle cell, int index, const data::Record& from) = 0;
    virtual RESULT setPartMinimumSize(PartHandle part, float width, float height) = 0;
    virtual RESULT setPartEditor(PartHandle part, const std::wstring& editor,
                                 const data::Record& define) = 0;

    virtual RESULT selection(int& x, int& y, int& width, int& height, int& further1,
                             int& further2) = 0;
    virtual RESULT cellsInRange(int x, int y, int width, int height,
                                std::vector<unsigned long long>& cells) = 0;
    virtual RESULT setSelection(int x, int y, int width, int height) = 0;
    virtual RESULT createBlock(int x, int y, int width, int height, const std::string& name,
                               const data::Record& record) = 0;
    virtual RESULT removeBlock(const std::string& name) = 0;
    // Blocks are addressed by name, so callers must use the new name from here on.
    virtual RESULT renameBlock(const std::string& name, const std::string& newName) = 0;
    virtual RESULT setBlockRecord(const std::string& name, const data::Record& record) = 0;
    virtual RESULT blockRecord(const std::string& name, data::Record& out) = 0;
    virtual RESULT selectBlock(const std::string& name) = 0;
    virtual RESULT blockCount(int& out) = 0;
    // Together with blockCount this walks the blocks; blockIndex goes the other way, from name to
    // index.
    virtual RESULT blockName(int index, std::string& out) = 0;
    virtual RESULT blockIndex(const std::string& name, int& out) = 0;
    virtual RESULT clearBlocks() = 0;

    virtual RESULT reservedOperation4(data::Record&) = 0;
    virtual RESULT reservedOperation5(data::Record&) = 0;
    // The direction is seen from the sheet: writing fills the record, readSheet takes from it.
    virtual RESULT writeSheet(data::Record& out) = 0;
    virtual RESULT readSheet(const data::Record& from) = 0;
    virtual RESULT reservedOperation6(data::Record&) = 0;
    virtual RESULT buildFromDefine(const data::Record& define) = 0;
    virtual RESULT reservedOperation7(int, int, data::Record&, data::Record&, data::Record&) = 0;
    virtual RESULT hoverPosition(int& x, int& y) = 0;
    virtual RESULT reservedOperation8() = 0;
    virtual RESULT reservedOperation9(data::Record&, data::Record&, int) = 0;
    // Parallel lists: indices {2, 5} with sizes {30, 12.5} mean column 2 is 30 wide and column 5
    // is 12.5.
    virtual RESULT columnSizes(std::vector<int>& indices, std::vector<float>& sizes) = 0;
    // Both lists should have the same length, since entries pair up by position.
    virtual RESULT setColumnSizes(const std::vector<int>& indices,
                                  const std::vector<float>& sizes) = 0;
    virtual RESULT rowSizes(std::vector<int>& indices, std::vector<float>& sizes) = 0;
    virtual RESULT setRowSizes(const std::vector<int>& indices,
                               const std::vector<float>& sizes) = 0;
    virtual RESULT viewSize(float& width, float& height) = 0;
    virtual RESULT clearSelection() = 0;
    // There is no out argument, so the answer lies in the RESULT alone.
    virtual RESULT isEmpty() = 0;
    virtual RESULT print() = 0;

    virtual RESULT onDataViewCursorChange(const std::string& key) = 0;
    virtual RESULT onDataViewRedraw() = 0;
    virtual RESULT onDataViewRegen() = 0;
    virtual RESULT onDataViewValid() = 0;
    virtual RESULT onDataViewInvalid() = 0;

    // HoriLock and VertLock by name ("_count", lockcount.h).
    RESULT horiLockCount(unsigned int& count) {
        // The count is written only on RESULT_OK, with a negative value given as 0: -1 becomes 0,
        // 3 stays 3. Otherwise the caller's variable keeps its old content.
        return readLockCount(*this, &ISheet::horiLock, count);
    }
    RESULT setHoriLockCount(unsigned int count) {
        // 3000000000 is above INT_MAX (2147483647) and ends in RESULT_NONE without reaching
        // setHoriLock; 4 goes on as the int 4.
        return writeLockCount(*this, &ISheet::setHoriLock, count);
    }
    RESULT vertLockCount(unsigned int& count) {
        // A member pointer to a virtual function still dispatches to the implementing class, so
        // implementers override vertLock alone.
        return readLockCount(*this, &ISheet::vertLock, count);
    }
    RESULT setVertLockCount(unsigned int count) {
        return writeLockCount(*this, &ISheet::setVertLock, count);
    }
};

}  // namespace kiv::grid3
