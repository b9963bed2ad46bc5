#pragma once
// GGrid: the controller of a record grid, the G3::IController of its cache, renders, bind
// parts and editors, bound to a DB view through its G3::DBObject part (unbound: the local
// record source). It holds the grid's settings that areas and binds read (sortable fields,
// repeat orientation, header cell count, form mode, check boxes in headers), the numbered
// cell styles with their assignments to fields and records, the folder style and the shared
// "triangle" images of the expansion and sort marks.

#include <QColor>
#include <QImage>
#include <QSize>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kiv.grid3/cells/gcache.h"
#include "kiv.grid3/cells/renderfactory.h"
#include "kiv.grid3/data/dbobject.h"
#include "kiv.grid3/data/icontroller.h"
#include "kiv.grid3/editor/editorfactory.h"
#include "kiv.grid3/engine/gridcontext.h"
#include "kiv.grid3/engine/gridlayout.h"
#include "kiv.grid3/engine/gridview.h"
#include "kiv.gui/signals.h"
#include "kiv/component/eventid.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"

class GAreaPart;
class GCellStyle;
class QPainter;
class QRect;
class QWidget;
namespace G3 {
class RecordDataSource;
}  // namespace G3

class GGrid : public G3::IController, public G3::DBObject, public GridContext {
public:
    // The images of the set "triangle", in this order.
    enum TriangleImage { ExpandOpen = 0, ExpandClosed = 1, SortDown = 2, SortUp = 3, SortNone = 4 };
    enum Orientation { RecordsToTheRight = 1, RecordsDownwards = 2 };

    explicit GGrid(QWidget* widget);
    ~GGrid() override;

    // G3::IEditorListner
    bool writeField(kiv::BField& field) override;
    void onEditorEnter(bool focus) override;
    void onEditorCommit(bool focus) override;
    void onEditorCancel(bool focus) override;
    // G3::IController
    kiv::IComponent* component() override { return component_; }
    float unitScale() override;
    float fontScale() override { return fontScale_; }
    QPaintDevice* paintDevice() override { return paintDevice_; }
    QWidget* widget() override { return widget_; }
    const QSize* textPadding() override { return &padding_; }
    const QColor* backgroundColor() override { return &view.background; }
    kiv::BTree& currentTree() override { return currentTree_; }
    bool isClickEdit() override { return clickEdit; }
    bool containsKey(const std::string& key) override;
    const kiv::data::Record& editorDefine(const std::string& key,
                                          const std::wstring& field) override;
    GCache* cache() override { return &cache_; }
    GRenderFactories& renderFactories() override { return renders_; }
    GEditorFactory& editorFactories() override { return editors_; }
    G3::DBObject* dbObject() override { return this; }
    void setTextMode(int mode) override { textMode_ = mode; }
    int textMode() override { return textMode_; }
    bool initCustomCombox(const std::string* recordId, const std::wstring* field,
                          std::vector<std::wstring>* items, bool* editable) override;
    bool formatField(kiv::BField& field, std::wstring* text) override;
    bool fieldTooltip(const std::string* key, const std::wstring* field,
                      std::wstring* text) override;
    void setSupportKeyboard(bool on) override { supportKeyboard_ = on; }
    bool supportKeyboard() override { return supportKeyboard_; }
    // GridContext
    GGrid* owner() override { return this; }
    G3::IController* controller() override { return this; }
    GGridLayout& gridLayout() override { return layout; }
    GGridView& gridView() override { return view; }
    bool isFormMode() const override { return formMode; }
    const kiv::data::Record& headerCheckStates() const override { return checkStates; }
    bool showsFieldTooltips() const override { return fieldTooltipFlag; }
    void releaseLines() override;
    void forgetHover() override;
    void remapSelection(const GRepeatLayout& lines) override;
    void clearSelection() override;
    void selectLine(GLine* line) override;

