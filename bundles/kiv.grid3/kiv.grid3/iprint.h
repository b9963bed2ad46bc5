/*
 * Declares printing as a component that is not a widget. A host sets the page and the scale, fills
 * the sheet, and then calls print. The content comes from cells and parts made one by one, from a
 * record through readSheet, or from a definition through buildFromDefine. Creating calls return
 * handles, which later calls take in place of a pointer, while blocks are addressed by name. An
 * installed data view reports its changes through the onDataView methods at the end.
 */
#pragma once
// kiv.grid3.IPrint: the print component's interface over its widgetless sheet: the settings
// (getter first; the colours, Format, Antialias and the locks without effect), the plug
// operations, cells, parts and blocks as the sheet's (isheet.h: handles are serials), the
// record form, printing and the data view notifications.

#include <string>

#include "kiv.grid3/isheet.h"

namespace kiv::grid3 {

// Derives from IComponent directly, so it offers none of the grid's properties by inheritance;
// those with the same name are declared again here, some with other types.
class IPrint : public IComponent {
public:
    KIV_INTERFACE(IPrint, "kiv.grid3.IPrint")

    virtual RESULT head(bool& horizontal, bool& vertical) = 0;
    virtual RESULT setHead(bool horizontal, bool vertical) = 0;
    virtual RESULT antialias(bool& out) = 0;
    virtual RESULT setAntialias(bool on) = 0;
    // Unsigned from the start, so the wrappers that IGridBase has for its signed counts aren't
    // needed.
    virtual RESULT horiLock(unsigned int& count) = 0;
    virtual RESULT setHoriLock(unsigned int count) = 0;
    virtual RESULT vertLock(unsigned int& count) = 0;
    virtual RESULT setVertLock(unsigned int count) = 0;
    virtual RESULT gridLine(bool& horizontal, bool& vertical) = 0;
    virtual RESULT setGridLine(bool horizontal, bool vertical) = 0;
    virtual RESULT gridColor(std::string& color) = 0;
    // Takes the colour alone, where the grid's setter of this name also takes a line style.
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
    virtual RESULT setPageSize(double width, double height) = 0;
    virtual RESULT margin(double& left, double& top, double& right, double& bottom) = 0;
    // The order is left, top, right, bottom. All four are doubles, so a different order, such as
    // top first, would compile and shift the page content.
    virtual RESULT setMargin(double left, double top, double right, double bottom) = 0;
    virtual RESULT defaultCellSize(double& width, double& height) = 0;
    virtual RESULT setDefaultCellSize(double width, double height) = 0;
    virtual RESULT format(std::string& out) = 0;
    virtual RESULT setFormat(const std::string& format) = 0;

    // The "DataView" and "SheetContext" slots.
    virtual bool installDataView(IComponent* view) = 0;
    virtual bool installSheetContext(IComponent* context) = 0;
    // The argument is unused but has to be given, while uninstallSheetContext takes none.
    virtual bool uninstallDataView(IComponent* unused) = 0;
    virtual bool uninstallSheetContext() = 0;

