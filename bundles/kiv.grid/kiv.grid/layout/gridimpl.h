/*
 * Puts a grid behind a component interface, so that callers reach it through results, out
 * parameters and row numbers instead of engine pointers. A row number that comes in is turned into
 * a RowItem by liveRow or parentRow before anything is done with it, and handleOf makes the number
 * that goes out. Changes to child rows end in rowsChanged, and selection goes through selectInCore
 * into the view-model core that core() finds. Work that can wait passes through queue and comes
 * back in onRunLater, with queuedCodes_ as the state the two share. attachGrid has to come first,
 * since grid_ starts as null.
 */
#pragma once
// GridImpl ("kiv.grid.Grid"): the component of one layout-item grid. It keeps the grid attached
// to it (its owner), which detaches it before it goes; unattached, it answers 0. Its "RefAxis"
// slot keeps one plugged axis, which the grid itself does not use. Redraws are queued as codes
// on the run-later queue and handled together.

#include <cstdint>

#include "kiv.grid/griddefaults.h"
#include "kiv.grid/iaxis.h"
#include "kiv.grid/igrid.h"
#include "kiv/component/plugslots.h"
#include "kiv/kit/accessors.h"
#include "kiv/kit/plugtable.h"

namespace kiv::grid {

// Forward declarations are enough here because the class only handles pointers to these two; code
// that looks inside them needs their full definitions.
class RowItem;
class ViewModelCore;

class GridImpl : public GridDefaults<kit::PropertiesByName<IGrid>> {
public:
    // The run-later codes.
    enum RedrawCode {
        // The codes are plain numbers, not masks: 3 is kLayout and does not mean kVerticalScrolled
        // together with kHorizontalScrolled. Each one also has its own bit in queuedCodes_, so a
        // further code must stay small enough for a bit of an unsigned int. Two requests for
        // kLayout before a delivery leave a single 3 on the queue.
        kVerticalScrolled = 1,
        kHorizontalScrolled = 2,
        kLayout = 3,
        kLayoutClearHover = 4,
        kRebuild = 5,
        kRepaint = 6,
    };

    GridImpl(MetaObject* meta, IComponent* parent);
    ~GridImpl() override;

    // The four plug methods add nothing of their own: lookup, listing, installing and removing are
    // all answered by plugs_, so a slot exists for callers only if that table knows its name.
    IComponent* getPlug(const std::string& name) override { return plugs_.getPlug(name); }
    bool getPlugs(const std::string& name, std::vector<IComponent*>& out) override {
        return plugs_.getPlugs(name, out);
    }
    bool installPlugToSlot(const std::string& name, IComponent* plug) override {
        return plugs_.install(name, plug);
    }
    void uninstallPlugFromSlot(const std::string& name, IComponent* plug) override {
        plugs_.uninstall(name, plug);
    }

    // The grid's address as an integer, 0 while grid_ is null. The number means something only
    // inside this process and only while that grid stays attached.
    uint64_t owner() const override { return reinterpret_cast<uint64_t>(grid_); }
    bool isReady() override { return grid_ != nullptr; }
    // Takes the codes that queue put on the run-later queue, one variant for each item. The bits
    // in queuedCodes_ cover the time since the last delivery, so a delivery has to release them; a
    // bit left set would keep its code from being queued again.
    RESULT onRunLater(const std::list<data::Variant>& items) override;

    IComponent* resource() override;
    IComponent* widget() override;
    IComponent* dbFactory() override;
    RESULT createEditor(RowHandle row, const std::string& field, IComponent*& editor) override;
    RESULT toggleRow(RowHandle row) override;
    RESULT animationFrame(const std::string& animation, IComponent*& image) override;
    RESULT addAnimationCell(const std::string& animation, RowHandle row,
                            const std::string& field) override;