    void setComponent(kiv::IComponent* component);
    // Sends the signal from the component; its result, or 0 without a component.
    template <typename... Values>
    int sendSignal(const kiv::gui::SignalDef& signal, Values&... values) {
        if (component_ == nullptr) return 0;
        void* args[] = {kiv::ProcArgs::countSlot(sizeof...(Values)),
                        const_cast<void*>(static_cast<const void*>(&values))...};
        return component_->runtimeData().sendEvent(kiv::EventId(signal.id, signal.key), args);
    }
    // The header menu's dialogs over the bound DB view (headermenu.cpp); the field is unused.
    // True only for an accepted filter dialog.
    bool openFilterDialog(const std::wstring& field);
    bool openGroupByDialog(const std::wstring& field);
    // Makes the dialogs' modules by path; unset, the runtime does (tests make doubles).
    std::function<kiv::IComponent*(const std::wstring& path)> dialogModuleCreator;
    // The owning component goes: unregistered from a live bound view, then forgotten.
    void releaseOwner();
    // The local source as plain records (the record view's), else null.
    G3::RecordDataSource* localRecords();
    // The record tree shown: the bound view's, else the local source's.
    const kiv::BTree& dataTree() override;
    void makeOpenedNodes() override;
    // dataTree with its nodes, for walks of the records: a bound list becomes a tree, the
    // local records' folded nodes get their children.
    const kiv::BTree& wholeDataTree();
    // The node of the record at the key in what the grid shows, a list left as it is.
    kiv::BTree dataNode(const std::string& key);
    // The levels of the record tree (1 without a tree view).
    int treeLevels() override;
    // The local source holds custom table definitions.
    bool hasCustomDefinitions() override;
    // A DB view is bound and answers read-only; an unbound grid never is.
    bool isReadOnly() const override;
    // QWidget::update of the widget, when there is one.
    void update() override;
    // The start of a paint pass: the device and its font scale, kept after the pass.
    void beginPaintPass(QPaintDevice* device);

    // Numbered styles (id 0 refused) and their assignments to a field in every line or in the
    // line of one record; id 0 removes an assignment.
    bool setCellStyle(int styleId, const kiv::data::Record& style);
    bool setFieldStyle(const std::string& recordId, const std::wstring& field, int styleId);
    void clearFieldStyles();
    // The style assigned to (recordId, field), else to the field; null when none.
    GCellStyle* assignedStyle(const std::string& recordId,
                              const std::wstring& field) const override;

    bool setFolderStyle(int style, const std::string& colour);
    void folderStyle(int& style, std::string& colour) const;
    void setGridLine(bool horizontal, bool vertical);

    // The shared "triangle" images; null when they could not all be loaded.
    const QImage* triangleImage(int which) const;
    bool hasTriangleImages() const { return triangles_ != nullptr; }

    // Binds to the DB view (null unbinds); a changed bind definition is applied at the first
    // binding after it. False when that view is bound already.
    bool setDBView(kiv::IComponent* dbView);
    // The header and line definitions from the record; false when it does not apply.
    bool setBindDefine(const kiv::data::Record& define);
    // With AutoHeader: the data's fields, in their column order, become the field list.
    void ensureFieldList(bool rebuildLines);
    // With AutoHeader and no layout definition: the header built from the view's kept columns
    // once data is there, and again when they change.
    void ensureAutoHeader();
    // The lines built again from the data, laid out and their cells made.
    void reloadNow();
    // No records shown until the data is taken again (the header stays).
    void clear();
    // With data: the tree taken again and every line built anew.
    void resetAndRefresh();
    // The line of the data's cursor record becomes the selection.
    void syncCurrentRowNow();
    // The queued actions dropped and the view laid out again.
    void refresh(int ignored, bool keepCursor);
    void setFieldCheckStates(const kiv::data::Record& states);

    // Action flags and codes of queued clicks and keys.
    enum ActionFlag { MoveCursor = 1, SendAction = 2, OpenEditor = 8, SendFold = 128 };
    enum ActionCode { Click = 1, KeyOrToggle = 2, ClearField = 3 };
    // Queues the action, merged into a queued one of the same record (an event of type 6001
    // is posted to the widget for a new entry).
    void postAction(int code, int flags, const std::string& recordId, const std::wstring& field);
    // Runs the first queued action: false without a widget, or while the grid has no data,
    // when the actions wait until data arrives (resumePostedActions) and nothing is posted.
    bool runPostedActions();
    void clearPostedActions() { posted_.clear(); }
    std::size_t postedActionCount() const { return posted_.size(); }
    // Posts the event the waiting actions need, once data has arrived.
    void resumePostedActions();
    // Opens the editor of the field in the record's line; false when read-only.
    bool beginEditAt(int code, const std::string& recordId, const std::wstring& field);
    static constexpr int kActionEvent = 6001;

