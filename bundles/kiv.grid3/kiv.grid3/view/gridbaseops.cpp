/*
 * Implements the settings and commands that the grid and the record view have in common. Calls
 * reach the live GGrid through grid(), which is null while there is no widget. Some settings are
 * kept in members and can be read without a widget; others live in the grid, and a call such as
 * clickEdit then answers RESULT_NONE. Changes show through update(), a direct relayout, or a
 * relayout code queued for later. Plugged components go through plugs_, whose data view slot binds
 * the grid to a DB view.
 */
#include "kiv.grid3/view/gridbaseops.h"

#include <algorithm>

#include "kiv.grid3/editor/ieditor.h"
#include "kiv.grid3/igrid.h"
#include "kiv.grid3/irecordview.h"
#include "kiv.gui/widget/conversions.h"
#include "kiv/base/textutils.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/data/variant.h"

namespace kiv::grid3 {

namespace {

// Lets a getter copy its value and answer in one expression. In a conditional on the grid, the
// out-value stays untouched when there is none.
template <class T>
RESULT readInto(T& out, const T& value) {
    out = value;
    return RESULT_OK;
}

// A colour text is three or four numbers 0-255 separated by commas.
bool parsesAsColour(const std::string& text) {
    std::vector<std::string> parts;
    splitString(text, ',', parts);
    if (parts.size() < 3 || parts.size() > 4) return false;
    for (const std::string& part : parts) {
        // The length and digit tests come first, so std::stoi sees one to three digits and cannot
        // throw. "256" fails by value, "1000" by length, and "-1" or " 5" by character.
        if (part.empty() || part.size() > 3 ||
            part.find_first_not_of("0123456789") != std::string::npos || std::stoi(part) > 255) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Null while the binder has no widget, so callers test the result before use. The cast lets this
// const method reach binder() and still hand out a grid that can be changed.
template <class I>
GGrid* GridBaseOps<I>::grid() const {
    G3::GridWidget* ui = const_cast<GridBaseOps*>(this)->binder().ui();
    return ui != nullptr ? &ui->grid() : nullptr;
}

// Hands the code to add_runlater instead of acting inside the call. The setters here use it to ask
// for a relayout.
template <class I>
void GridBaseOps<I>::queue(int code) {
    const data::Variant value(code);
    add_runlater(this, &value);
}

template <class I>
RESULT GridBaseOps<I>::setMouseFocus() {
    return this->withUi([](G3::GridWidget& ui) { ui.setFocus(Qt::MouseFocusReason); });
}
template <class I>
RESULT GridBaseOps<I>::endEdit() {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    // RESULT_OK says that there was a grid to ask, not how the commit went.
    g->onEditorCommit(false);
    return RESULT_OK;
}
template <class I>
RESULT GridBaseOps<I>::focusNotify() {
    GGrid* g = grid();
    // Here the answer does depend on the outcome: RESULT_OK needs both a grid and a successful
    // endEdit. focusNotifyAlt differs only in the flag it passes.
    return g != nullptr && g->cache()->endEdit(true) ? RESULT_OK : RESULT_NONE;
}
template <class I>
RESULT GridBaseOps<I>::focusNotifyAlt() {
    GGrid* g = grid();
    return g != nullptr && g->cache()->endEdit(false) ? RESULT_OK : RESULT_NONE;
}
template <class I>
RESULT GridBaseOps<I>::onPopupValueChanged() {
    GGrid* g = grid();
    // A missing grid and a missing editor both end up as a null editor. The notice is then dropped
    // and still answered with RESULT_OK, as in onPopupRequestClose.
    if (G3::IEditor* editor = g != nullptr ? g->cache()->currentEditor() : nullptr) {
        editor->popupValueChanged();
    }
    return RESULT_OK;
}
template <class I>
RESULT GridBaseOps<I>::onPopupRequestClose(bool accept) {
    GGrid* g = grid();
    if (G3::IEditor* editor = g != nullptr ? g->cache()->currentEditor() : nullptr) {
        editor->popupRequestClose(accept);
    }
    return RESULT_OK;
}
template <class I>
RESULT GridBaseOps<I>::cancelEdit() {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    g->onEditorCancel(false);
    return RESULT_OK;
}
template <class I>
RESULT GridBaseOps<I>::clickEdit(bool& out) {
    GGrid* g = grid();
    return g != nullptr ? readInto(out, g->clickEdit) : RESULT_NONE;
}
template <class I>
RESULT GridBaseOps<I>::setClickEdit(bool on) {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    g->clickEdit = on;
    return RESULT_OK;
}
// The header switches are the layout's (line numbers, column letters).
template <class I>
RESULT GridBaseOps<I>::head(bool& horizontal, bool& vertical) {
    // The layout's own switches win while there is a grid; the members answer only without one.
    if (GGrid* g = grid()) {
        g->layout.headers(horizontal, vertical);
        return RESULT_OK;
    }
    horizontal = headHorizontal_;
    vertical = headVertical_;
    return RESULT_OK;
}
template <class I>
RESULT GridBaseOps<I>::setHead(bool horizontal, bool vertical) {
    // Stored before the grid is looked up, so head() can give the values back even without a
    // widget.
    headHorizontal_ = horizontal;
    headVertical_ = vertical;
    GGrid* g = grid();
    // setHeaders reports whether anything changed, so setting the same switches again costs no
    // refresh.
    if (g != nullptr && g->layout.setHeaders(horizontal, vertical)) {
        g->refresh(0, true);
        repaint();
    }
    return RESULT_OK;
}
template <class I>
RESULT GridBaseOps<I>::horiRepeat(bool& out) {
    return readInto(out, horiRepeat_);
}
template <class I>
RESULT GridBaseOps<I>::setHoriRepeat(bool on) {
    // Compared before the store, which would otherwise hide the change. A repeated value queues no
    // relayout.
    if (on != horiRepeat_) queue(kRelayoutCode);
    horiRepeat_ = on;
    return RESULT_OK;
}
template <class I>
RESULT GridBaseOps<I>::repeatCellSize(double& out) {
    return readInto(out, repeatCellSize_);
}
template <class I>
RESULT GridBaseOps<I>::setRepeatCellSize(double size) {
    // Stored without a relayout or repaint of its own.
    repeatCellSize_ = size;
    return RESULT_OK;
}
template <class I>
RESULT GridBaseOps<I>::antialias(bool& out) {
    GGrid* g = grid();
    return g != nullptr ? readInto(out, g->view.antialias) : RESULT_NONE;
}
template <class I>
RESULT GridBaseOps<I>::setAntialias(bool on) {
    GGrid* g = grid();
    // No member holds this setting, so without a widget it is refused rather than remembered.
    if (g == nullptr) return RESULT_NONE;
    g->view.setAntialias(on);
    g->update();
    return RESULT_OK;
}
template <class I>
RESULT GridBaseOps<I>::dragAxisOnlyHeader(bool& out) {
    return readInto(out, dragAxisOnlyHeader_);
}
template <class I>
RESULT GridBaseOps<I>::setDragAxisOnlyHeader(bool on) {
    // The member serves the getter, the view gets its own copy, and both have to be set together
    // to stay in step.
    dragAxisOnlyHeader_ = on;
    if (GGrid* g = grid()) g->view.dragAxisOnlyHeader = on;
    return RESULT_OK;
}
// Both answer 3 without a widget too, the getter then leaving its out-value.
template <class I>
RESULT GridBaseOps<I>::stretchLastHoriCell(bool& out) {
    GGrid* g = grid();
    return g != nullptr ? readInto(out, g->layout.crossAxis.stretchLast) : RESULT_OK;
}
template <class I>
RESULT GridBaseOps<I>::setStretchLastHoriCell(bool on) {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_OK;
    // A reference, so the changes below reach the layout itself.
    GAxis& axis = g->layout.crossAxis;
    // An unchanged switch returns here and queues no relayout.
    if (axis.stretchLast == on) return RESULT_OK;
    axis.stretchLast = on;
    // Switched off, the last item has its own size again.
    if (!on) axis.unstretchLast();
    queue(kRelayoutCode);
    return RESULT_OK;
}
template <class I>
RESULT GridBaseOps<I>::formMode(bool& out) {
    GGrid* g = grid();
    return g != nullptr ? readInto(out, g->formMode) : RESULT_NONE;
}
template <class I>
RESULT GridBaseOps<I>::setFormMode(bool on) {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    // Entering form mode drops the current selection; leaving it does not bring the selection
    // back.
    if (on) g->view.selection.clearSelection();
    g->formMode = on;
    return RESULT_OK;
}
// The frozen counts are the layout's: the cross axis's or the line layout's by orientation.
template <class I>
RESULT GridBaseOps<I>::horiLock(int& count) {
    if (GGrid* g = grid()) {
        const GGridLayout& layout = g->layout;
        // With orientation 2 the horizontal count is the cross axis's and the vertical one the
        // line layout's; with any other orientation they change places. vertLock() has to stay the
        // mirror image of this choice.
        count = layout.orientation() == 2 ? layout.crossAxis.locked : layout.lines.lockedLines;
        return RESULT_OK;
    }
    return readInto(count, horiLock_);
}
template <class I>
RESULT GridBaseOps<I>::setHoriLock(int count) {
    horiLock_ = count;
    if (GGrid* g = grid()) {
        // The layout takes the new count first, since the relayout that follows works from it.
        g->layout.setHoriLock(count);
        g->relayout(false);
    }
    return RESULT_OK;
}
template <class I>
RESULT GridBaseOps<I>::vertLock(int& count) {
    if (GGrid* g = grid()) {
        const GGridLayout& layout = g->layout;
        count = layout.orientation() == 2 ? layout.lines.lockedLines : layout.crossAxis.locked;
        return RESULT_OK;
    }
    return readInto(count, vertLock_);
}
template <class I>
RESULT GridBaseOps<I>::setVertLock(int count) {
    vertLock_ = count;
    if (GGrid* g = grid()) {
        g->layout.setVertLock(count);
        g->relayout(false);
    }
    return RESULT_OK;
}
template <class I>
RESULT GridBaseOps<I>::gridLine(bool& horizontal, bool& vertical) {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    horizontal = g->horizontalGridLines;
    vertical = g->verticalGridLines;
    return RESULT_OK;
}
template <class I>
RESULT GridBaseOps<I>::setGridLine(bool horizontal, bool vertical) {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    g->setGridLine(horizontal, vertical);
    g->update();
    return RESULT_OK;
}
template <class I>
RESULT GridBaseOps<I>::selectMode(int& out) {
    return readInto(out, selectMode_);
}
template <class I>
RESULT GridBaseOps<I>::setSelectMode(int mode) {
    // Kept as given, without a range check or a repaint.
    selectMode_ = mode;
    return RESULT_OK;
}
template <class I>
RESULT GridBaseOps<I>::supportHighlight(bool& out) {
    return readInto(out, supportHighlight_);
}
template <class I>
RESULT GridBaseOps<I>::setSupportHighlight(bool on) {
    supportHighlight_ = on;
    // Switching off clears the present hover at once, so no highlight is left behind. Switching on
    // has nothing to clear.
    if (GGrid* g = grid(); g != nullptr && !on) g->view.selection.clearHover();
    return RESULT_OK;
}
template <class I>
RESULT GridBaseOps<I>::gridColor(std::string& color, int& style) {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    // The colour comes back as the text that was set, while the line style is read from the grid.
    color = gridColor_;
    style = g->gridLineStyle;
    return RESULT_OK;
}
template <class I>
RESULT GridBaseOps<I>::setGridColor(const std::string& color, int style) {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    gridColor_ = color;
    // A text that is no colour, such as "255,0", makes the grid lines fully transparent, yet
    // gridColor() still gives that text back.
    g->view.gridColour = parsesAsColour(color) ? gui::stringToColor(color) : QColor(0, 0, 0, 0);
    g->gridLineStyle = style;
    g->update();
    return RESULT_OK;
}
template <class I>
RESULT GridBaseOps<I>::allowDragRepeatAxis(bool& out) {
    return readInto(out, allowDragRepeatAxis_);
}
template <class I>
RESULT GridBaseOps<I>::setAllowDragRepeatAxis(bool on) {
    allowDragRepeatAxis_ = on;
    if (GGrid* g = grid()) g->view.allowDragRepeatAxis = on;
    return RESULT_OK;
}
template <class I>
RESULT GridBaseOps<I>::backgroundColor(std::string& color) {
    return readInto(color, background_);
}
template <class I>
RESULT GridBaseOps<I>::setBackgroundColor(const std::string& color) {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    const QColor colour = parsesAsColour(color) ? gui::stringToColor(color) : QColor(Qt::white);
    // White is the default and is kept as an empty text. A text that is no colour falls back to
    // white and so reads back empty too.
    background_ = colour == QColor(Qt::white) ? std::string() : color;
    g->view.setBackground(colour);
    g->update();
    return RESULT_OK;
}
template <class I>
RESULT GridBaseOps<I>::dpi(int& out) {
    if (GGrid* g = grid()) {
        // The layout's value wins while there is a grid, as with the frozen counts.
        out = g->layout.dpi;
        return RESULT_OK;
    }
    return readInto(out, dpi_);
}
template <class I>
RESULT GridBaseOps<I>::setDPI(int value) {
    dpi_ = value;
    if (GGrid* g = grid()) {
        // Set before the relayout, so that the new positions are worked out with the new value.
        g->layout.setDpi(value);
        g->relayout(false);
    }
    return RESULT_OK;
}
template <class I>
RESULT GridBaseOps<I>::bindDefine(data::Record& out) {
    // The caller gets a copy, so changing it leaves the stored definition alone.
    out.copyFrom(bindDefine_);
    return RESULT_OK;
}
template <class I>
RESULT GridBaseOps<I>::autoResize(bool& out) {
    return readInto(out, autoResize_);
}
template <class I>
RESULT GridBaseOps<I>::setAutoResize(bool on) {
    autoResize_ = on;
    return RESULT_OK;
}
template <class I>
RESULT GridBaseOps<I>::borderColor(std::string& color) {
    return readInto(color, borderColor_);
}
template <class I>
RESULT GridBaseOps<I>::setBorderColor(const std::string& color) {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    borderColor_ = color;
    // As with the grid colour, a text that is no colour is kept but drawn as transparent.
    g->view.borderColour = parsesAsColour(color) ? gui::stringToColor(color) : QColor(0, 0, 0, 0);
    return RESULT_OK;
}
template <class I>
RESULT GridBaseOps<I>::alternateColor(std::string& first, std::string& second) {
    first = alternate1_;
    second = alternate2_;
    return RESULT_OK;
}
template <class I>
RESULT GridBaseOps<I>::setAlternateColor(const std::string& first, const std::string& second) {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    const QColor one = parsesAsColour(first) ? gui::stringToColor(first) : QColor(0, 0, 0, 0);
    const QColor two = parsesAsColour(second) ? gui::stringToColor(second) : QColor(0, 0, 0, 0);
    // Fully transparent colours are kept as empty texts: "10,20,30,0" and a text that is no colour
    // both read back as "". Each of the two colours is judged by itself.
    alternate1_ = one.alpha() == 0 ? std::string() : first;
    alternate2_ = two.alpha() == 0 ? std::string() : second;
    g->view.setAlternateColor1(one);
    g->view.setAlternateColor2(two);
    g->update();
    return RESULT_OK;
}
template <class I>
RESULT GridBaseOps<I>::folderStyle(int& style, std::string& color) {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    g->folderStyle(style, color);
    return RESULT_OK;
}
template <class I>
RESULT GridBaseOps<I>::setFolderStyle(int style, const std::string& color) {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    // Repaints only when the grid reports that the style or colour was taken up.
    if (g->setFolderStyle(style, color)) g->update();
    return RESULT_OK;
}
template <class I>
RESULT GridBaseOps<I>::fieldCheckable(bool& out) {
    GGrid* g = grid();
    return g != nullptr ? readInto(out, g->fieldCheckable) : RESULT_NONE;
}
template <class I>
RESULT GridBaseOps<I>::setFieldCheckable(bool on) {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    // Has to stand before the store, as it compares with the old value.
    if (g->fieldCheckable != on) g->update();
    g->fieldCheckable = on;
    return RESULT_OK;
}
template <class I>
RESULT GridBaseOps<I>::autoHighLightSize(bool& out) {
    return readInto(out, autoHighLightSize_);
}
template <class I>
RESULT GridBaseOps<I>::setAutoHighLightSize(bool on) {
    autoHighLightSize_ = on;
    return RESULT_OK;
}
template <class I>
RESULT GridBaseOps<I>::formatDefine(std::wstring& url) {
    return readInto(url, formatDefine_);
}
template <class I>
RESULT GridBaseOps<I>::setFormatDefine(const std::wstring& url) {
    // Only the address is stored; nothing is loaded from it here.
    formatDefine_ = url;
    return RESULT_OK;
}
template <class I>
RESULT GridBaseOps<I>::supportClearField(bool& out) {
    GGrid* g = grid();
    return g != nullptr ? readInto(out, g->supportClearField) : RESULT_NONE;
}
template <class I>
RESULT GridBaseOps<I>::setSupportClearField(bool on) {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    g->supportClearField = on;
    return RESULT_OK;
}
template <class I>
RESULT GridBaseOps<I>::headCellCount(int& out) {
    GGrid* g = grid();
    return g != nullptr ? readInto(out, g->headCellCount) : RESULT_NONE;
}
template <class I>
RESULT GridBaseOps<I>::setHeadCellCount(int count) {
    GGrid* g = grid();
    // Counts from 0 to 9 are accepted. Anything else is refused and the old count stays, unlike
    // setScrollSpace, which moves a value into its range.
    if (g == nullptr || count < 0 || count > 9) return RESULT_NONE;
    if (g->headCellCount != count) {
        g->headCellCount = count;
        // A new count resets the grid rather than just repainting it, so an equal count is
        // filtered out first.
        g->resetAndRefresh();
    }
    return RESULT_OK;
}
template <class I>
RESULT GridBaseOps<I>::scrollSpace(int& out) {
    return readInto(out, scrollSpace_);
}
template <class I>
RESULT GridBaseOps<I>::setScrollSpace(int space) {
    // 15 is stored as 10 and -3 as 0, and the call still succeeds. A caller that needs the value
    // in force has to read it back.
    scrollSpace_ = std::clamp(space, 0, 10);
    return RESULT_OK;
}
template <class I>
RESULT GridBaseOps<I>::supportKeyboard(bool& out) {
    GGrid* g = grid();
    return g != nullptr ? readInto(out, g->supportKeyboard()) : RESULT_NONE;
}
template <class I>
RESULT GridBaseOps<I>::setSupportKeyboard(bool on) {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    g->setSupportKeyboard(on);
    return RESULT_OK;
}
template <class I>
RESULT GridBaseOps<I>::languageContextName(std::string& out) {
    GGrid* g = grid();
    return g != nullptr ? readInto(out, g->languageContext) : RESULT_NONE;
}
template <class I>
RESULT GridBaseOps<I>::setLanguageContextName(const std::string& name) {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    g->languageContext = name;
    return RESULT_OK;
}
template <class I>
RESULT GridBaseOps<I>::autoEnterNextEditor(bool& out) {
    GGrid* g = grid();
    return g != nullptr ? readInto(out, g->autoEnterNextEditor) : RESULT_NONE;
}
template <class I>
RESULT GridBaseOps<I>::setAutoEnterNextEditor(bool on) {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    g->autoEnterNextEditor = on;
    return RESULT_OK;
}
template <class I>
RESULT GridBaseOps<I>::supportSaveStatus(bool& out) {
    return readInto(out, supportSaveStatus_);
}
template <class I>
RESULT GridBaseOps<I>::setSupportSaveStatus(bool on) {
    supportSaveStatus_ = on;
    return RESULT_OK;
}
// Registers the three slots with plugs_, which then routes plugs to them by name. The callbacks
// hold this object, so the slots must not outlive it. Only the data view slot needs callbacks of
// its own.
template <class I>
GridBaseOps<I>::GridBaseOps() : popupMenu_(this), dataView_(this) {
    // A plugged data view binds the grid to its DB view; its removal unbinds.
    plugs_.slot(this->focusGroup(), gui::IFocusGroup::kInterfaceId)
        .slot(popupMenu_, gui::IPopupMenuBlock::kInterfaceId)
        .slot(
            dataView_, mvc3::IDataView::kInterfaceId,
            [this](IComponent* view) { bindDBView(dbViewOf(view)); },
            [this](IComponent*) { bindDBView(nullptr); });
}
// Both slots are emptied in the body, while the members that their callbacks use still exist.
// Members are destroyed after the body ends.
template <class I>
GridBaseOps<I>::~GridBaseOps() {
    dataView_.unplug();
    popupMenu_.unplug();
}
// A null view unbinds. Without a widget the call does nothing, and the view is not remembered
// here.
template <class I>
void GridBaseOps<I>::bindDBView(IComponent* dbView) {
    if (GGrid* g = grid()) g->setDBView(dbView);
}
template <class I>
bool GridBaseOps<I>::installPopupMenuBlock(IComponent* block) {
    return popupMenu_.plug(block);
}
template <class I>
bool GridBaseOps<I>::uninstallPopupMenuBlock() {
    return popupMenu_.unplug();
}

template <class I>
IComponent* GridBaseOps<I>::getPlug(const std::string& name) {
    // Only the slots added by this class are looked up in plugs_; any other name, the focus
    // group's included, goes to the base class.
    if (name == DataViewSlot::kName || name == PopupMenuSlot::kName) return plugs_.getPlug(name);
    return Widget::getPlug(name);
}
template <class I>
bool GridBaseOps<I>::getPlugs(const std::string& name, std::vector<IComponent*>& out) {
    return plugs_.getPlugs(name, out);
}
template <class I>
bool GridBaseOps<I>::installPlugToSlot(const std::string& name, IComponent* plug) {
    return plugs_.install(name, plug);
}
template <class I>
void GridBaseOps<I>::uninstallPlugFromSlot(const std::string& name, IComponent* plug) {
    plugs_.uninstall(name, plug);
}
template <class I>
void GridBaseOps<I>::onInstallPlug(const std::string& name, IComponent* plug) {
    // A name that plugs_ does not route is passed on, so the slots of the base class keep working.
    // onUninstallPlug has to follow the same rule.
    if (!plugs_.routeInstall(name, plug)) Widget::onInstallPlug(name, plug);
}
template <class I>
void GridBaseOps<I>::onUninstallPlug(const std::string& name, IComponent* plug) {
    if (!plugs_.routeUninstall(name, plug)) Widget::onUninstallPlug(name, plug);
}
template <class I>
bool GridBaseOps<I>::popupMenu(int x, int y) {
    gui::IPopupMenuBlock* block = popupMenu_.block();
    // False tells the caller that no menu block is plugged and nothing was shown.
    if (block == nullptr) return false;
    block->popup(nullptr, x, y);
    return true;
}
template <class I>
RESULT GridBaseOps<I>::checkedFields(data::Record&) {
    return grid() ? RESULT_OK : RESULT_NONE;
}
template <class I>
RESULT GridBaseOps<I>::selectedKeys(std::vector<std::string>& out) {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    g->view.selection.selectedIds(out);
    // Makes the order independent of how the selection holds its ids. It is text order, so "10"
    // comes before "9".
    std::sort(out.begin(), out.end());
    return RESULT_OK;
}
template <class I>
RESULT GridBaseOps<I>::selectionRecord(data::Record& out) {
    std::vector<std::string> keys;
    // Checked before the record is cleared, so without a grid the caller's record keeps its
    // contents.
    if (selectedKeys(keys) != RESULT_OK) return RESULT_NONE;
    out.clear();
    for (const std::string& key : keys) out.push(key);
    return RESULT_OK;
}
template <class I>
RESULT GridBaseOps<I>::setFieldCheckStates(const data::Record& states) {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    // The states go in before the repaint that shows them.
    g->setFieldCheckStates(states);
    g->update();
    return RESULT_OK;
}
template <class I>
RESULT GridBaseOps<I>::fieldCheckStates(data::Record& out) {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    out.copyFrom(g->checkStates);
    return RESULT_OK;
}
template <class I>
RESULT GridBaseOps<I>::setCellStyle(int number, const data::Record& style) {
    GGrid* g = grid();
    // The grid is asked only if it exists, and a style it refuses causes no repaint.
    if (g == nullptr || !g->setCellStyle(number, style)) return RESULT_NONE;
    g->update();
    return RESULT_OK;
}
template <class I>
RESULT GridBaseOps<I>::clearValueStyles() {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    g->clearFieldStyles();
    g->update();
    return RESULT_OK;
}
template <class I>
RESULT GridBaseOps<I>::setValueStyle(const std::string& key, const std::wstring& field,
                                     int number) {
    GGrid* g = grid();
    // An empty key is refused before the grid is asked, so a style cannot be set for a record
    // without a key.
    if (g == nullptr || key.empty() || !g->setFieldStyle(key, field, number)) return RESULT_NONE;
    g->update();
    return RESULT_OK;
}
template <class I>
RESULT GridBaseOps<I>::showWaitText(const std::wstring& text) {
    // The three waiting calls succeed without a widget too, having nothing to do then.
    if (G3::GridWidget* ui = this->binder().ui()) ui->showMessage(text);
    return RESULT_OK;
}
template <class I>
RESULT GridBaseOps<I>::isWaiting(bool& out) {
    // Without a widget the out-value is left alone, so a caller should set it beforehand.
    if (G3::GridWidget* ui = this->binder().ui()) out = ui->messageShown();
    return RESULT_OK;
}
template <class I>
RESULT GridBaseOps<I>::endWait() {
    if (G3::GridWidget* ui = this->binder().ui()) ui->hideMessage();
    return RESULT_OK;
}
template <class I>
RESULT GridBaseOps<I>::viewSize(float& width, float& height) {
    G3::GridWidget* ui = this->binder().ui();
    if (ui == nullptr) return RESULT_NONE;
    const float scale = ui->grid().unitScale();
    // Turns pixels into the grid's units: 800 pixels at a scale of 2 give a width of 400.
    width = ui->width() / scale;
    height = ui->height() / scale;
    return RESULT_OK;
}
template <class I>
RESULT GridBaseOps<I>::repaint() {
    if (GGrid* g = grid()) g->update();
    return RESULT_OK;
}

template <class I>
RESULT GridBaseOps<I>::setSizes(const data::Record& record) {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_OK;
    // The relayout is queued only when readSizes reports a change. Unlike loadSizes, this call
    // passes true to readSizes and answers RESULT_OK even when nothing was applied.
    if (g->layout.lines.readSizes(record, true, g->layout.crossAxis)) queue(kRelayoutCode);
    return RESULT_OK;
}

template <class I>
RESULT GridBaseOps<I>::sizes(data::Record& out) {
    // Without a grid the record is left as it came and the call still succeeds.
    if (GGrid* g = grid()) g->layout.lines.writeSizes(out, g->layout.crossAxis);
    return RESULT_OK;
}

template <class I>
// 3 when sizes were applied, 0 when the record holds none or nothing changed.
RESULT GridBaseOps<I>::loadSizes(const data::Record& from) {
    GGrid* g = grid();
    data::Record stored;
    // The grid is tested first, so the record is not searched when there is nothing to apply the
    // sizes to.
    if (g == nullptr || !from.getValueByName("sizes", stored)) return RESULT_NONE;
    if (!g->layout.lines.readSizes(stored, false, g->layout.crossAxis)) return RESULT_NONE;
    queue(kRelayoutCode);
    return RESULT_OK;
}

template <class I>
RESULT GridBaseOps<I>::saveSizes(data::Record& into) {
    data::Record written;
    if (sizes(written) != RESULT_OK) return RESULT_NONE;
    // Stored under the name that loadSizes looks up; the two have to agree for sizes to survive a
    // save and a load.
    into.setValueByName("sizes", written);
    return RESULT_OK;
}

// The member definitions stand in this source file, so each interface that uses the template needs
// its instantiation here. Without it, the other sources would fail to link.
template class GridBaseOps<IGrid>;
template class GridBaseOps<IRecordView>;

}  // namespace kiv::grid3
