#pragma once
// The component face of one layout-item grid: its settings, its rows, scrolling and batched
// redraws. Rows cross it as the grid's row numbers; a null row (0) is the top level. Colours
// are 0xAABBGGRR. The operation order is fixed.

#include <string>
#include <vector>

#include "kiv.grid/ilayoutitem.h"

namespace kiv::data {
class RecordRef;
}

namespace kiv::grid {

class Grid;

class IGrid : public ILayoutItem {
public:
    KIV_INTERFACE(IGrid, "kiv.grid.IGrid")

    virtual RESULT id(std::string& id) = 0;
    virtual RESULT setRepeatOrientation(int orientation) = 0;
    virtual RESULT repeatOrientation(int& orientation) = 0;
    virtual RESULT setGridLinesVisible(bool horizontal, bool vertical) = 0;
    virtual RESULT gridLinesVisible(bool& horizontal, bool& vertical) = 0;
    virtual RESULT setSelectMode(int mode) = 0;
    virtual RESULT selectMode(int& mode) = 0;
    virtual RESULT setSupportHighlight(bool on) = 0;
    virtual RESULT supportHighlight(bool& on) = 0;
    virtual RESULT setSupportResize(bool on) = 0;
    virtual RESULT supportResize(bool& on) = 0;
    virtual RESULT setHighlightColor(unsigned int color) = 0;
    virtual RESULT highlightColor(unsigned int& color) = 0;
    virtual RESULT setSelectedColor(unsigned int color) = 0;
    virtual RESULT selectedColor(unsigned int& color) = 0;
    virtual RESULT setGridColor(unsigned int color) = 0;
    virtual RESULT gridColor(unsigned int& color) = 0;
    virtual RESULT setStartGridLine(int x, int y) = 0;
    virtual RESULT startGridLine(int& x, int& y) = 0;
    virtual RESULT setStretchLastHoriCell(bool on) = 0;
    virtual RESULT stretchLastHoriCell(bool& on) = 0;
    virtual RESULT setAllowDragHoriSize(bool on) = 0;
    virtual RESULT allowDragHoriSize(bool& on) = 0;
    virtual RESULT setAllowDragVertSize(bool on) = 0;
    virtual RESULT allowDragVertSize(bool& on) = 0;
    virtual RESULT setBackgroundColor(unsigned int color) = 0;
    virtual RESULT backgroundColor(unsigned int& color) = 0;
    virtual RESULT setDrawShadow(bool on) = 0;
    virtual RESULT drawShadow(bool& on) = 0;
    virtual RESULT setBorderStyle(int style, unsigned int color) = 0;
    virtual RESULT borderStyle(int& style, unsigned int& color) = 0;
    // No procedure for the next six.
    virtual IComponent* linkedGrid() = 0;
    virtual IComponent* viewModel() = 0;
    virtual IComponent* columnAxis() = 0;
    virtual IComponent* rowAxis() = 0;
    virtual RESULT onRefAxisPlugged(IComponent* axis) = 0;
    virtual RESULT onRefAxisUnplugged(IComponent* axis) = 0;
    // The engine's grid, in process only: no procedure.
    virtual RESULT attachGrid(Grid* grid) = 0;
    virtual RESULT setColumnConstraint(int index, int minimum, int maximum, bool fixed) = 0;
    virtual RESULT rowOf(const data::RecordRef& object, RowHandle& row) = 0;
    virtual RESULT hasOpenChildren(const data::RecordRef& object) = 0;
    virtual RESULT scrollToRow(RowHandle row) = 0;
    virtual RESULT scrollToCell(RowHandle row, const std::string& field) = 0;
    virtual RESULT setScrollPos(int x, int y) = 0;
    virtual RESULT connectScrollBars() = 0;
    virtual RESULT relayout() = 0;
    virtual RESULT redraw(bool full) = 0;
    virtual RESULT reservedGridOperation1() = 0;
    virtual RESULT selectRow(RowHandle row, bool exclusive) = 0;
    virtual RESULT reservedGridOperation2() = 0;
    virtual RESULT reservedGridOperation3() = 0;
    virtual RESULT clearRows() = 0;
    virtual RESULT isAttached() = 0;
    virtual RESULT setAlternateColors(unsigned int first, unsigned int second, bool perRow) = 0;
    virtual RESULT topRow(int index, RowHandle& row) = 0;
    virtual RESULT childRow(RowHandle parent, int index, RowHandle& row) = 0;
    virtual RESULT expandRow(RowHandle row) = 0;
    virtual RESULT collapseRow(RowHandle row) = 0;
    virtual RESULT resetRenders(RowHandle row, const std::string& field, bool notify,
                                bool recursive) = 0;
    virtual RESULT reservedGridOperation4() = 0;
    virtual RESULT refreshRows(const std::vector<RowHandle>& rows, bool resetRenders) = 0;
    virtual RESULT reorderChildren(RowHandle row, const std::vector<int>& order) = 0;
    virtual RESULT appendChild(RowHandle row) = 0;
    virtual RESULT insertChild(RowHandle row, int index) = 0;
    virtual RESULT removeChild(RowHandle row, int index) = 0;
    virtual RESULT swapChildren(RowHandle row, int i, int j) = 0;
    virtual RESULT moveChild(RowHandle row, int from, int to) = 0;
    // The events the grid's cell editors report.
    virtual RESULT commitEdit(IComponent* editor) = 0;
    virtual RESULT cancelEdit(IComponent* editor) = 0;
    virtual RESULT nextEdit(IComponent* editor) = 0;
    virtual RESULT editorChanged(IComponent* editor) = 0;
    // The scroll bars' value signal (the value is read from the bar again).
    virtual RESULT onHoriScrollChanged(int value) = 0;
    virtual RESULT onVertScrollChanged(int value) = 0;
    // In process only: no procedure. appendChild with the new child asked of the object the row
    // is bound to, not of the row's object found from the top, for a model whose rows keep their
    // objects. A grid that keeps no bound objects appends as appendChild does.
    virtual RESULT appendChildOfBound(RowHandle row) { return appendChild(row); }
};

}  // namespace kiv::grid
