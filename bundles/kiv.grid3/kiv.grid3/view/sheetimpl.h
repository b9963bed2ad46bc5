#pragma once
// SheetImpl: the sheet component over a SheetWidget and its sheet model. Every operation needs
// the widget (0 without it, unless it says otherwise), answers 3 when done and 0 when the
// model refuses. Cell and part handles are the model's serials: an unknown, freed or made-up
// one answers 0. Layout refreshes are queued as run-later codes on the component and done
// once per burst: 1 the used size, 2 the used extent, 3 the scroll bars.

#include <string>
#include <vector>

#include "kiv.grid3/isheet.h"
#include "kiv.grid3/view/sheetwidget.h"
#include "kiv.grid3/widget/databoundcomponent.h"
#include "kiv.gui/container/focusgroupslot.h"

namespace kiv {
class MetaObject;
}

namespace kiv::grid3 {

class SheetImpl : public DataBoundComponent<ISheet, SheetWidget> {
    using Base = DataBoundComponent<ISheet, SheetWidget>;

public:
    enum Refresh { UsedSize = 1, UsedExtent = 2, ScrollBars = 3 };

    SheetImpl(MetaObject* meta, IComponent* parent);
    ~SheetImpl() override;

    // kiv::IComponent
    bool getPlugs(const std::string& name, std::vector<IComponent*>& out) override;
    bool installPlugToSlot(const std::string& name, IComponent* plug) override;
    void uninstallPlugFromSlot(const std::string& name, IComponent* plug) override;
    RESULT onRunLater(const std::list<data::Variant>& items) override;
    RESULT write(data::Record& out) override;
    RESULT read(const data::Record& from) override;

    // kiv::gui::IWidget
    RESULT createWidget(IComponent* parent) override;

    // kiv::gui::IFocusWidget
    bool setFocusGroup(IComponent* group) override { return focusGroup_.plug(group); }
    bool clearFocusGroup() override { return focusGroup_.unplug(); }
    RESULT focusNotify() override { return RESULT_OK; }
    RESULT focusNotifyAlt() override { return RESULT_OK; }

    // kiv::grid3::ISheet
    RESULT dragAxisOnlyHeader(bool& out) override;
    RESULT setDragAxisOnlyHeader(bool on) override;
    RESULT head(bool& horizontal, bool& vertical) override;
    RESULT setHead(bool horizontal, bool vertical) override;
    RESULT antialias(bool& out) override;
    RESULT setAntialias(bool on) override;
    RESULT horiLock(int& count) override;
    RESULT setHoriLock(int count) override;
    RESULT vertLock(int& count) override;
    RESULT setVertLock(int count) override;
    RESULT gridLine(bool& horizontal, bool& vertical) override;
    RESULT setGridLine(bool horizontal, bool vertical) override;
    RESULT gridColor(std::string& color) override;
    RESULT setGridColor(const std::string& color) override;
    RESULT backgroundColor(std::string& color) override;
    RESULT setBackgroundColor(const std::string& color) override;
    RESULT dpi(int& out) override;
    RESULT setDPI(int dpi) override;
    RESULT scale(double& out) override;
    RESULT setScale(double scale) override;
    RESULT borderColor(std::string& color) override;
    RESULT setBorderColor(const std::string& color) override;
    RESULT alternateColor(std::string& first, std::string& second) override;
    RESULT setAlternateColor(const std::string& first, const std::string& second) override;
    RESULT pageMode(bool& out) override;
    RESULT setPageMode(bool on) override;
    RESULT pageSize(double& width, double& height) override;
    RESULT setPageSize(double width, double height) override;
    RESULT margin(double& left, double& top, double& right, double& bottom) override;
    RESULT setMargin(double left, double top, double right, double bottom) override;
    RESULT editMode(int& out) override;
    RESULT setEditMode(int mode) override;
    RESULT showBlocks(bool& out) override;
    RESULT setShowBlocks(bool on) override;
    RESULT mouseWheelZoom(bool& out) override;
    RESULT setMouseWheelZoom(bool on) override;
    RESULT defaultCellSize(double& width, double& height) override;
    RESULT setDefaultCellSize(double width, double height) override;
    RESULT formatDefine(std::wstring& url) override;
    RESULT setFormatDefine(const std::wstring& url) override;
    RESULT scrollBar(bool& horizontal, bool& vertical) override;
    RESULT setScrollBar(bool horizontal, bool vertical) override;
    RESULT supportKeyboard(bool& out) override;
    RESULT setSupportKeyboard(bool on) override;
    RESULT scrollSpace(int& out) override;
    RESULT setScrollSpace(int space) override;
    bool installSheetContext(IComponent* context) override;
    bool uninstallSheetContext(IComponent* unused) override;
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
    RESULT setPartSizePolicy(PartHandle part, int sizePolicy) override;
    RESULT removePart(CellHandle cell, int index) override;
    RESULT clearParts(CellHandle cell) override;
    RESULT partToRecord(CellHandle cell, int index, data::Record& out) override;
    RESULT partFromRecord(CellHandle cell, int index, const data::Record& from) override;
    RESULT setPartMinimumSize(PartHandle part, float width, float height) override;
    RESULT setPartEditor(PartHandle part, const std::wstring& editor,
                         const data::Record& define) override;
    RESULT selection(int& x, int& y, int& width, int& height, int& further1,
                     int& further2) override;
    RESULT cellsInRange(int x, int y, int width, int height,
                        std::vector<unsigned long long>& cells) override;
    RESULT setSelection(int x, int y, int width, int height) override;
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
    RESULT hoverPosition(int& x, int& y) override;
    RESULT reservedOperation8() override;
    RESULT reservedOperation9(data::Record&, data::Record&, int) override;
    RESULT columnSizes(std::vector<int>& indices, std::vector<float>& sizes) override;
    RESULT setColumnSizes(const std::vector<int>& indices,
                          const std::vector<float>& sizes) override;
    RESULT rowSizes(std::vector<int>& indices, std::vector<float>& sizes) override;
    RESULT setRowSizes(const std::vector<int>& indices, const std::vector<float>& sizes) override;
    RESULT viewSize(float& width, float& height) override;
    RESULT clearSelection() override;
    RESULT isEmpty() override;
    RESULT print() override;
    RESULT onDataViewCursorChange(const std::string& key) override;
    RESULT onDataViewRedraw() override;
    RESULT onDataViewRegen() override;
    RESULT onDataViewValid() override;
    RESULT onDataViewInvalid() override;

    // The model while the widget exists.
    GSheet* sheet();

private:
    // Runs the work on the model: 0 without a widget, else 3 when it answered true.
    template <class Work>
    RESULT onSheet(Work work);
    void queueRefresh(int code);
    void repaint();
    // A new part of the type at the end of the cell's parts, filled in by fill(part); the
    // handle is 0 when none was made.
    template <class Fill>
    RESULT addPart(CellHandle cell, int type, int sizePolicy, PartHandle& handle, Fill fill);
    // Runs the work on the live part of the handle and repaints: false for no such part.
    template <class Work>
    RESULT onPart(PartHandle handle, Work work);
    RESULT border(CellHandle cell, int side, float width, unsigned int color, int penStyle);

    gui::FocusGroupSlot focusGroup_{this};
    std::wstring formatUrl_;
};

}  // namespace kiv::grid3
