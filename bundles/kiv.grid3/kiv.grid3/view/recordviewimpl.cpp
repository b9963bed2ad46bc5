#include "kiv.grid3/view/recordviewimpl.h"

#include <algorithm>
#include <set>

#include "kiv.grid3/data/recorddatasource.h"
#include "kiv.grid3/signals.h"
#include "kiv.gui/signals.h"
#include "kiv.gui/widget/conversions.h"
#include "kiv/base/textutils.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/data/variant.h"

namespace kiv::grid3 {

RecordViewImpl::RecordViewImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
}

RecordViewImpl::~RecordViewImpl() {
    if (G3::GridWidget* ui = binder().ui()) {
        ui->grid().releaseOwner();
        ui->setOwnerView(nullptr);
    }
}

GGrid* RecordViewImpl::grid() const {
    G3::GridWidget* ui = const_cast<RecordViewImpl*>(this)->binder().ui();
    return ui != nullptr ? &ui->grid() : nullptr;
}

G3::RecordDataSource* RecordViewImpl::source() const {
    GGrid* g = grid();
    return g != nullptr ? dynamic_cast<G3::RecordDataSource*>(&g->localSource()) : nullptr;
}

void RecordViewImpl::queue(int code) {
    const data::Variant value(code);
    add_runlater(this, &value);
}

RESULT RecordViewImpl::createWidget(IComponent* parent) {
    const RESULT made = FocusWidgetComponent::createWidget(parent);
    if (G3::GridWidget* ui = binder().ui()) {
        if (ui->ownerView() != this) ui->setOwnerView(this);
    }
    return made;
}

RESULT RecordViewImpl::onRunLater(const std::list<data::Variant>& items) {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_OK;
    std::set<int> codes;
    for (const data::Variant& item : items) {
        if (item.type() == type::TYPE_INT32) codes.insert(item.toInt32());
    }
    if (codes.count(FullRefresh) || codes.count(Reload)) {
        ++reloadPasses_;
        g->resetAndRefresh();
        g->reloadNow();
    } else if (codes.count(Reflatten)) {
        ++reloadPasses_;
        g->relayout(true);
    } else if (codes.count(Rebuild)) {
        ++reloadPasses_;
        g->reloadNow();
    }
    if (codes.count(FollowCursor)) g->syncCurrentRowNow();
    if (codes.count(AfterSelect)) {
        std::string key;
        std::wstring field;
        if (G3::RecordDataSource* local = source()) {
            local->getCursor(key);
            field = local->cursorField();
        }
        gui::sendSignal(this, kAfterSelectSignal, key, field);
    }
    return RESULT_OK;
}

RESULT RecordViewImpl::setMouseFocus() {
    return withUi([](G3::GridWidget& ui) { ui.setFocus(Qt::MouseFocusReason); });
}

RESULT RecordViewImpl::endEdit() {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    g->onEditorCommit(false);
    return RESULT_OK;
}

RESULT RecordViewImpl::cancelEdit() {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    g->onEditorCancel(false);
    return RESULT_OK;
}

namespace {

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
        if (part.empty() || part.size() > 3 ||
            part.find_first_not_of("0123456789") != std::string::npos || std::stoi(part) > 255) {
            return false;
        }
    }
    return true;
}

}  // namespace

