#pragma once
// The state inside every view model: the root layout, the grids by id, hover, focus and
// selection, the current in-cell editor with the render caches, and the named image
// animations. It is every grid's owner. GUI thread only.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "kiv.grid/engine/animations.h"
#include "kiv.grid/engine/cellref.h"
#include "kiv.grid/engine/gridowner.h"
#include "kiv.grid/engine/templateregistry.h"
#include "kiv/base/result.h"
#include "kiv/data/recordref.h"

#include <QRect>

class QPainter;

namespace kiv::grid {

struct DrawContext;
struct KeyInfo;
struct MouseInfo;

// The widget's scroll position and viewport size.
// Shows a caption and a text to the user (the GUI bundle's message box by default).
using EditMessageSink = void (*)(const std::wstring& caption, const std::wstring& text);

struct Viewport {
    int scrollX = 0;
    int scrollY = 0;
    int width = 0;
    int height = 0;
};

class ViewModelCore : public GridOwner {
public:
    static constexpr int kAnimationPeriod = Animations::kPeriod;

    explicit ViewModelCore(IComponent* owner);
    ~ViewModelCore();
    ViewModelCore(const ViewModelCore&) = delete;
    ViewModelCore& operator=(const ViewModelCore&) = delete;

    bool allowEdit() const { return allowEdit_; }
    void setAllowEdit(bool on) { allowEdit_ = on; }
    TemplateRegistry& templates() { return templates_; }
    void setDataModel(IDataModel* model);
    void cacheDbFactory();
    IComponent* cachedDbFactory() const { return dbFactory_; }

    // ---- layout
    // 0 for an id whose component is not a layout of this bundle.
    RESULT setLayout(const std::string& id);
    IComponent* layout() const { return layout_; }
    RESULT resizeLayout(int width, int height);
    RESULT paint(DrawContext& context);

    // ---- grids
    Grid* findGrid(const std::string& name) const;
    bool resetGrids();
    const std::vector<std::pair<std::string, Grid*>>& grids() const { return grids_; }

    // ---- grid view
    // The editor slot is reset when the view changes.
    void setGridView(IGridView* view);
    void clearGridView();

    // ---- focus
    void resetFocus();
    void setHover(const CellRef& cell);
    bool selectCell(const CellRef& cell);
    void selectOnly();
    void selectHover();
    bool currentIsHover() const;
    void deselect(RowItem* row);
    void clearSelection() { selection_.clear(); }
    bool isSelected(const RowItem* row) const { return selection_.count(row) != 0; }
    // Fills with the row objects of the focused grid's selection; rows whose object went
    // leave the selection.
    bool selectedObjects(std::vector<data::RecordRef>& objects);
    bool updateSelectionRects(const Viewport& viewport);
    // Where the hover's highlight is drawn; empty without one.
    QRect hoverRect() const;
    void paintHoverHighlight(QPainter& painter);
    void paintSelection(const Viewport& viewport, QPainter& painter);
    const CellRef& hover() const { return hover_; }
    CellRef& hoverRef() { return hover_; }
    const CellRef& current() const { return current_; }
    const CellRef& previous() const { return previous_; }
    Grid* focusedGrid() const { return focused_; }
    bool hoverRowEnabled() const { return hoverRowEnabled_; }
    void clearHoverCell();
    const std::map<const RowItem*, CellRef>& selection() const { return selection_; }

    // ---- keys
    bool focusNextRow(const Viewport& viewport) { return focusRow(viewport, true); }
    bool focusPreviousRow(const Viewport& viewport) { return focusRow(viewport, false); }
    bool expandCurrentRow();
    bool collapseCurrentRow();
    bool toggleCurrentRow();
    // Begins an edit of the current cell, else of the current row's first cell that can be
    // edited; false while an editor is open or when no cell of the row can be edited.
    bool editCurrentCell();

    // ---- animations
    bool addAnimation(const std::string& name, const std::vector<std::string>& ids, int interval);
    IComponent* animationFrame(const std::string& name) const;
    bool removeAnimation(const std::string& name);
    void tick();
    const Animations& animations() const { return animations_; }