    RESULT setSize(int width, int height) override;
    RESULT size(int& width, int& height) override;
    RESULT minimumSize(int& width, int& height) override;
    RESULT setPosition(int x, int y) override;
    RESULT position(int& x, int& y) override;
    // Alignment and margins are accepted and dropped. The matching getters return RESULT_OK
    // without writing to their references, so a caller must initialise the variables it passes in.
    RESULT setAlignment(int) override { return RESULT_OK; }
    RESULT alignment(int&) override { return RESULT_OK; }
    RESULT setMargins(int, int, int, int) override { return RESULT_OK; }
    RESULT margins(int&, int&, int&, int&) override { return RESULT_OK; }
    RESULT setSizeHints(int width, int height, int minimumWidth, int minimumHeight,
                        int alignmentHint) override;
    // The answer is the result code itself, as there is no out parameter. LayoutComponent gives
    // RESULT_NONE to the same two questions.
    RESULT isFixedWidth() override;
    RESULT isFixedHeight() override;
    RESULT paint(DrawContext& context) override;
    RESULT reservedLayoutItemOperation1() override { return RESULT_OK; }
    RESULT layout(int left, int top, int right, int bottom) override;
    RESULT reservedLayoutItemOperation2() override { return RESULT_OK; }

    RESULT id(std::string& id) override;
    RESULT setRepeatOrientation(int) override { return RESULT_OK; }
    RESULT repeatOrientation(int&) override { return RESULT_OK; }
    RESULT setGridLinesVisible(bool horizontal, bool vertical) override;
    RESULT gridLinesVisible(bool& horizontal, bool& vertical) override;
    RESULT setSelectMode(int mode) override;
    RESULT selectMode(int& mode) override;
    RESULT setSupportHighlight(bool on) override;
    RESULT supportHighlight(bool& on) override;
    RESULT setSupportResize(bool on) override;
    RESULT supportResize(bool& on) override;
    RESULT setHighlightColor(unsigned int color) override;
    RESULT highlightColor(unsigned int& color) override;
    RESULT setSelectedColor(unsigned int color) override;
    RESULT selectedColor(unsigned int& color) override;
    RESULT setGridColor(unsigned int color) override;
    RESULT gridColor(unsigned int& color) override;
    RESULT setStartGridLine(int x, int y) override;
    RESULT startGridLine(int& x, int& y) override;
    RESULT setStretchLastHoriCell(bool on) override;
    RESULT stretchLastHoriCell(bool&) override { return RESULT_OK; }
    RESULT setAllowDragHoriSize(bool on) override;
    RESULT allowDragHoriSize(bool& on) override;
    RESULT setAllowDragVertSize(bool) override { return RESULT_OK; }
    RESULT allowDragVertSize(bool&) override { return RESULT_OK; }
    RESULT setBackgroundColor(unsigned int color) override;
    RESULT backgroundColor(unsigned int& color) override;
    RESULT setDrawShadow(bool on) override;
    RESULT drawShadow(bool& on) override;
    RESULT setBorderStyle(int style, unsigned int color) override;
    RESULT borderStyle(int& style, unsigned int& color) override;
    IComponent* linkedGrid() override { return nullptr; }
    IComponent* viewModel() override;
    IComponent* columnAxis() override;
    IComponent* rowAxis() override;
    RESULT onRefAxisPlugged(IComponent* axis) override;
    RESULT onRefAxisUnplugged(IComponent* axis) override;
    // Takes a plain pointer and no ownership. Everything that depends on grid_, including owner()
    // and isReady(), changes its answer with this call.
    RESULT attachGrid(Grid* grid) override;
    RESULT setColumnConstraint(int index, int minimum, int maximum, bool fixed) override;
    // The row comes back as a number through the reference, and the result code tells how the
    // lookup went, so a caller should look at the result before using the number.
    RESULT rowOf(const data::RecordRef& object, RowHandle& row) override;
    RESULT hasOpenChildren(const data::RecordRef& object) override;
    RESULT scrollToRow(RowHandle row) override;
    RESULT scrollToCell(RowHandle row, const std::string& field) override;
    RESULT setScrollPos(int x, int y) override;
    RESULT connectScrollBars() override;
    RESULT relayout() override;
    RESULT redraw(bool full) override;
    RESULT reservedGridOperation1() override { return RESULT_OK; }
    RESULT selectRow(RowHandle row, bool exclusive) override;
    RESULT reservedGridOperation2() override { return RESULT_OK; }
    RESULT reservedGridOperation3() override { return RESULT_OK; }
    RESULT clearRows() override;
    RESULT isAttached() override;
    RESULT setAlternateColors(unsigned int first, unsigned int second, bool perRow) override;
    RESULT topRow(int index, RowHandle& row) override;
    RESULT childRow(RowHandle parent, int index, RowHandle& row) override;
    RESULT expandRow(RowHandle row) override;
    RESULT collapseRow(RowHandle row) override;
    RESULT resetRenders(RowHandle row, const std::string& field, bool notify,
                        bool recursive) override;
    RESULT reservedGridOperation4() override { return RESULT_OK; }
    RESULT refreshRows(const std::vector<RowHandle>& rows, bool resetRenders) override;
    // In the child operations the row argument names the parent, and parentRow resolves it: 0
    // stands for the top level, so appendChild(0) concerns a top-level row, while a number without
    // a live row is refused.
    RESULT reorderChildren(RowHandle row, const std::vector<int>& order) override;
    RESULT appendChild(RowHandle row) override;
    RESULT insertChild(RowHandle row, int index) override;
    RESULT removeChild(RowHandle row, int index) override;
    RESULT swapChildren(RowHandle row, int i, int j) override;
    RESULT moveChild(RowHandle row, int from, int to) override;
    RESULT commitEdit(IComponent* editor) override;
    RESULT cancelEdit(IComponent* editor) override;
    RESULT nextEdit(IComponent* editor) override;
    RESULT editorChanged(IComponent* editor) override;
    // Target of a scroll bar's value signal. declareGridClass computes the signal key from this
    // signature and uses the same key for onVertScrollChanged, so the two must keep identical
    // parameters.
    RESULT onHoriScrollChanged(int value) override;
    RESULT onVertScrollChanged(int value) override;
    // Reachable through the C++ interface only; declareGridInterface registers no procedure for
    // it.
    RESULT appendChildOfBound(RowHandle row) override;

private:
    // The live row of that number; null for 0 and for any number the grid does not hold.
    RowItem* liveRow(RowHandle row) const;
    // For the child operations: 0 is the top level; false for a number of no live row.
    bool parentRow(RowHandle row, RowItem*& parent) const;
    // The way back from liveRow. Callers keep the number rather than a pointer, so a row that has
    // gone is noticed at the next lookup.
    static RowHandle handleOf(const RowItem* row);
    // A code still waiting for the next delivery is not queued again.
    void queue(int code);
    // The view-model core the grid belongs to, null for none.
    ViewModelCore* core() const;
    RESULT appendChildRow(RowHandle row, bool ofBound);
    // After a child operation on row: a rebuild when its children show.
    void rowsChanged(RowItem* row);
    // The row into the core's selection (after emptying it when exclusive); true on a change.
    bool selectInCore(RowItem* row, bool exclusive);

    // Declared before plugs_, so it is constructed before the table and destroyed after it. Keep
    // this order if the table is given a reference to the slot.
    PlugSlotS<IAxis> refAxis_;
    kit::PlugTable plugs_;
    // Not owned. Null is the unattached state, so code that reaches through this pointer has to
    // test it first.
    Grid* grid_ = nullptr;
    // One flag for each direction, because the two scroll bars are separate signal sources with
    // separate slots.
    bool horizontalConnected_ = false;
    bool verticalConnected_ = false;
    // The codes queued since the last run-later delivery, one bit each.
    unsigned int queuedCodes_ = 0;
};

}  // namespace kiv::grid
