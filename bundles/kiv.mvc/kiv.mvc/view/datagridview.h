#pragma once
// The common data-grid view: the view model and grid view it owns, the cells built from a view
// definition and resolved through the meta manager, values into renders and editors, edits
// back into the bound list, and the row notifications. `DataGridCore` holds the members and
// the shared operations; `DataGridView<I>` answers the two interfaces with them, and the form,
// grid-form, repeat, table and tree views derive from it.

#include <optional>
#include <string>
#include <vector>

#include "kiv.grid/handles.h"
#include "kiv.grid/iaxis.h"
#include "kiv.grid/igrid.h"
#include "kiv.grid/irecordtemplate.h"
#include "kiv.grid/irepeataxis.h"
#include "kiv.mvc/celldef.h"
#include "kiv.mvc/ibusinessobjectlistextend.h"
#include "kiv.mvc/imodel.h"
#include "kiv.mvc/view/rowvalues.h"
#include "kiv.mvc/view/targetcasts.h"
#include "kiv.mvc/view/viewbases.h"
#include "kiv.mvc/view/viewmessages.h"
#include "kiv/base/hotinline.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"

// What leaves a per-cell path is kept out of its frame.
#if defined(__GNUC__)
#define KIV_MVC_OFF_PATH __attribute__((noinline))
#else
#define KIV_MVC_OFF_PATH
#endif

namespace kiv::mvc {

class IDBGridViewExtend;

// What tells the views apart in the shared code.
struct ViewRules {
    const char* viewClass = "";       // the class its messages name
    bool gridDefines = false;         // cells resolve with the grid-view entities (else form-view)
    bool keepsInvalidValues = false;  // an invalid attribute value goes to the render as it is
    bool repeatsRows = false;         // one row per object of the list (else its current object)
    const char* cellClass = nullptr;  // the class the cell messages name, else viewClass
    const char* contentKey = "content";          // the child that holds the cells
    const char* formatKey = "display";           // an item's own render parameters
    bool referenceGridEntity = false;            // a reference's editor from the grid-view entity
    const char* selectorKey = "selectorModule";  // the editor parameter of its selector
};

// Where an item of the content lies on the layout grid (counted from 0) and what its cell
// records.
struct ItemPlace {
    int firstColumn = 0;
    int firstRow = 0;
    int columns = 1;
    int rows = 1;
    int cellColumn = 0;
    int cellRow = 0;
    int cellWidth = 1;
    int cellHeight = 1;
};
using ItemGeometry = ItemPlace (*)(int x, int y, int width, int height);

class DataGridCore {
public:
    void make(IComponent* view, const ViewRules& rules);
    ~DataGridCore();

    // Members.
    IComponent* viewModel() const { return viewModel_.component(); }
    grid::IViewModel* model() const { return viewModel_.get(); }
    IComponent* gridView() const { return gridView_.component(); }
    grid::IGrid* layoutGrid() const;
    IBusinessObjectList* list() const;
    IMetaManager* metaManager() const;
    IComponent* factory() const { return factory_.get(); }
    IComponent* uiView() const { return uiView_.get(); }
    CellMap& cells() { return cells_; }
    // Forgets the cells and the attributes placed for them.
    void clearCells();
    // An unknown name reads as an empty cell of kind 0; the map is left as it is.
    KIV_HOT_INLINE const CellDef& cellNamed(const std::string& name) const {
        const CellDef* found = cells_.named(name);
        return found != nullptr ? *found : noCell_;
    }
    data::Record& placeholder() { return placeholder_; }
    bool isPlaceholder(const data::Record& row) const { return &row == &placeholder_; }
    const ViewRules& rules() const { return rules_; }
    const char* cellClass() const {
        return rules_.cellClass != nullptr ? rules_.cellClass : rules_.viewClass;
    }

    std::string name;
    std::string datasetName;
    std::string className;
    std::string viewDefineURL;
    int xscale = 0;
    int yscale = 25;
    bool loaded = false;

