/*
 * Provides base classes for test doubles of the view grid's layout items, grids, layouts, axes and
 * record templates. Operations that return a status answer RESULT_OK and leave their reference
 * parameters as the caller passed them, and those that return a component answer null. The
 * operations that grids and layouts have in common sit in one class template, and those of the two
 * kinds of axis in another, so a derived double gets them through its base. The classes hold no
 * state and ask for no order of calls; a double that has to remember or report something overrides
 * the operation concerned.
 */
#pragma once
// The view grid's layout interfaces with every operation answering success and doing nothing:
// the doubles override only what they record.

#include <string>
#include <vector>

#include "kiv.grid/iaxis.h"
#include "kiv.grid/igrid.h"
#include "kiv.grid/ilayout.h"
#include "kiv.grid/irecordtemplate.h"
#include "kiv.grid/irepeataxis.h"
#include "kiv/data/recordref.h"

namespace kiv::mvctest {

using grid::DrawContext;
using grid::Grid;
using grid::GridQuery;
using grid::RecordTemplateData;
using grid::RowHandle;

template <class I>
class LayoutItemAnswers : public I {
public:
    // Null stands for a missing component here, so code that goes on to the resource, the widget
    // or the factory of a double has to test the pointer first.
    IComponent* resource() override { return nullptr; }
    IComponent* widget() override { return nullptr; }
    IComponent* dbFactory() override { return nullptr; }
    // `editor` is not assigned: a caller that starts with a null pointer still has null after
    // RESULT_OK, so the pointer has to be tested as well as the result. `animationFrame` leaves
    // its image in the same way.
    RESULT createEditor(RowHandle row, const std::string& field, IComponent*& editor) override {
        return RESULT_OK;
    }
    RESULT toggleRow(RowHandle row) override { return RESULT_OK; }
    RESULT animationFrame(const std::string& animation, IComponent*& image) override {
        return RESULT_OK;
    }
    RESULT addAnimationCell(const std::string& animation, RowHandle row,
                            const std::string& field) override {
        return RESULT_OK;
    }
    RESULT setSize(int width, int height) override { return RESULT_OK; }
    // The reference parameters keep the caller's values: a call with width 5 and height 8 comes
    // back with 5 and 8, whatever `setSize` was given before. A test that needs a size to come
    // back has to use a double that stores it.
    RESULT size(int& width, int& height) override { return RESULT_OK; }
    RESULT minimumSize(int& width, int& height) override { return RESULT_OK; }
    RESULT setPosition(int x, int y) override { return RESULT_OK; }
    RESULT position(int& x, int& y) override { return RESULT_OK; }
    RESULT setAlignment(int alignment) override { return RESULT_OK; }
    RESULT alignment(int& alignment) override { return RESULT_OK; }
    RESULT setMargins(int left, int top, int right, int bottom) override { return RESULT_OK; }
    RESULT margins(int& left, int& top, int& right, int& bottom) override { return RESULT_OK; }
    RESULT setSizeHints(int width, int height, int minimumWidth, int minimumHeight,
                        int alignmentHint) override {
        return RESULT_OK;
    }
    // With no reference parameter the return value is the whole answer, so a double gives the same
    // answer for fixed and for flexible sizes unless it overrides this and `isFixedHeight`.
    RESULT isFixedWidth() override { return RESULT_OK; }
    RESULT isFixedHeight() override { return RESULT_OK; }
    RESULT paint(DrawContext& context) override { return RESULT_OK; }
    RESULT reservedLayoutItemOperation1() override { return RESULT_OK; }
    RESULT layout(int left, int top, int right, int bottom) override { return RESULT_OK; }
    RESULT reservedLayoutItemOperation2() override { return RESULT_OK; }
};

// Adds the answers for the operations of a grid proper to those of a layout item. Settings and
// their getters are not linked: after `setSelectMode(2)`, `selectMode` still leaves the caller's
// variable alone. A derived double that records a setting and wants it read back has to override
// both halves of the pair.
class GridAnswers : public LayoutItemAnswers<grid::IGrid> {
public:
    RESULT id(std::string& id) override { return RESULT_OK; }
    RESULT setRepeatOrientation(int orientation) override { return RESULT_OK; }
    RESULT repeatOrientation(int& orientation) override { return RESULT_OK; }
    RESULT setGridLinesVisible(bool horizontal, bool vertical) override { return RESULT_OK; }
    RESULT gridLinesVisible(bool& horizontal, bool& vertical) override { return RESULT_OK; }
    RESULT setSelectMode(int mode) override { return RESULT_OK; }
    RESULT selectMode(int& mode) override { return RESULT_OK; }
    RESULT setSupportHighlight(bool on) override { return RESULT_OK; }
    RESULT supportHighlight(bool& on) override { return RESULT_OK; }
    RESULT setSupportResize(bool on) override { return RESULT_OK; }
    RESULT supportResize(bool& on) override { return RESULT_OK; }
    RESULT setHighlightColor(unsigned int color) override { return RESULT_OK; }
    RESULT highlightColor(unsigned int& color) override { return RESULT_OK; }
    RESULT setSelectedColor(unsigned int color) override { return RESULT_OK; }
    RESULT selectedColor(unsigned int& color) override { return RESULT_OK; }
    RESULT setGridColor(unsigned int color) override { return RESULT_OK; }
    RESULT gridColor(unsigned int& color) override { return RESULT_OK; }
    RESULT setStartGridLine(int x, int y) override { return RESULT_OK; }
    RESULT startGridLine(int& x, int& y) override { return RESULT_OK; }
    RESULT setStretchLastHoriCell(bool on) override { return RESULT_OK; }
    RESULT stretchLastHoriCell(bool& on) override { return RESULT_OK; }
    RESULT setAllowDragHoriSize(bool on) override { return RESULT_OK; }
    RESULT allowDragHoriSize(bool& on) override { return RESULT_OK; }
    RESULT setAllowDragVertSize(bool on) override { return RESULT_OK; }
    RESULT allowDragVertSize(bool& on) override { return RESULT_OK; }
    RESULT setBackgroundColor(unsigned int color) override { return RESULT_OK; }
    RESULT backgroundColor(unsigned int& color) override { return RESULT_OK; }
    RESULT setDrawShadow(bool on) override { return RESULT_OK; }
    RESULT drawShadow(bool& on) override { return RESULT_OK; }
    RESULT setBorderStyle(int style, unsigned int color) override { return RESULT_OK; }
    RESULT borderStyle(int& style, unsigned int& color) override { return RESULT_OK; }
    // With null for the linked grid, the view model and both axes, a double whose callers walk
    // from the grid to its axes must override the getters concerned, or they find nothing to work
    // on.
    IComponent* linkedGrid() override { return nullptr; }
    IComponent* viewModel() override { return nullptr; }
    IComponent* columnAxis() override { return nullptr; }
    IComponent* rowAxis() override { return nullptr; }
    RESULT onRefAxisPlugged(IComponent* axis) override { return RESULT_OK; }
    RESULT onRefAxisUnplugged(IComponent* axis) override { return RESULT_OK; }
    RESULT attachGrid(Grid* grid) override { return RESULT_OK; }
    RESULT setColumnConstraint(int index, int minimum, int maximum, bool fixed) override {
        return RESULT_OK;
    }
    RESULT rowOf(const data::RecordRef& object, RowHandle& row) override { return RESULT_OK; }
    // The result code is the only answer here, so it is the same for an object with children and
    // one without.
    RESULT hasOpenChildren(const data::RecordRef& object) override { return RESULT_OK; }
    RESULT scrollToRow(RowHandle row) override { return RESULT_OK; }
    RESULT scrollToCell(RowHandle row, const std::string& field) override { return RESULT_OK; }
    RESULT setScrollPos(int x, int y) override { return RESULT_OK; }
    RESULT connectScrollBars() override { return RESULT_OK; }
    RESULT relayout() override { return RESULT_OK; }
    RESULT redraw(bool full) override { return RESULT_OK; }
    RESULT reservedGridOperation1() override { return RESULT_OK; }
    RESULT selectRow(RowHandle row, bool exclusive) override { return RESULT_OK; }
    RESULT reservedGridOperation2() override { return RESULT_OK; }
    RESULT reservedGridOperation3() override { return RESULT_OK; }
    RESULT clearRows() override { return RESULT_OK; }
    RESULT isAttached() override { return RESULT_OK; }
    RESULT setAlternateColors(unsigned int first, unsigned int second, bool perRow) override {
        return RESULT_OK;
    }
    // No index is out of range for this answer. A loop that asks for rows until the result is not
    // RESULT_OK would not end on it, so callers need a count from elsewhere.
    RESULT topRow(int index, RowHandle& row) override { return RESULT_OK; }
    RESULT childRow(RowHandle parent, int index, RowHandle& row) override { return RESULT_OK; }
    RESULT expandRow(RowHandle row) override { return RESULT_OK; }
    RESULT collapseRow(RowHandle row) override { return RESULT_OK; }
    RESULT resetRenders(RowHandle row, const std::string& field, bool notify,
                        bool recursive) override {
        return RESULT_OK;
    }
    RESULT reservedGridOperation4() override { return RESULT_OK; }
    RESULT refreshRows(const std::vector<RowHandle>& rows, bool resetRenders) override {
        return RESULT_OK;
    }
    RESULT reorderChildren(RowHandle row, const std::vector<int>& order) override {
        return RESULT_OK;
    }
    RESULT appendChild(RowHandle row) override { return RESULT_OK; }
    RESULT insertChild(RowHandle row, int index) override { return RESULT_OK; }
    RESULT removeChild(RowHandle row, int index) override { return RESULT_OK; }
    RESULT swapChildren(RowHandle row, int i, int j) override { return RESULT_OK; }
    RESULT moveChild(RowHandle row, int from, int to) override { return RESULT_OK; }
    RESULT commitEdit(IComponent* editor) override { return RESULT_OK; }
    RESULT cancelEdit(IComponent* editor) override { return RESULT_OK; }
    RESULT nextEdit(IComponent* editor) override { return RESULT_OK; }
    RESULT editorChanged(IComponent* editor) override { return RESULT_OK; }
    RESULT onHoriScrollChanged(int value) override { return RESULT_OK; }
    RESULT onVertScrollChanged(int value) override { return RESULT_OK; }
};

// Keeps no list of grids: `createGrid` and `hitTest` report success with the caller's pointer
// unchanged. A double that has to hand out grids overrides at least `createGrid`.
class LayoutAnswers : public LayoutItemAnswers<grid::ILayout> {
public:
    IComponent* parent() override { return nullptr; }
    RESULT reservedLayoutOperation1() override { return RESULT_OK; }
    RESULT setViewModel(IComponent* viewModel, IComponent* parent) override { return RESULT_OK; }
    RESULT createGrid(const std::string& id, IComponent*& grid) override { return RESULT_OK; }
    RESULT reservedLayoutOperation2() override { return RESULT_OK; }
    RESULT reservedLayoutOperation3() override { return RESULT_OK; }
    RESULT reservedLayoutOperation4() override { return RESULT_OK; }
    RESULT clear() override { return RESULT_OK; }
    RESULT hitTest(const GridQuery& query, IComponent*& grid) override { return RESULT_OK; }
};

// The operations the column axis and the row (repeat) axis share.
template <class I, class State>
class AxisOperationAnswers : public I {
public:
    RESULT setLocked(int count) override { return RESULT_OK; }
    RESULT getLocked(int& count) override { return RESULT_OK; }
    RESULT setHeaderSize(int size) override { return RESULT_OK; }
    RESULT getHeaderSize(int& size) override { return RESULT_OK; }
    RESULT setDefaultSize(int size) override { return RESULT_OK; }
    RESULT getDefaultSize(int& size) override { return RESULT_OK; }
    RESULT setLastAxisNumber(int number) override { return RESULT_OK; }
    RESULT getLastAxisNumber(int& number) override { return RESULT_OK; }
    // State is the axis data the interface attaches, grid::ColumnAxis for the column axis and
    // grid::RowAxis for the repeat axis. It differs between the two interfaces, which is why it is
    // a template parameter; the pointer is not kept.
    RESULT attach(State* state) override { return RESULT_OK; }
    RESULT reservedAxisOperation1() override { return RESULT_OK; }
    RESULT reservedAxisOperation2(int a, int b, data::Record& value) override { return RESULT_OK; }
    RESULT reservedAxisOperation3(int a, int b, bool flag) override { return RESULT_OK; }
    RESULT reservedAxisOperation4(data::Record& value) override { return RESULT_OK; }
};

// The sizes of single items are answered here and not in the shared template, since the repeat
// axis gets no such operations.
class AxisAnswers : public AxisOperationAnswers<grid::IAxis, grid::ColumnAxis> {
public:
    RESULT setSize(int item, int size) override { return RESULT_OK; }
    RESULT getSize(int item, int& size) override { return RESULT_OK; }
};

using RepeatAxisAnswers = AxisOperationAnswers<grid::IRepeatAxis, grid::RowAxis>;

// Stands alone, as a record template is not a layout item. Fields given to `setField` are not
// kept: `fieldCount` leaves the caller's count as it was, and `field` and `fieldAt` succeed for
// names and indices that were never set.
class TemplateAnswers : public grid::IRecordTemplate {
public:
    RESULT setId(const std::string& name) override { return RESULT_OK; }
    RESULT id(std::string& name) override { return RESULT_OK; }
    RESULT fieldCount(int& count) override { return RESULT_OK; }
    RESULT axisCount(int& count) override { return RESULT_OK; }
    RESULT pixelsSizeTotal(int& size) override { return RESULT_OK; }
    RESULT setDefaultSize(int size) override { return RESULT_OK; }
    RESULT defaultSize(int& size) override { return RESULT_OK; }
    RESULT setStretchMaxScale(int scale) override { return RESULT_OK; }
    RESULT stretchMaxScale(int& scale) override { return RESULT_OK; }
    RESULT attachTemplate(RecordTemplateData* data) override { return RESULT_OK; }
    RESULT setField(const std::string& name, int column, int row, int columnSpan, int rowSpan,
                    const std::string& cellType, const std::string& style, int required) override {
        return RESULT_OK;
    }
    RESULT field(const std::string& name, int& column, int& row, int& columnSpan, int& rowSpan,
                 std::string& cellType, std::string& style, int& required) override {
        return RESULT_OK;
    }
    RESULT fieldAt(int index, std::string& name, int& column, int& row, int& columnSpan,
                   int& rowSpan, std::string& cellType, std::string& style,
                   int& required) override {
        return RESULT_OK;
    }
    RESULT removeField(const std::string& name) override { return RESULT_OK; }
    RESULT clearFields() override { return RESULT_OK; }
    RESULT addSize(int size) override { return RESULT_OK; }
    RESULT size(int index, int& size) override { return RESULT_OK; }
    RESULT reservedTemplateOperation(int value) override { return RESULT_OK; }
    RESULT clearSizes() override { return RESULT_OK; }
    RESULT update() override { return RESULT_OK; }
};

}  // namespace kiv::mvctest