RESULT RecordViewImpl::clickEdit(bool& out) {
    GGrid* g = grid();
    return g != nullptr ? readInto(out, g->clickEdit) : RESULT_NONE;
}
RESULT RecordViewImpl::setClickEdit(bool on) {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    g->clickEdit = on;
    return RESULT_OK;
}
RESULT RecordViewImpl::head(bool& horizontal, bool& vertical) {
    horizontal = headHorizontal_;
    vertical = headVertical_;
    return RESULT_OK;
}
RESULT RecordViewImpl::setHead(bool horizontal, bool vertical) {
    const bool changed = horizontal != headHorizontal_ || vertical != headVertical_;
    headHorizontal_ = horizontal;
    headVertical_ = vertical;
    if (changed) relayout(false);
    return RESULT_OK;
}
RESULT RecordViewImpl::horiRepeat(bool& out) { return readInto(out, horiRepeat_); }
RESULT RecordViewImpl::setHoriRepeat(bool on) {
    if (on != horiRepeat_) queue(Reflatten);
    horiRepeat_ = on;
    return RESULT_OK;
}
RESULT RecordViewImpl::repeatCellSize(double& out) { return readInto(out, repeatCellSize_); }
RESULT RecordViewImpl::setRepeatCellSize(double size) {
    repeatCellSize_ = size;
    return RESULT_OK;
}
RESULT RecordViewImpl::antialias(bool& out) {
    GGrid* g = grid();
    return g != nullptr ? readInto(out, g->view.antialias) : RESULT_NONE;
}
RESULT RecordViewImpl::setAntialias(bool on) {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    g->view.setAntialias(on);
    g->update();
    return RESULT_OK;
}
RESULT RecordViewImpl::dragAxisOnlyHeader(bool& out) { return readInto(out, dragAxisOnlyHeader_); }
RESULT RecordViewImpl::setDragAxisOnlyHeader(bool on) {
    dragAxisOnlyHeader_ = on;
    return RESULT_OK;
}
RESULT RecordViewImpl::formMode(bool& out) {
    GGrid* g = grid();
    return g != nullptr ? readInto(out, g->formMode) : RESULT_NONE;
}
RESULT RecordViewImpl::setFormMode(bool on) {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    if (on) g->view.selection.clearSelection();
    g->formMode = on;
    return RESULT_OK;
}
RESULT RecordViewImpl::horiLock(int& count) { return readInto(count, horiLock_); }
RESULT RecordViewImpl::setHoriLock(int count) {
    horiLock_ = count;
    return RESULT_OK;
}
RESULT RecordViewImpl::vertLock(int& count) { return readInto(count, vertLock_); }
RESULT RecordViewImpl::setVertLock(int count) {
    vertLock_ = count;
    return RESULT_OK;
}
RESULT RecordViewImpl::gridLine(bool& horizontal, bool& vertical) {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    horizontal = g->horizontalGridLines;
    vertical = g->verticalGridLines;
    return RESULT_OK;
}
RESULT RecordViewImpl::setGridLine(bool horizontal, bool vertical) {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    g->setGridLine(horizontal, vertical);
    g->update();
    return RESULT_OK;
}
RESULT RecordViewImpl::selectMode(int& out) { return readInto(out, selectMode_); }
RESULT RecordViewImpl::setSelectMode(int mode) {
    selectMode_ = mode;
    return RESULT_OK;
}
RESULT RecordViewImpl::supportHighlight(bool& out) { return readInto(out, supportHighlight_); }
RESULT RecordViewImpl::setSupportHighlight(bool on) {
    supportHighlight_ = on;
    if (GGrid* g = grid(); g != nullptr && !on) g->view.selection.clearHover();
    return RESULT_OK;
}
RESULT RecordViewImpl::gridColor(std::string& color, int& style) {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    color = gridColor_;
    style = g->gridLineStyle;
    return RESULT_OK;
}
RESULT RecordViewImpl::setGridColor(const std::string& color, int style) {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    gridColor_ = color;
    g->view.gridColour = parsesAsColour(color) ? gui::stringToColor(color) : QColor(0, 0, 0, 0);
    g->gridLineStyle = style;
    g->update();
    return RESULT_OK;
}
RESULT RecordViewImpl::allowDragRepeatAxis(bool& out) { return readInto(out, allowDragRepeatAxis_); }
RESULT RecordViewImpl::setAllowDragRepeatAxis(bool on) {
    allowDragRepeatAxis_ = on;
    return RESULT_OK;
}
RESULT RecordViewImpl::backgroundColor(std::string& color) { return readInto(color, background_); }
RESULT RecordViewImpl::setBackgroundColor(const std::string& color) {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    const QColor colour = parsesAsColour(color) ? gui::stringToColor(color) : QColor(Qt::white);
    background_ = colour == QColor(Qt::white) ? std::string() : color;
    g->view.setBackground(colour);
    g->update();
    return RESULT_OK;
}
RESULT RecordViewImpl::dpi(int& out) { return readInto(out, dpi_); }
RESULT RecordViewImpl::setDPI(int value) {
    dpi_ = value;
    return RESULT_OK;
}
RESULT RecordViewImpl::bindDefine(data::Record& out) {
    out.copyFrom(bindDefine_);
    return RESULT_OK;
}
RESULT RecordViewImpl::setBindDefine(const data::Record& define) {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    g->onEditorCancel(false);
    bindDefine_.copyFrom(define);
    if (G3::RecordDataSource* local = source(); local != nullptr && local->loadMetaDefines(define)) {
        g->noteDataChanged();
    }
    g->setBindDefine(define);
    queue(Reflatten);
    return RESULT_OK;
}
RESULT RecordViewImpl::autoResize(bool& out) { return readInto(out, autoResize_); }
RESULT RecordViewImpl::setAutoResize(bool on) {
    autoResize_ = on;
    return RESULT_OK;
}
RESULT RecordViewImpl::borderColor(std::string& color) { return readInto(color, borderColor_); }
RESULT RecordViewImpl::setBorderColor(const std::string& color) {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    borderColor_ = color;
    g->view.borderColour = parsesAsColour(color) ? gui::stringToColor(color) : QColor(0, 0, 0, 0);
    return RESULT_OK;
}
RESULT RecordViewImpl::alternateColor(std::string& first, std::string& second) {
    first = alternate1_;
    second = alternate2_;
    return RESULT_OK;
}
RESULT RecordViewImpl::setAlternateColor(const std::string& first, const std::string& second) {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    const QColor one = parsesAsColour(first) ? gui::stringToColor(first) : QColor(0, 0, 0, 0);
    const QColor two = parsesAsColour(second) ? gui::stringToColor(second) : QColor(0, 0, 0, 0);
    alternate1_ = one.alpha() == 0 ? std::string() : first;
    alternate2_ = two.alpha() == 0 ? std::string() : second;
    g->view.setAlternateColor1(one);
    g->view.setAlternateColor2(two);
    g->update();
    return RESULT_OK;
}
RESULT RecordViewImpl::folderStyle(int& style, std::string& color) {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    g->folderStyle(style, color);
    return RESULT_OK;
}
RESULT RecordViewImpl::setFolderStyle(int style, const std::string& color) {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    if (g->setFolderStyle(style, color)) g->update();
    return RESULT_OK;
}
RESULT RecordViewImpl::fieldCheckable(bool& out) {
    GGrid* g = grid();
    return g != nullptr ? readInto(out, g->fieldCheckable) : RESULT_NONE;
}
RESULT RecordViewImpl::setFieldCheckable(bool on) {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    if (g->fieldCheckable != on) g->update();
    g->fieldCheckable = on;
    return RESULT_OK;
}
RESULT RecordViewImpl::autoHighLightSize(bool& out) { return readInto(out, autoHighLightSize_); }
RESULT RecordViewImpl::setAutoHighLightSize(bool on) {
    autoHighLightSize_ = on;
    return RESULT_OK;
}
RESULT RecordViewImpl::formatDefine(std::wstring& url) { return readInto(url, formatDefine_); }
RESULT RecordViewImpl::setFormatDefine(const std::wstring& url) {
    formatDefine_ = url;
    return RESULT_OK;
}
RESULT RecordViewImpl::supportClearField(bool& out) {
    GGrid* g = grid();
    return g != nullptr ? readInto(out, g->supportClearField) : RESULT_NONE;
}
RESULT RecordViewImpl::setSupportClearField(bool on) {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    g->supportClearField = on;
    return RESULT_OK;
}
RESULT RecordViewImpl::headCellCount(int& out) {
    GGrid* g = grid();
    return g != nullptr ? readInto(out, g->headCellCount) : RESULT_NONE;
}
RESULT RecordViewImpl::setHeadCellCount(int count) {
    GGrid* g = grid();
    if (g == nullptr || count < 0 || count > 9) return RESULT_NONE;
    if (g->headCellCount != count) {
        g->headCellCount = count;
        g->resetAndRefresh();
    }
    return RESULT_OK;
}
RESULT RecordViewImpl::scrollSpace(int& out) { return readInto(out, scrollSpace_); }
RESULT RecordViewImpl::setScrollSpace(int space) {
    scrollSpace_ = std::clamp(space, 0, 10);
    return RESULT_OK;
}
RESULT RecordViewImpl::supportKeyboard(bool& out) {
    GGrid* g = grid();
    return g != nullptr ? readInto(out, g->supportKeyboard()) : RESULT_NONE;
}
RESULT RecordViewImpl::setSupportKeyboard(bool on) {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    g->setSupportKeyboard(on);
    return RESULT_OK;
}
RESULT RecordViewImpl::languageContextName(std::string& out) {
    GGrid* g = grid();
    return g != nullptr ? readInto(out, g->languageContext) : RESULT_NONE;
}
RESULT RecordViewImpl::setLanguageContextName(const std::string& name) {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    g->languageContext = name;
    return RESULT_OK;
}
RESULT RecordViewImpl::autoEnterNextEditor(bool& out) {
    GGrid* g = grid();
    return g != nullptr ? readInto(out, g->autoEnterNextEditor) : RESULT_NONE;
}
RESULT RecordViewImpl::setAutoEnterNextEditor(bool on) {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    g->autoEnterNextEditor = on;
    return RESULT_OK;
}
RESULT RecordViewImpl::supportSaveStatus(bool& out) { return readInto(out, supportSaveStatus_); }
RESULT RecordViewImpl::setSupportSaveStatus(bool on) {
    supportSaveStatus_ = on;
    return RESULT_OK;
}