    // Plugs and look-ups.
    IComponent* plugged(const char* slot) const;
    IDBGridViewExtend* viewExtend() const;
    IBusinessObjectListExtend* listExtend() const;
    // The UI view's plug of that name when it answers the interface id, else null.
    IComponent* uiViewPlug(const char* plug, const char* interfaceId) const;
    void onMetaManagerPlugged(IComponent* manager);
    void onStyleManagerPlugged(IComponent* manager);
    // The meta manager leaves: the view forgets it and its factory.
    void forgetMetaManager(IComponent* manager);
    // A heading of the bound attribute's label ("header" entity; its own parameters under
    // `formatKey`), a label of the item's "text" ("label" entity); false when unresolved.
    bool resolveMetaLabel(const data::Record& item, CellDef& cell, const char* formatKey);
    bool resolveLabel(const data::Record& item, CellDef& cell);
    // A generated cell type (a braced UUID text) of the entity with the cell's own
    // attributes.
    std::string defineCellType(const EntityDefinition& define, const std::wstring& renderText,
                               const std::wstring& editorText);
    void setList(IComponent* list);
    // The list takes the view among its views; the view is then ready.
    void bindToList(IComponent* list);
    void joinList();
    // The meta manager defines its entities in the view model and gives its factory.
    void defineEntities(IMetaManager* manager, bool formDefines);
    RESULT setUIView(IComponent* view, bool formDefines);

    // The data model.
    IComponent* resource() const;
    RESULT getRoot(IComponent*& root) const;
    RESULT currentRow(data::RecordRef& row);
    // The list's object at `position`; `row` is left as it was when there is none.
    RESULT objectAt(int position, data::RecordRef& row);
    RESULT prepareRender(data::Record& row, const std::string& cell, IComponent* render);
    // The value prepareRender gives the render, read in place; null where the render takes
    // more than it (a cell's parameters) or the value is made for the call. A row's own value
    // that it holds is answered inline.
    KIV_HOT_INLINE const data::Variant* renderValueOf(data::Record& row, const std::string& cell) {
        const CellDef& def = cellNamed(cell);
        if (def.renderSlot >= 0) {
            if (const data::Variant* own = rowValues_.find(row, def.renderSlot)) return own;
        }
        return renderValueAgain(row, def);
    }
    RESULT prepareEditor(data::Record& row, const std::string& cell, IComponent* editor);
    RESULT isEditable(data::Record& row, const std::string& cell, bool& editable);
    RESULT commitEdit(data::Record& row, const std::string& cell, IComponent* editor,
                      bool& accepted, bool validates);
    RESULT cellAction(data::Record& row, const std::string& cell);
    RESULT cellContextMenu(data::Record& row, const std::string& cell, const data::Record& extra);
    RESULT cellSelect(data::Record& row, const std::string& cell);
    RESULT cellToolTip(const std::string& cell, std::wstring& tip) const;

    // The view operations.
    RESULT editorParameters(const std::string& cell, data::Record& values);
    RESULT cellParameters(data::Record& row, const std::string& cell, data::Record& values);
    // The one value of a data cell, what cellParameters gives as "value".
    RESULT cellValue(data::Record& row, const CellDef& cell, data::Variant& value);
    // The same without a copy: the object's own value, a shared empty one, or `scratch` made
    // to hold it; null where cellValue fails. A repeated row's own attribute that it holds is
    // answered inline.
    KIV_HOT_INLINE const data::Variant* cellValueOf(data::Record& row, const CellDef& cell,
                                                    std::optional<data::Variant>& scratch) {
        const data::Variant* own = ownValueOf(row, cell);
        return own != nullptr ? own : cellValueAgain(row, cell, scratch);
    }
    // A repeated row's own attribute of the cell, when the row holds it; else null.
    KIV_HOT_INLINE const data::Variant* ownValueOf(data::Record& row, const CellDef& cell) {
        return cell.rowSlot >= 0 ? rowValues_.find(row, cell.rowSlot) : nullptr;
    }
    RESULT validateCurrent(bool& valid);
    RESULT refreshRow(int index);
    RESULT setColumnWidth(int width);
    RESULT setRowHeight(int height);
    // The i-th comma-separated width (from 1) sizes horizontal axis line i.
    RESULT setColumnWidthsByLine(const std::string& widths);
    RESULT createWidget(IComponent* parent);
    IComponent* widget() const { return widget_.get(); }
    RESULT onListDataReset();
    RESULT forwardToExtend(const std::string& request, const data::Record& in, data::Record& out);
    RESULT loadViewDefine(IComponent* datasetManager);
    // The no-argument form of setDataset: binds to the list of `datasetName`.
    // An unknown data set is reported as `messageClass`'s (else the view class's).
    RESULT bindDataset(bool formDefines, const char* messageClass = nullptr);
    void sendComponentInit();