    // Widths and heights are floats here, while setDefaultCellSize takes doubles.
    virtual RESULT setColumnWidth(int column, float width) = 0;
    virtual RESULT setRowHeight(int row, float height) = 0;
    virtual RESULT clear() = 0;
    virtual RESULT reservedOperation1() = 0;
    // Position and size come before the handle, which is filled in for the caller. For example,
    // createCell(0, 0, 2, 1, cell) asks for a cell two columns wide and one row high at 0, 0; that
    // cell is then given to addTextPart, whose part goes on to setPartFont.
    virtual RESULT createCell(int x, int y, int width, int height, CellHandle& cell) = 0;
    // Has the same parameters as createCell, so the two are easy to confuse in a call.
    virtual RESULT cellAt(int x, int y, int width, int height, CellHandle& cell) = 0;
    // Goes by position and not by handle, so a caller that keeps handles must drop the one for
    // this cell itself.
    virtual RESULT removeCellAt(int x, int y) = 0;
    virtual RESULT reservedOperation2(int, int, int, int, CellHandle& cell) = 0;
    virtual RESULT setCellSpan(CellHandle cell, int width, int height) = 0;
    virtual RESULT setCellFillColor(CellHandle cell, unsigned int color) = 0;
    virtual RESULT reservedOperation3(CellHandle cell, float, float, float, float) = 0;
    // Takes no side; the four methods after it take the same width, colour and pen style for one
    // side each.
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
    virtual RESULT setCellFont(CellHandle cell, const std::wstring& family, float pointSize,
                               unsigned int color, bool bold, bool italic, bool underline) = 0;
    virtual RESULT cellToRecord(CellHandle cell, data::Record& out) = 0;
    virtual RESULT cellFromRecord(CellHandle cell, const data::Record& from) = 0;
    // The new part comes back as its own handle. The part setters take that handle without the
    // cell, so it must identify the part by itself.
    virtual RESULT addTextPart(CellHandle cell, const std::wstring& text, int sizePolicy,
                               PartHandle& part) = 0;
    // The id allows the text to be changed later by setNamedText without keeping a cell or part
    // handle.
    virtual RESULT addNamedTextPart(CellHandle cell, const std::string& id,
                                    const std::wstring& text, int sizePolicy, PartHandle& part) = 0;
    virtual RESULT setNamedText(const std::string& id, const std::wstring& text) = 0;
    virtual RESULT addImagePart(CellHandle cell, const std::wstring& image, float minimumWidth,
                                float minimumHeight, int sizePolicy, PartHandle& part) = 0;
    virtual RESULT addRichTextPart(CellHandle cell, const std::wstring& text, int sizePolicy,
                                   PartHandle& part) = 0;
    // The record key is narrow and the field name wide, so swapping these two doesn't compile;
    // field and render are both wide and can be swapped unnoticed.
    virtual RESULT addFieldPart(CellHandle cell, const std::string& key, const std::wstring& field,
                                const std::wstring& render, int sizePolicy, PartHandle& part) = 0;
    virtual RESULT addCheckBoxPart(CellHandle cell, const std::wstring& value, float minimumWidth,
                                   float minimumHeight, PartHandle& part) = 0;
    virtual RESULT addReferencePart(CellHandle cell, const std::wstring& reference, int sizePolicy,
                                    PartHandle& part) = 0;
    // Turns an index within the cell into a part handle, linking the calls that take an index,
    // such as removePart, with those that take a handle.
    virtual RESULT partAt(CellHandle cell, int index, PartHandle& part) = 0;
    virtual RESULT setPartFont(PartHandle part, const std::wstring& family, float pointSize,
                               unsigned int color, bool bold, bool italic, bool underline) = 0;
    virtual RESULT setPartRightBottomMargin(PartHandle part, float right, float bottom) = 0;
    virtual RESULT setPartAlignment(PartHandle part, int alignment) = 0;
    // Goes by index, so after a removal any index kept for a later part of the cell should be
    // looked up again.
    virtual RESULT removePart(CellHandle cell, int index) = 0;
    virtual RESULT clearParts(CellHandle cell) = 0;
    virtual RESULT partToRecord(CellHandle cell, int index, data::Record& out) = 0;
    virtual RESULT partFromRecord(CellHandle cell, int index, const data::Record& from) = 0;
    virtual RESULT setPartMinimumSize(PartHandle part, float width, float height) = 0;
    // The name is the block's identity in the later calls; no handle is returned.
    virtual RESULT createBlock(int x, int y, int width, int height, const std::string& name,
                               const data::Record& record) = 0;
    virtual RESULT removeBlock(const std::string& name) = 0;
    // Callers that stored the old name have to switch to the new one, since the block calls look
    // up by name.
    virtual RESULT renameBlock(const std::string& name, const std::string& newName) = 0;
    virtual RESULT setBlockRecord(const std::string& name, const data::Record& record) = 0;
    virtual RESULT blockRecord(const std::string& name, data::Record& out) = 0;
    virtual RESULT selectBlock(const std::string& name) = 0;
    virtual RESULT blockCount(int& out) = 0;
    // Together with blockCount this lets a caller walk through the blocks; blockIndex goes the
    // other way, from name to index.
    virtual RESULT blockName(int index, std::string& out) = 0;
    virtual RESULT blockIndex(const std::string& name, int& out) = 0;
    virtual RESULT clearBlocks() = 0;
    virtual RESULT reservedOperation4(data::Record&) = 0;
    virtual RESULT reservedOperation5(data::Record&) = 0;
    // Fills the caller's record with the sheet, in the form that readSheet takes back.
    virtual RESULT writeSheet(data::Record& out) = 0;
    virtual RESULT readSheet(const data::Record& from) = 0;
    virtual RESULT reservedOperation6(data::Record&) = 0;
    virtual RESULT buildFromDefine(const data::Record& define) = 0;
    virtual RESULT reservedOperation7(int, int, data::Record&, data::Record&, data::Record&) = 0;
    // Takes no arguments, so page size, margins, scale and content have to be set through the
    // other methods beforehand.
    virtual RESULT print() = 0;
    // These five notifications have the same signatures as in the bound widgets, but here they
    // reach a component without a widget of its own.
    virtual RESULT onDataViewCursorChange(const std::string& key) = 0;
    virtual RESULT onDataViewRedraw() = 0;
    virtual RESULT onDataViewRegen() = 0;
    virtual RESULT onDataViewValid() = 0;
    virtual RESULT onDataViewInvalid() = 0;
};

}  // namespace kiv::grid3