bool RecordViewImpl::installPopupMenuBlock(IComponent* block) {
    popupMenuBlock_ = block;
    return true;
}
bool RecordViewImpl::uninstallPopupMenuBlock() {
    popupMenuBlock_ = nullptr;
    return true;
}

RESULT RecordViewImpl::scrollToField(const std::string&) { return repaint(); }
RESULT RecordViewImpl::scrollToCell(const std::string&, const std::string&) {
    if (GGrid* g = grid()) g->syncCurrentRowNow();
    return RESULT_OK;
}
RESULT RecordViewImpl::relayout(bool) {
    if (GGrid* g = grid()) g->relayout(true);
    return RESULT_OK;
}

void RecordViewImpl::followCursor() {
    GGrid* g = grid();
    if (g == nullptr) return;
    if (g->component() == nullptr) {
        g->syncCurrentRowNow();
    } else {
        queue(FollowCursor);
    }
}

RESULT RecordViewImpl::setCursor(const std::string& key, bool) {
    if (G3::RecordDataSource* local = source()) local->setCursor(key, std::wstring());
    followCursor();
    return RESULT_OK;
}
RESULT RecordViewImpl::setCurrentKey(const std::string& key) {
    if (G3::RecordDataSource* local = source()) local->setCursorSilently(key, std::wstring());
    followCursor();
    return RESULT_OK;
}
RESULT RecordViewImpl::clearRecord() { return setRecord(data::Record::nil(), false); }