    // Building from a definition.
    // A new layout grid named `name` in the view model's layout; false without one.
    bool createLayoutGrid();
    // The layout grid's column axis and its row axis (a repeat axis); null without them.
    grid::IAxis* horizontalAxis() const;
    grid::IRepeatAxis* verticalAxis() const;
    // Neither axis keeps a header line: the first row starts at the grid's top.
    void hideHeaders() const;
    // The row template "body", null without one.
    grid::IRecordTemplate* bodyTemplate() const;
    // Builds and adds the cells of the content; the rows used (largest first row + row count,
    // -1 without items).
    int buildCells(const data::Record& define, ItemGeometry geometry, grid::IRecordTemplate* body);
    // One item as the cell `name` in `target`; an item without "entity" uses `defaultEntity`.
    // `usedRows` grows to the rows the item reaches. False when the item is not placed.
    bool placeCell(const data::Record& item, const std::string& name, ItemGeometry geometry,
                   grid::IRecordTemplate* target, int& usedRows, const std::string& defaultEntity);
    // The filler "____" at the last row when the cells use fewer rows than `height`; the rows
    // then used.
    static int addFiller(grid::IRecordTemplate* body, int height, int usedRows);
    void orderTemplate(grid::IRecordTemplate* body) const;
    // Reads a definition file of a resource define; false when it does not resolve or read.
    static bool readViewDefine(const std::string& url, data::Record& define);

private:
    const data::Variant* cellValueAgain(data::Record& row, const CellDef& cell,
                                        std::optional<data::Variant>& scratch);
    // cellValueAgain's answer when it is not made for the call, else null.
    const data::Variant* valueInPlace(data::Record& row, const CellDef& cell);
    // renderValueOf past a row's own value.
    KIV_MVC_OFF_PATH const data::Variant* renderValueAgain(data::Record& row, const CellDef& cell);
    // What a render of the cell shows where the row or the cell holds it: the row's value of
    // the render slot, the label's text or the row's own value; null, with `readAgain` set
    // where the value is to be read from the row again (cellValueAgain).
    KIV_HOT_INLINE const data::Variant* heldRenderValue(data::Record& row, const CellDef& cell,
                                                        bool& readAgain);
    // Whether a render of the cell takes the cell's parameters with its value.
    static bool renderTakesParameters(const CellDef& cell);
    // The cell's value into a render or an editor, `typed` the target's view of that kind.
    template <class Target>
    KIV_HOT_INLINE RESULT giveValue(data::Record& row, const std::string& cell, const CellDef& def,
                                    IComponent* target, Target* typed);
    // The parts of giveValue off the path of a row's own value, kept out of its frame.
    template <class Target>
    KIV_MVC_OFF_PATH void giveParameters(const std::string& cell, Target& typed);
    template <class Target>
    KIV_MVC_OFF_PATH RESULT giveValueAgain(data::Record& row, const CellDef& def, Target& typed);
    RESULT cellParametersAgain(data::Record& row, const CellDef& def, data::Record& values);
    bool resolveItem(const data::Record& item, CellDef& cell);
    bool resolveDataItem(const data::Record& item, CellDef& cell);
    bool resolveAttribute(const data::Record& item, CellDef& cell);
    bool resolveReference(const data::Record& item, CellDef& cell);
    bool resolveByExtension(const data::Record& item, CellDef& cell);
    RESULT findDefine(const std::string& typeName, int kind, const std::string& entity,
                      EntityDefinition& define) const;
    RESULT defineOfKey(const std::string& key, EntityDefinition& define) const;
    RESULT defineOfClass(const std::string& className, EntityDefinition& define,
                         data::Record& records) const;

    // What an unknown cell name reads as.
    static const CellDef noCell_;

