/*
 * Carries calls on the sheet component to the model inside its widget and brings the view up to
 * date afterwards. Most methods hand a lambda to onSheet, whose true or false decides the answer.
 * A change of looks calls repaint(), while a change of extent or sizes goes through
 * queueRefresh(), whose codes come back in onRunLater for one recalculation and one repaint.
 * Before the widget exists there is no model, so sheet settings made earlier are not kept. Plugs
 * arrive by slot name through the plug table or by direct calls such as installSheetContext, and
 * both ways end in the same slot objects.
 */
#include "kiv.grid3/view/sheetimpl.h"

#include <algorithm>
#include <set>

#include "kiv.grid3/sheet/printloop.h"
#include "kiv.grid3/value/colortext.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/data/variant.h"

namespace kiv::grid3 {

// The plug table is filled before the two create calls, so the slots can be found by name from
// then on. A slot left out here could not be reached through installPlugToSlot or getPlugs.
SheetImpl::SheetImpl(MetaObject* meta, IComponent* parent) {
    plugs_.slot(focusGroup_, gui::IFocusGroup::kInterfaceId)
        .slot(this->dataViewSlot(), mvc3::IDataView::kInterfaceId)
        .featureSlot(sheetContext_);
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
}

// Lets go of the plugs while the slots and the component are still whole. The data view is not
// released here because its slot is the base's.
SheetImpl::~SheetImpl() {
    focusGroup_.unplug();
    sheetContext_.unplug();
}

// Null until the widget is there. The model is reached through the widget, so fetch it again for
// each call and do not store the pointer.
GSheet* SheetImpl::sheet() {
    SheetWidget* ui = binder().ui();
    return ui != nullptr ? &ui->sheet() : nullptr;
}

// Does no work itself: the code travels as a Variant and comes back in onRunLater. Without a model
// the request is dropped, since there is no layout to bring up to date.
void SheetImpl::queueRefresh(int code) {
    if (sheet() == nullptr) return;
    const data::Variant value(code);
    add_runlater(this, &value);
}

void SheetImpl::repaint() {
    if (SheetWidget* ui = binder().ui()) ui->update();
}

bool SheetImpl::getPlugs(const std::string& name, std::vector<IComponent*>& out) {
    return plugs_.getPlugs(name, out);
}

bool SheetImpl::installPlugToSlot(const std::string& name, IComponent* plug) {
    return plugs_.install(name, plug);
}

void SheetImpl::uninstallPlugFromSlot(const std::string& name, IComponent* plug) {
    plugs_.uninstall(name, plug);
}

// Handles the codes queued since the last run. Ten column widths set in a row queue UsedSize ten
// times, the set keeps one, and updateUsedSize runs once.
RESULT SheetImpl::onRunLater(const std::list<data::Variant>& items) {
    GSheet* model = sheet();
    // Checked again although queueRefresh did so, because the widget may have gone between queuing
    // and running.
    if (model == nullptr) return RESULT_OK;
    std::set<int> codes;
    for (const data::Variant& item : items) codes.insert(item.toInt32());
    // Only the first match runs, from the widest code to the narrowest: a batch with ScrollBars
    // and UsedExtent calls updateUsedExtent alone. Whoever adds a code must place it so that the
    // branch taken also covers those below it.
    if (codes.count(UsedExtent) > 0) {
        model->updateUsedExtent();
    } else if (codes.count(UsedSize) > 0) {
        model->updateUsedSize();
    } else if (codes.count(ScrollBars) > 0) {
        model->updateScrollBars();
    }
    // Runs for every batch, which is why methods that only queue a code need no repaint() of their
    // own.
    repaint();
    return RESULT_OK;
}

RESULT SheetImpl::write(data::Record& out) {
    return onSheet([&](GSheet& s) {
        s.write(out);
        return true;
    });
}

// Repaints and queues the refresh even when the model does not take the record; only the answer
// tells the two cases apart.
RESULT SheetImpl::read(const data::Record& from) {
    GSheet* model = sheet();
    if (model == nullptr) return RESULT_NONE;
    const bool taken = model->read(from);
    repaint();
    queueRefresh(UsedExtent);
    return taken ? RESULT_OK : RESULT_NONE;
}

// The base has to run first, because the model can be reached only once the widget is made. The
// first layout follows at once instead of being queued, and the base's answer is passed on
// unchanged.
RESULT SheetImpl::createWidget(IComponent* parent) {
    const RESULT made = Base::createWidget(parent);
    if (GSheet* model = sheet()) model->relayout();
    return made;
}

// Answers 3 even without a widget, and then leaves out as the caller set it.
RESULT SheetImpl::dragAxisOnlyHeader(bool& out) {
    if (GSheet* model = sheet()) out = model->dragAxisOnlyHeader;
    return RESULT_OK;
}

RESULT SheetImpl::setDragAxisOnlyHeader(bool on) {
    if (GSheet* model = sheet()) model->dragAxisOnlyHeader = on;
    return RESULT_OK;
}

RESULT SheetImpl::antialias(bool& out) {
    // The comma expression assigns first and then yields true, so a getter on an existing model
    // answers 3 whatever the value is. The other one-line getters work the same way.
    return onSheet([&](GSheet& s) { return out = s.antialias, true; });
}

RESULT SheetImpl::setAntialias(bool on) {
    return onSheet([&](GSheet& s) {
        // Setting the same value again still succeeds but saves the repaint.
        if (s.antialias != on) {
            s.antialias = on;
            repaint();
        }
        return true;
    });
}

RESULT SheetImpl::horiLock(int& count) {
    return onSheet([&](GSheet& s) { return count = s.horiAxis.locked, true; });
}

// Locking changes no cell, so the UsedSize code is enough; a count the model refuses queues
// nothing.
RESULT SheetImpl::setHoriLock(int count) {
    return onSheet([&](GSheet& s) {
        if (!s.setLockCount(s.horiAxis, count)) return false;
        queueRefresh(UsedSize);
        return true;
    });
}

RESULT SheetImpl::vertLock(int& count) {
    return onSheet([&](GSheet& s) { return count = s.vertAxis.locked, true; });
}

RESULT SheetImpl::setVertLock(int count) {
    return onSheet([&](GSheet& s) {
        if (!s.setLockCount(s.vertAxis, count)) return false;
        queueRefresh(UsedSize);
        return true;
    });
}

RESULT SheetImpl::gridColor(std::string& color) {
    return onSheet([&](GSheet& s) { return color = s.gridColorText(), true; });
}

RESULT SheetImpl::setGridColor(const std::string& color) {
    return onSheet([&](GSheet& s) {
        s.setGridColorText(color);
        repaint();
        return true;
    });
}

RESULT SheetImpl::backgroundColor(std::string& color) {
    return onSheet([&](GSheet& s) { return color = s.backgroundColorText(), true; });
}

RESULT SheetImpl::setBackgroundColor(const std::string& color) {
    return onSheet([&](GSheet& s) {
        s.setBackgroundColorText(color);
        repaint();
        return true;
    });
}

// The frame colour is kept by the widget and not by the model, hence the direct use of the binder
// here and in the setter.
RESULT SheetImpl::borderColor(std::string& color) {
    SheetWidget* ui = binder().ui();
    if (ui == nullptr) return RESULT_NONE;
    color = G3::formatColorText(ui->frameColor);
    return RESULT_OK;
}

RESULT SheetImpl::setBorderColor(const std::string& color) {
    SheetWidget* ui = binder().ui();
    if (ui == nullptr) return RESULT_NONE;
    // Text that is no colour clears the frame.
    if (!G3::parseColorText(color, ui->frameColor)) ui->frameColor = QColor(0, 0, 0, 0);
    return RESULT_OK;
}

RESULT SheetImpl::alternateColor(std::string&, std::string&) {
    return RESULT_OK;
}

RESULT SheetImpl::setAlternateColor(const std::string&, const std::string&) {
    return RESULT_OK;
}

RESULT SheetImpl::editMode(int& out) {
    return onSheet([&](GSheet& s) { return out = s.editMode, true; });
}

// Repaints even when the mode stays the same, unlike setAntialias.
RESULT SheetImpl::setEditMode(int mode) {
    return onSheet([&](GSheet& s) {
        s.editMode = mode;
        repaint();
        return true;
    });
}

RESULT SheetImpl::showBlocks(bool& out) {
    return onSheet([&](GSheet& s) { return out = s.blocks().show, true; });
}

RESULT SheetImpl::setShowBlocks(bool on) {
    return onSheet([&](GSheet& s) {
        if (s.blocks().show != on) {
            s.blocks().show = on;
            repaint();
        }
        return true;
    });
}

RESULT SheetImpl::mouseWheelZoom(bool& out) {
    return onSheet([&](GSheet& s) { return out = s.mouseWheelZoom, true; });
}

RESULT SheetImpl::setMouseWheelZoom(bool on) {
    return onSheet([&](GSheet& s) { return s.mouseWheelZoom = on, true; });
}

// The model is not asked for the address; onSheet only makes the getter depend on the widget as
// the setter does.
RESULT SheetImpl::formatDefine(std::wstring& url) {
    return onSheet([&](GSheet&) { return url = formatUrl_, true; });
}

// The address is stored before loading and whatever load() makes of it, so formatDefine returns
// the text last given here.
RESULT SheetImpl::setFormatDefine(const std::wstring& url) {
    return onSheet([&](GSheet& s) {
        formatUrl_ = url;
        s.fieldFormats.load(url);
        return true;
    });
}

RESULT SheetImpl::scrollBar(bool& horizontal, bool& vertical) {
    SheetWidget* ui = binder().ui();
    if (ui == nullptr) return RESULT_NONE;
    horizontal = ui->scrollBarSwitch(true);
    vertical = ui->scrollBarSwitch(false);
    return RESULT_OK;
}

// The switches must be set before updateScrollBars() so that it works with the new values. This
// runs at once, not through the run-later queue.
RESULT SheetImpl::setScrollBar(bool horizontal, bool vertical) {
    SheetWidget* ui = binder().ui();
    if (ui == nullptr) return RESULT_NONE;
    ui->setScrollBarSwitches(horizontal, vertical);
    ui->sheet().updateScrollBars();
    return RESULT_OK;
}

RESULT SheetImpl::supportKeyboard(bool& out) {
    return onSheet([&](GSheet& s) { return out = s.supportKeyboard(), true; });
}

RESULT SheetImpl::setSupportKeyboard(bool on) {
    return onSheet([&](GSheet& s) { return s.setSupportKeyboard(on), true; });
}

RESULT SheetImpl::scrollSpace(int& out) {
    return onSheet([&](GSheet& s) { return out = s.scrollSpace, true; });
}

// Out-of-range values are pulled to the nearest end and not refused: 25 is stored as 10 and -4 as
// 0, both with answer 3.
RESULT SheetImpl::setScrollSpace(int space) {
    return onSheet([&](GSheet& s) {
        s.scrollSpace = std::clamp(space, 0, 10);
        s.updateScrollBars();
        return true;
    });
}

bool SheetImpl::installSheetContext(IComponent* context) {
    return sheetContext_.plug(context);
}

// The argument is ignored: whichever context the slot holds is released.
bool SheetImpl::uninstallSheetContext(IComponent*) {
    return sheetContext_.unplug();
}

RESULT SheetImpl::setPartSizePolicy(PartHandle part, int sizePolicy) {
    return onPart(part, [&](GSheetBind::Part& found) { found.sizePolicy = sizePolicy; });
}

// An empty editor name turns editing off for the part. An invalid define leaves the options as
// they were, so the editor can be changed without giving them again.
RESULT SheetImpl::setPartEditor(PartHandle part, const std::wstring& editor,
                                const data::Record& define) {
    return onSheet([&](GSheet& s) {
        GSheetBind::Part* found = s.part(part);
        if (found == nullptr) return false;
        found->editor = editor;
        found->editable = !editor.empty();
        if (define.isValid()) found->options.copyFrom(define);
        return true;
    });
}

// The last two values are 0 whenever there is a selection; without one they are not written and
// the answer is 0.
RESULT SheetImpl::selection(int& x, int& y, int& width, int& height, int& further1, int& further2) {
    return onSheet([&](GSheet& s) {
        if (!s.selectionRect(x, y, width, height)) return false;
        further1 = 0;
        further2 = 0;
        return true;
    });
}

// Adds to the caller's list without emptying it first. The local list is needed because uint64_t
// and unsigned long long may be different types of the same size, and vectors of the two do not
// convert.
RESULT SheetImpl::cellsInRange(int x, int y, int width, int height,
                               std::vector<unsigned long long>& cells) {
    return onSheet([&](GSheet& s) {
        std::vector<std::uint64_t> met;
        const bool found = s.cellsIn(x, y, width, height, met);
        cells.insert(cells.end(), met.begin(), met.end());
        return found;
    });
}

RESULT SheetImpl::setSelection(int x, int y, int width, int height) {
    return onSheet([&](GSheet& s) {
        if (!s.setSelection(x, y, width, height)) return false;
        repaint();
        return true;
    });
}

RESULT SheetImpl::hoverPosition(int& x, int& y) {
    return onSheet([&](GSheet& s) {
        x = s.hoverColumn();
        y = s.hoverRow();
        return true;
    });
}

RESULT SheetImpl::reservedOperation8() {
    return RESULT_OK;
}

RESULT SheetImpl::reservedOperation9(data::Record&, data::Record&, int) {
    return RESULT_OK;
}

RESULT SheetImpl::columnSizes(std::vector<int>& indices, std::vector<float>& sizes) {
    return onSheet([&](GSheet& s) { return s.horiAxis.sizeLists(indices, sizes), true; });
}

// The model lays out again at once, while the used size follows in the queued run. If the axis
// refuses the lists, neither happens.
RESULT SheetImpl::setColumnSizes(const std::vector<int>& indices, const std::vector<float>& sizes) {
    return onSheet([&](GSheet& s) {
        if (!s.horiAxis.setSizeLists(indices, sizes)) return false;
        s.relayout();
        queueRefresh(UsedSize);
        return true;
    });
}

RESULT SheetImpl::rowSizes(std::vector<int>& indices, std::vector<float>& sizes) {
    return onSheet([&](GSheet& s) { return s.vertAxis.sizeLists(indices, sizes), true; });
}

RESULT SheetImpl::setRowSizes(const std::vector<int>& indices, const std::vector<float>& sizes) {
    return onSheet([&](GSheet& s) {
        if (!s.vertAxis.setSizeLists(indices, sizes)) return false;
        s.relayout();
        queueRefresh(UsedSize);
        return true;
    });
}

// Gives the used size as last worked out; a refresh still waiting in the queue is not in it yet.
RESULT SheetImpl::viewSize(float& width, float& height) {
    return onSheet([&](GSheet& s) {
        width = static_cast<float>(s.usedSize.width());
        height = static_cast<float>(s.usedSize.height());
        return true;
    });
}

RESULT SheetImpl::clearSelection() {
    return onSheet([&](GSheet& s) {
        if (!s.clearSelection()) return false;
        repaint();
        return true;
    });
}

// The answer itself is the result: 3 for an empty sheet, 0 for one with content. A missing widget
// also gives 0, so 0 alone does not prove that there is content.
RESULT SheetImpl::isEmpty() {
    return onSheet([&](GSheet& s) { return s.isEmpty(); });
}

RESULT SheetImpl::print() {
    SheetWidget* ui = binder().ui();
    if (ui == nullptr) return RESULT_NONE;
    // Pages are read into a sheet of their own: the shown one stays.
    GSheet pages;
    // The page sheet lives on this stack frame, so printSheet must be finished with it when it
    // returns.
    return static_cast<RESULT>(G3::printSheet(this, ui->sheet(), pages, ui));
}

}  // namespace kiv::grid3