    // The viewport in pixels; the lines and columns laid out again.
    bool resize(const QSize& size);
    bool scrollHorizontally(int value);
    bool scrollVertically(int value);
    // The lines rebuilt from the tree (recompute) or the tree taken again, then laid out.
    void relayout(bool recompute) override;
    // A layout definition taken: the lines built and laid out again at once (an export or a
    // hit test reads them before the next paint), and only what it draws differently repainted.
    void applyDefine(const kiv::data::Record& define);

    // Paints the rows, rulers, grid lines and cells into the rect (pixels).
    void paint(QPainter& painter, const QRect& rect) { paint(painter, rect, rect); }
    // The same for the part `dirty` (pixels, inside the rect): cells wholly outside it are
    // not drawn, and what is drawn outside it is the caller's to clip (a paint event's region
    // clips it).
    void paint(QPainter& painter, const QRect& rect, const QRect& dirty);
    void paintGridLines(QPainter& painter, const QRect& rect);
    void buildCells() { view.buildCells(); }
    // Places and ranges the widget's scroll bars from the layout's scroll state, when the
    // widget is a scroll area (16 pixels thick, offsets in pixels).
    void updateScrollBars();
    int folderStyleValue() const override { return folderStyle_; }
    const QColor& folderColour() const override { return folderColour_; }
    int gridLineStyle = Qt::DotLine;

    GGridLayout layout;
    GGridView view;
    float zoom = 1;
    int headCellCount = 1;
    // The last record of check states given to the header.
    kiv::data::Record checkStates;
    bool horizontalGridLines = true;
    bool verticalGridLines = true;
    bool supportClearField = false;
    bool formMode = false;
    bool fieldCheckable = false;
    bool autoHeader = false;
    bool fieldTooltipFlag = false;
    bool clickEdit = false;
    bool autoEnterNextEditor = true;
    // The context the static texts and header labels are translated in.
    std::string languageContext;
    std::vector<std::wstring> sortableFields;
    std::wstring sortField;
    bool sortFlag = false;
    std::vector<std::wstring> fieldList;

protected:
    void refreshBound() override { resumePostedActions(); }

private:
    // relayout without the repaint.
    void layOut(bool recompute);
    // Names the header's table to a data tree without a table of its own.
    void nameHeaderTable();
    struct PostedAction {
        int flags;
        int code;
        std::string recordId;
        std::wstring field;
    };

    void postActionEvent();
    kiv::IComponent* makeDialogModule(const std::wstring& path);
    // 3 when the edit of the field may begin (the view, or the local source).
    int requestEnterEdit(const std::string& recordId, const std::wstring& field);
    void runAction(const PostedAction& action);
    // The line of the record in either section.
    GLine* lineOf(const std::string& recordId) const;

    // Registers the field with the bound view's column settings.
    void setColumnWidth(const std::wstring& field, float width, bool flag);

    std::vector<PostedAction> posted_;
    kiv::data::Record bindDefine_;
    bool bindDefineChanged_ = true;
    bool actionsWaiting_ = false;
    QWidget* widget_;
    kiv::IComponent* component_ = nullptr;
    GCache cache_;
    GRenderFactories renders_;
    GEditorFactory editors_;
    std::map<int, std::unique_ptr<GCellStyle>> cellStyles_;
    std::map<std::string, std::map<std::wstring, GCellStyle*>> recordFieldStyles_;
    std::map<std::wstring, GCellStyle*> fieldStyles_;
    int folderStyle_ = 0;
    QColor folderColour_{0, 0, 0, 255};
    float fontScale_ = 1;
    QPaintDevice* paintDevice_ = nullptr;
    const std::vector<QImage>* triangles_ = nullptr;
    int textMode_ = 1;
    bool supportKeyboard_ = false;
    QSize padding_{1, 0};
    kiv::BTree currentTree_;
};