    IComponent* view_ = nullptr;
    ViewRules rules_;
    ComponentWeakHandle uiView_;
    ComponentWeakHandle layoutGrid_;
    grid::ViewModel viewModel_;
    // Any grid view component: it is told its view model by plug and made a widget by name.
    Component gridView_;
    ComponentWeakHandle widget_;
    CellMap cells_;
    RowValues rowValues_;
    TargetCasts casts_;
    data::Record placeholder_;
    ComponentWeakHandle metaManager_;
    ComponentWeakHandle factory_;
    ComponentWeakHandle list_;
    std::string defaultEntity_;
    // The typed views of the two, used only while their handles reach them.
    IMetaManager* metaTyped_ = nullptr;
    IBusinessObjectList* listTyped_ = nullptr;
};

// The grid view, or the widget it made, when it answers "kiv.gui.IWidget"; null otherwise.
IComponent* widgetOf(const DataGridCore& core);
// Its picture in a new "kiv.gui.Image"; 0 and no image without a widget.
RESULT renderWidgetImage(const DataGridCore& core, int width, int height, IComponent*& image);
// Resized to the size and handed back as the device (flag false); 0 and null without one.
RESULT renderWidgetDevice(const DataGridCore& core, int width, int height, IComponent*& device,
                          bool& flag);
RESULT setWidgetGeometry(const DataGridCore& core, int left, int top, int width, int height);
RESULT widgetGeometry(const DataGridCore& core, int& left, int& top, int& width, int& height);
RESULT setWidgetEnabled(const DataGridCore& core, bool enabled);
RESULT widgetEnabled(const DataGridCore& core, bool& enabled);

// The two interfaces of a data-grid view answered with the core; a view overrides what its
// Part gives it.
template <class I>
class DataGridView : public GridViewBase<I> {
public:
    DataGridView(MetaObject* meta, IComponent* parent, const ViewRules& rules) {
        this->runtimeData().create(meta, this, parent, true);
        core_.make(this, rules);
    }
    // The removal hooks reach the core, which goes with this class's members.
    ~DataGridView() override { this->unplugAll(); }

    IComponent* viewModel() override { return core_.viewModel(); }
    IComponent* resource() override { return core_.resource(); }
    IComponent* dbFactory() override { return core_.factory(); }
    RESULT gridRecord(const std::string&, int, IComponent*& root) override {
        return core_.getRoot(root);
    }
    RESULT rowCount(IComponent*, int& count) override {
        count = 1;
        return RESULT_OK;
    }
    RESULT rowObject(IComponent*, int, data::RecordRef& row) override {
        return core_.currentRow(row);
    }
    RESULT childObject(IComponent*, data::Record&, int, data::RecordRef&) override {
        return RESULT_OK;
    }
    RESULT objectInfo(IComponent*, data::Record&, std::string& name, int& count) override {
        name = "body";
        count = 1;
        return RESULT_OK;
    }
    RESULT objectTemplate(IComponent*, data::Record&, std::string& name) override {
        name = "body";
        return RESULT_OK;
    }
    RESULT fillRender(IComponent*, data::Record& row, const std::string& cell,
                      IComponent* render) override {
        return core_.prepareRender(row, cell, render);
    }
    RESULT cellValue(IComponent*, data::Record& row, const std::string& cell,
                     const data::Variant*& value) override {
        value = core_.renderValueOf(row, cell);
        return value != nullptr ? RESULT_OK : RESULT_NONE;
    }
    RESULT canEdit(IComponent*, data::Record& row, const std::string& cell,
                   bool& editable) override {
        return core_.isEditable(row, cell, editable);
    }
    RESULT commitEditor(IComponent*, data::Record& row, const std::string& cell, IComponent* editor,
                        bool& accepted) override {
        return core_.commitEdit(row, cell, editor, accepted, true);
    }
    RESULT loadEditor(IComponent*, data::Record& row, const std::string& cell,
                      IComponent* editor) override {
        return core_.prepareEditor(row, cell, editor);
    }
    RESULT activateCell(IComponent*, data::Record& row, const std::string& cell) override {
        return core_.cellAction(row, cell);
    }
    RESULT cellContextMenu(IComponent*, data::Record& row, const std::string& cell,
                           const data::Record& extra) override {
        return core_.cellContextMenu(row, cell, extra);
    }
    RESULT currentChanged(IComponent*, data::Record& row, const std::string& cell) override {
        return core_.cellSelect(row, cell);
    }
    RESULT cellText(IComponent*, data::Record&, const std::string& cell, int,
                    std::wstring& tip) override {
        return core_.cellToolTip(cell, tip);
    }
    RESULT isModelReady() override { return core_.loaded ? RESULT_OK : RESULT_NONE; }