RESULT RecordViewImpl::changeFolding(const std::string& key, bool expand) {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    BTree& node = const_cast<BTree&>(g->dataTree()).find(key);
    if (!node.isValid() || !(expand ? node.expand() : node.unexpand())) return RESULT_NONE;
    queue(Reflatten);
    return RESULT_OK;
}
RESULT RecordViewImpl::changeLevel(int level, bool expand) {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    BTree& tree = const_cast<BTree&>(g->dataTree());
    if (!tree.isValid()) return RESULT_NONE;
    if (expand) tree.expand(level); else tree.unexpand(level);
    queue(Reflatten);
    return RESULT_OK;
}
RESULT RecordViewImpl::expandNode(const std::string& key) { return changeFolding(key, true); }
RESULT RecordViewImpl::collapseNode(const std::string& key) { return changeFolding(key, false); }
RESULT RecordViewImpl::expandToLevel(int level) { return changeLevel(level, true); }
RESULT RecordViewImpl::collapseToLevel(int level) { return changeLevel(level, false); }

RESULT RecordViewImpl::checkedFields(data::Record&) { return grid() ? RESULT_OK : RESULT_NONE; }
RESULT RecordViewImpl::selectedKeys(std::vector<std::string>& out) {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    g->view.selection.selectedIds(out);
    std::sort(out.begin(), out.end());
    return RESULT_OK;
}
RESULT RecordViewImpl::selectionRecord(data::Record& out) {
    std::vector<std::string> keys;
    if (selectedKeys(keys) != RESULT_OK) return RESULT_NONE;
    out.clear();
    for (const std::string& key : keys) out.push(key);
    return RESULT_OK;
}
RESULT RecordViewImpl::setFieldCheckStates(const data::Record& states) {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    g->setFieldCheckStates(states);
    g->update();
    return RESULT_OK;
}
RESULT RecordViewImpl::fieldCheckStates(data::Record& out) {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    out.copyFrom(g->checkStates);
    return RESULT_OK;
}
RESULT RecordViewImpl::setCellStyle(int number, const data::Record& style) {
    GGrid* g = grid();
    if (g == nullptr || !g->setCellStyle(number, style)) return RESULT_NONE;
    g->update();
    return RESULT_OK;
}
RESULT RecordViewImpl::clearValueStyles() {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    g->clearFieldStyles();
    g->update();
    return RESULT_OK;
}
RESULT RecordViewImpl::setValueStyle(const std::string& key, const std::wstring& field,
                                     int number) {
    GGrid* g = grid();
    if (g == nullptr || key.empty() || !g->setFieldStyle(key, field, number)) return RESULT_NONE;
    g->update();
    return RESULT_OK;
}
RESULT RecordViewImpl::reloadTree() {
    if (GGrid* g = grid()) g->reloadNow();
    return RESULT_OK;
}
RESULT RecordViewImpl::showWaitText(const std::wstring& text) {
    if (G3::GridWidget* ui = binder().ui()) ui->showMessage(text);
    return RESULT_OK;
}
RESULT RecordViewImpl::isWaiting(bool& out) {
    if (G3::GridWidget* ui = binder().ui()) out = ui->messageShown();
    return RESULT_OK;
}
RESULT RecordViewImpl::endWait() {
    if (G3::GridWidget* ui = binder().ui()) ui->hideMessage();
    return RESULT_OK;
}
RESULT RecordViewImpl::viewSize(float& width, float& height) {
    G3::GridWidget* ui = binder().ui();
    if (ui == nullptr) return RESULT_NONE;
    const float scale = ui->grid().unitScale();
    width = ui->width() / scale;
    height = ui->height() / scale;
    return RESULT_OK;
}
RESULT RecordViewImpl::refresh() {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    g->resetAndRefresh();
    return RESULT_OK;
}
RESULT RecordViewImpl::updateTree() {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    g->updateTree();
    g->update();
    return RESULT_OK;
}
RESULT RecordViewImpl::reload() {
    if (grid() == nullptr) return RESULT_NONE;
    queue(FullRefresh);
    return RESULT_OK;
}
RESULT RecordViewImpl::rebuild() {
    if (grid() == nullptr) return RESULT_NONE;
    followCursor();
    return RESULT_OK;
}
RESULT RecordViewImpl::clear() {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    g->clear();
    g->view.selection.clearSelection();
    g->relayout(true);
    return RESULT_OK;
}
RESULT RecordViewImpl::repaint() {
    if (GGrid* g = grid()) g->update();
    return RESULT_OK;
}

