#pragma once
// SheetOperations<Base>: the operations the sheet and the print component share over a sheet
// model (Base derives kiv.grid3.ISheet or kiv.grid3.IPrint): page settings, cells, parts,
// blocks, the record form and the data view notices. Each answers 3 when the model took it
// and 0 when it refused or there is no model. Cell and part handles are the model's serials:
// an unknown, freed or made-up one answers 0. The component says where its model is and what a
// change makes it do (repaint, queue a refresh code on itself).

#include <string>

#include "kiv.grid3/isheet.h"
#include "kiv.grid3/sheet/gsheet.h"
#include "kiv/data/record.h"

namespace kiv::grid3 {

template <class Base>
class SheetOperations : public Base {
public:
    // The refresh codes a change queues: 1 the used size, 2 the used extent, 3 the scroll bars.
    enum Refresh { UsedSize = 1, UsedExtent = 2, ScrollBars = 3 };

    // The model, or null while there is none.
    virtual GSheet* sheet() = 0;

    RESULT head(bool& horizontal, bool& vertical) override;
    RESULT setHead(bool horizontal, bool vertical) override;
    RESULT gridLine(bool& horizontal, bool& vertical) override;
    RESULT setGridLine(bool horizontal, bool vertical) override;
    RESULT dpi(int& out) override;
    RESULT setDPI(int dpi) override;
    RESULT scale(double& out) override;
    RESULT setScale(double scale) override;
    RESULT pageMode(bool& out) override;
    RESULT setPageMode(bool on) override;
    RESULT pageSize(double& width, double& height) override;
    RESULT setPageSize(double width, double height) override;
    RESULT margin(double& left, double& top, double& right, double& bottom) override;
    RESULT setMargin(double left, double top, double right, double bottom) override;
    RESULT defaultCellSize(double& width, double& height) override;
    RESULT setDefaultCellSize(double width, double height) override;
    RESULT setColumnWidth(int column, float width) override;
    RESULT setRowHeight(int row, float height) override;
    RESULT clear() override;
    RESULT reservedOperation1() override;
    RESULT createCell(int x, int y, int width, int height, CellHandle& cell) override;
    RESULT cellAt(int x, int y, int width, int height, CellHandle& cell) override;
    RESULT removeCellAt(int x, int y) override;
    RESULT reservedOperation2(int, int, int, int, CellHandle& cell) override;
    RESULT setCellSpan(CellHandle cell, int width, int height) override;
    RESULT setCellFillColor(CellHandle cell, unsigned int color) override;
    RESULT reservedOperation3(CellHandle cell, float, float, float, float) override;
    RESULT setCellBorder(CellHandle cell, float width, unsigned int color, int penStyle) override;
    RESULT setCellLeftBorder(CellHandle cell, float width, unsigned int color,
                             int penStyle) override;
    RESULT setCellRightBorder(CellHandle cell, float width, unsigned int color,
                              int penStyle) override;
    RESULT setCellTopBorder(CellHandle cell, float width, unsigned int color,
                            int penStyle) override;
    RESULT setCellBottomBorder(CellHandle cell, float width, unsigned int color,
                               int penStyle) override;
    RESULT setCellAlignment(CellHandle cell, int alignment) override;
    RESULT setCellFont(CellHandle cell, const std::wstring& family, float pointSize,
                       unsigned int color, bool bold, bool italic, bool underline) override;
    RESULT cellToRecord(CellHandle cell, data::Record& out) override;
    RESULT cellFromRecord(CellHandle cell, const data::Record& from) override;
    RESULT addTextPart(CellHandle cell, const std::wstring& text, int sizePolicy,
                       PartHandle& part) override;
    RESULT addNamedTextPart(CellHandle cell, const std::string& id, const std::wstring& text,
                            int sizePolicy, PartHandle& part) override;
    RESULT setNamedText(const std::string& id, const std::wstring& text) override;
    RESULT addCheckBoxPart(CellHandle cell, const std::wstring& value, float minimumWidth,
                           float minimumHeight, PartHandle& part) override;
    RESULT addImagePart(CellHandle cell, const std::wstring& image, float minimumWidth,
                        float minimumHeight, int sizePolicy, PartHandle& part) override;
    RESULT addRichTextPart(CellHandle cell, const std::wstring& text, int sizePolicy,
                           PartHandle& part) override;
    RESULT addFieldPart(CellHandle cell, const std::string& key, const std::wstring& field,
                        const std::wstring& render, int sizePolicy, PartHandle& part) override;
    RESULT addReferencePart(CellHandle cell, const std::wstring& reference, int sizePolicy,
                            PartHandle& part) override;
    RESULT partAt(CellHandle cell, int index, PartHandle& part) override;
    RESULT setPartFont(PartHandle part, const std::wstring& family, float pointSize,
                       unsigned int color, bool bold, bool italic, bool underline) override;
    RESULT setPartRightBottomMargin(PartHandle part, float right, float bottom) override;
    RESULT setPartAlignment(PartHandle part, int alignment) override;
    RESULT removePart(CellHandle cell, int index) override;
    RESULT clearParts(CellHandle cell) override;
    RESULT partToRecord(CellHandle cell, int index, data::Record& out) override;
    RESULT partFromRecord(CellHandle cell, int index, const data::Record& from) override;
    RESULT setPartMinimumSize(PartHandle part, float width, float height) override;
    RESULT createBlock(int x, int y, int width, int height, const std::string& name,
                       const data::Record& record) override;
    RESULT removeBlock(const std::string& name) override;
    RESULT renameBlock(const std::string& name, const std::string& newName) override;
    RESULT setBlockRecord(const std::string& name, const data::Record& record) override;
    RESULT blockRecord(const std::string& name, data::Record& out) override;
    RESULT selectBlock(const std::string& name) override;
    RESULT blockCount(int& out) override;
    RESULT blockName(int index, std::string& out) override;
    RESULT blockIndex(const std::string& name, int& out) override;
    RESULT clearBlocks() override;
    RESULT reservedOperation4(data::Record&) override;
    RESULT reservedOperation5(data::Record&) override;
    RESULT writeSheet(data::Record& out) override;
    RESULT readSheet(const data::Record& from) override;
    RESULT reservedOperation6(data::Record&) override;
    RESULT buildFromDefine(const data::Record& define) override;
    RESULT reservedOperation7(int, int, data::Record&, data::Record&, data::Record&) override;
    RESULT onDataViewCursorChange(const std::string& key) override;
    RESULT onDataViewRedraw() override;
    RESULT onDataViewRegen() override;
    RESULT onDataViewValid() override;
    RESULT onDataViewInvalid() override;

protected:
    virtual void repaint() = 0;
    virtual void queueRefresh(int code) = 0;

    // Runs the work on the model: 0 without one, else 3 when it answered true.
    template <class Work>
    RESULT onSheet(Work work) {
        GSheet* model = sheet();
        if (model == nullptr) return RESULT_NONE;
        return work(*model) ? RESULT_OK : RESULT_NONE;
    }
    // Runs the work on the live part of the handle and repaints: 0 for no such part.
    template <class Work>
    RESULT onPart(PartHandle handle, Work work) {
        return onSheet([&](GSheet& s) {
            GSheetBind::Part* found = s.part(handle);
            if (found == nullptr) return false;
            work(*found);
            repaint();
            return true;
        });
    }

private:
    // A new part of the type at the end of the cell's parts, filled in by fill(part); the
    // handle is 0 when none was made.
    template <class Fill>
    RESULT addPart(CellHandle cell, int type, int sizePolicy, PartHandle& handle, Fill fill);
    RESULT border(CellHandle cell, int side, float width, unsigned int color, int penStyle);
};

}  // namespace kiv::grid3