    // ---- editing
    RESULT endEdit(bool repaint);
    RESULT commitEdit(IComponent* editor);
    RESULT cancelEdit(IComponent* editor);
    RESULT nextEdit(IComponent* editor);
    RESULT editorChanged(IComponent* editor);
    bool reloadEditor(RowItem* row, const std::string& field);
    bool editorMouseMove(const MouseInfo& info, Grid* grid, RowItem* row, const std::string& f);
    bool editorMousePress(const MouseInfo& info, Grid* grid, RowItem* row, const std::string& f);
    bool editorMouseRelease(const MouseInfo& info, Grid* grid, RowItem* row, const std::string& f);
    bool editorDoubleClick(const MouseInfo& info, Grid* grid, RowItem* row, const std::string& f);
    bool editorKey(const KeyInfo& key);
    // A click a render did not take; on a release that began an edit the new editor gets the
    // release too (position relative to the cell). 33 then.
    RESULT renderClick(int x, int y, int button, bool pressed, Grid* grid, RowItem* row,
                       const std::string& field, const ItemRect& cellRect);
    bool paintEditorGrid();
    bool createEditor(const CellType* type);
    IComponent* renderFor(const std::string& dataType, const std::wstring& name,
                          const std::string& ownerKey, const std::string& sharedKey);
    // The editor's grid, null without one.
    Grid* editorGrid() const;
    bool editorLocation(RowItem*& row, std::string& field) const;
    void releaseEditor();
    // Null puts the message box back.
    static void setMessageSink(EditMessageSink sink);

    // ---- GridOwner
    IDataModel* dataModel() override { return dataModel_; }
    IGridView* gridView() override { return gridView_; }
    IComponent* viewModel() override { return owner_; }
    IStyleTable* styleTable() override { return templates_.styleTable(); }
    RecordTemplateData* findRecordTemplate(const std::string& id) override {
        return templates_.findRecordTemplate(id);
    }
    int sharedTemplateHeight() override { return templates_.sharedHeight(); }
    IComponent* renderFor(const TemplateField& field, const RowItem& row) override;
    PaintedCells& paintScratch(Grid& grid) override { return scratch_[&grid]; }
    IComponent* currentEditor() override { return editor_; }
    RESULT beginEdit(Grid& grid, RowItem& row, const std::string& field, bool& editable) override;
    void reportCurrentChange() override;
    bool endEditIfOn(RowItem& row) override;
    void registerGrid(Grid& grid) override;
    void unregisterGrid(Grid& grid) override;
    void rowFreed(Grid& grid, RowItem& row) override;

private:
    bool focusRow(const Viewport& viewport, bool forward);
    // beginEdit; `loadFailed` tells an editor whose data would not load (its message shown)
    // from a cell that is not edited.
    RESULT startEdit(Grid& grid, RowItem& row, const std::string& field, bool& editable,
                     bool& loadFailed);
    // The grid record of the grid and the row object of its row; false when either fails.
    bool rowObject(Grid* grid, RowItem* row, IComponent*& record, data::RecordRef& object) const;
    bool rowEnabled(IComponent* record, data::RecordRef& object) const;
    void repaintGrid(Grid* grid, bool full = false) const;
    void resetEditorSlot();
    bool isForeign(IComponent* editor) const;
    void showForeignEditor() const;
    bool forwardMouse(int kind, const MouseInfo& info, Grid* grid, RowItem* row,
                      const std::string& field);
    // Whether the editor's row or grid lies at or below the row.
    bool editorBelow(const RowItem& row) const;

    IComponent* owner_;
    bool allowEdit_ = true;
    IComponent* layout_ = nullptr;
    TemplateRegistry templates_;
    IComponent* dbFactory_ = nullptr;
    IDataModel* dataModel_ = nullptr;
    IGridView* gridView_ = nullptr;
    std::vector<std::pair<std::string, Grid*>> grids_;
    // Editor slot.
    IComponent* editor_ = nullptr;
    std::map<std::string, IComponent*> sharedRenders_;
    std::map<std::string, IComponent*> ownerRenders_;
    std::map<Grid*, PaintedCells> scratch_;
    // Focus.
    Grid* focused_ = nullptr;
    std::map<const RowItem*, CellRef> selection_;
    CellRef hover_;
    CellRef current_;
    CellRef previous_;
    bool hoverRowEnabled_ = false;
    Animations animations_;
    static EditMessageSink messageSink_;
};

}  // namespace kiv::grid