    RESULT setDataset(const std::string& name) override {
        core_.datasetName = name;
        return RESULT_OK;
    }
    RESULT getDataset(std::string& name) override {
        name = core_.datasetName;
        return RESULT_OK;
    }
    RESULT setName(const std::string& name) override {
        core_.name = name;
        return RESULT_OK;
    }
    RESULT getName(std::string& name) override {
        name = core_.name;
        return RESULT_OK;
    }
    // A view gives no definition back.
    RESULT getUIDefine(data::Record&) override { return RESULT_OK; }
    RESULT setUIDefineURL(const std::string& url) override {
        core_.viewDefineURL = url;
        return RESULT_OK;
    }
    RESULT getUIDefineURL(std::string& url) override {
        url = core_.viewDefineURL;
        return RESULT_OK;
    }
    RESULT setGeometry(int left, int top, int width, int height) override;
    RESULT getGeometry(int& left, int& top, int& width, int& height) override;
    RESULT setEnabled(bool enabled) override;
    RESULT getEnabled(bool& enabled) override;
    IComponent* designUiComponent() override { return core_.gridView(); }
    RESULT setUIView(IComponent* view) override {
        return core_.setUIView(view, !core_.rules().gridDefines);
    }
    RESULT createWidget(IComponent* parent) override { return core_.createWidget(parent); }
    RESULT refresh() override {
        grid::IViewModel* model = core_.model();
        return model != nullptr ? model->resetGrids() : RESULT_OK;
    }
    RESULT refreshRow(const data::Record&, int) override { return core_.refreshRow(0); }
    RESULT selectRow(const data::Record&) override { return RESULT_OK; }
    RESULT setColumnWidth(int width) override { return core_.setColumnWidth(width); }
    RESULT setRowHeight(int height) override { return core_.setRowHeight(height); }
    RESULT setColumnWidths(const std::string& widths) override {
        return core_.setColumnWidthsByLine(widths);
    }
    RESULT onListDataReset() override { return core_.onListDataReset(); }
    RESULT forwardToExtend(const std::string& request, const data::Record& in,
                           data::Record& out) override {
        return core_.forwardToExtend(request, in, out);
    }
    RESULT editorParameters(IComponent*, data::Record&, const std::string& cell,
                            data::Record& values) override {
        return core_.editorParameters(cell, values);
    }
    RESULT cellParameters(IComponent*, data::Record& row, const std::string& cell,
                          data::Record& values) override {
        return core_.cellParameters(row, cell, values);
    }
    RESULT validateCurrent(bool& valid) override { return core_.validateCurrent(valid); }
    RESULT renderImage(int width, int height, int, IComponent*& image) override {
        return renderWidgetImage(core_, width, height, image);
    }
    RESULT renderDevice(int width, int height, int, int, int, IComponent*& device,
                        bool& flag) override {
        return renderWidgetDevice(core_, width, height, device, flag);
    }
    RESULT loadViewDefine(IComponent* datasetManager) override {
        return core_.loadViewDefine(datasetManager);
    }
    void onInstallPlug(const std::string& slot, IComponent* plug) override {
        if (slot == "MetaManager") core_.onMetaManagerPlugged(plug);
        if (slot == "StyleManager") core_.onStyleManagerPlugged(plug);
    }

    DataGridCore& core() { return core_; }

protected:
    DataGridCore core_;
};

template <class I>
RESULT DataGridView<I>::setGeometry(int left, int top, int width, int height) {
    return setWidgetGeometry(core_, left, top, width, height);
}
template <class I>
RESULT DataGridView<I>::getGeometry(int& left, int& top, int& width, int& height) {
    return widgetGeometry(core_, left, top, width, height);
}
template <class I>
RESULT DataGridView<I>::setEnabled(bool enabled) {
    return setWidgetEnabled(core_, enabled);
}
template <class I>
RESULT DataGridView<I>::getEnabled(bool& enabled) {
    return widgetEnabled(core_, enabled);
}

}  // namespace kiv::mvc
