#pragma once
// SheetImpl: the sheet component over a SheetWidget and its sheet model (the operations it
// shares with the print component are SheetOperations'). Every operation needs the widget (0
// without it, unless it says otherwise), answers 3 when done and 0 when the model refuses.
// Layout refreshes are queued as run-later codes on the component and done once per burst.
// Slots: "FocusGroup", "DataView" and "SheetContext" (only held).

#include <string>
#include <vector>

#include "kiv.grid3/isheet.h"
#include "kiv.grid3/view/sheetcontextslot.h"
#include "kiv.grid3/view/sheetoperations.h"
#include "kiv.grid3/view/sheetwidget.h"
#include "kiv.grid3/widget/databoundcomponent.h"
#include "kiv.gui/container/focusgroupslot.h"
#include "kiv/kit/plugtable.h"

namespace kiv {
class MetaObject;
}

namespace kiv::grid3 {

class SheetImpl : public SheetOperations<DataBoundComponent<ISheet, SheetWidget>> {
    using Base = SheetOperations<DataBoundComponent<ISheet, SheetWidget>>;

public:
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
    // The names an in-cell editor's pop-up calls on its host; the sheet does nothing: 3.
    RESULT onPopupValueChanged() { return RESULT_OK; }
    RESULT onPopupRequestClose(bool) { return RESULT_OK; }

    // kiv::grid3::ISheet
    RESULT dragAxisOnlyHeader(bool& out) override;
    RESULT setDragAxisOnlyHeader(bool on) override;
    RESULT antialias(bool& out) override;
    RESULT setAntialias(bool on) override;
    RESULT horiLock(int& count) override;
    RESULT setHoriLock(int count) override;
    RESULT vertLock(int& count) override;
    RESULT setVertLock(int count) override;
    RESULT gridColor(std::string& color) override;
    RESULT setGridColor(const std::string& color) override;
    RESULT backgroundColor(std::string& color) override;
    RESULT setBackgroundColor(const std::string& color) override;
    RESULT borderColor(std::string& color) override;
    RESULT setBorderColor(const std::string& color) override;
    RESULT alternateColor(std::string& first, std::string& second) override;
    RESULT setAlternateColor(const std::string& first, const std::string& second) override;
    RESULT editMode(int& out) override;
    RESULT setEditMode(int mode) override;
    RESULT showBlocks(bool& out) override;
    RESULT setShowBlocks(bool on) override;
    RESULT mouseWheelZoom(bool& out) override;
    RESULT setMouseWheelZoom(bool on) override;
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
    RESULT setPartSizePolicy(PartHandle part, int sizePolicy) override;
    RESULT setPartEditor(PartHandle part, const std::wstring& editor,
                         const data::Record& define) override;
    RESULT selection(int& x, int& y, int& width, int& height, int& further1,
                     int& further2) override;
    RESULT cellsInRange(int x, int y, int width, int height,
                        std::vector<unsigned long long>& cells) override;
    RESULT setSelection(int x, int y, int width, int height) override;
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

    // The model while the widget exists.
    GSheet* sheet() override;

protected:
    void queueRefresh(int code) override;
    void repaint() override;

private:
    gui::FocusGroupSlot focusGroup_{this};
    SheetContextSlot sheetContext_{this};
    // The data view's slot is the base's, which also binds the widget on its notices.
    kit::PlugTable plugs_;
    std::wstring formatUrl_;
};

}  // namespace kiv::grid3