RESULT RecordViewImpl::fieldTooltip(bool& out) {
    GGrid* g = grid();
    if (g != nullptr) out = g->fieldTooltipFlag;
    return RESULT_OK;
}
RESULT RecordViewImpl::setFieldTooltip(bool on) {
    if (GGrid* g = grid()) g->fieldTooltipFlag = on;
    return RESULT_OK;
}
RESULT RecordViewImpl::importLevel(int& out) { return readInto(out, importLevel_); }
RESULT RecordViewImpl::setImportLevel(int level) {
    importLevel_ = level == 0 ? -1 : level;
    return RESULT_OK;
}

RESULT RecordViewImpl::setRecord(const data::Record& record, bool includeRoot) {
    G3::GridWidget* ui = binder().ui();
    G3::RecordDataSource* local = source();
    if (ui == nullptr || local == nullptr) return RESULT_NONE;
    ++ui->dataLoads;
    ui->grid().onEditorCancel(false);
    if (!local->setData(record, includeRoot)) return RESULT_NONE;
    ui->grid().noteDataChanged();
    followCursor();
    queue(Reflatten);
    return RESULT_OK;
}

RESULT RecordViewImpl::record(data::RecordRef& out) {
    G3::RecordDataSource* local = source();
    if (local == nullptr) return RESULT_NONE;
    if (local->isModified()) local->commitData();
    out = local->record();
    return RESULT_OK;
}

RESULT RecordViewImpl::tree(BTree& out) {
    GGrid* g = grid();
    if (g == nullptr) return RESULT_NONE;
    out = g->dataTree();
    return RESULT_OK;
}

RESULT RecordViewImpl::selectedNode(BTree& out) {
    std::vector<std::string> keys;
    if (selectedKeys(keys) != RESULT_OK || keys.empty()) return RESULT_NONE;
    GGrid* g = grid();
    const BTree& node = g->dataTree().find(keys.front());
    if (!node.isValid()) return RESULT_NONE;
    out = node;
    return RESULT_OK;
}

}  // namespace kiv::grid3
