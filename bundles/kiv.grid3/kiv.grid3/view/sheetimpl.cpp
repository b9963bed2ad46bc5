#include "kiv.grid3/view/sheetimpl.h"

#include <algorithm>
#include <set>

#include "kiv.grid3/sheet/printloop.h"
#include "kiv.grid3/value/colortext.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/data/variant.h"

namespace kiv::grid3 {

SheetImpl::SheetImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
}

SheetImpl::~SheetImpl() { focusGroup_.unplug(); }

GSheet* SheetImpl::sheet() {
    SheetWidget* ui = binder().ui();
    return ui != nullptr ? &ui->sheet() : nullptr;
}

template <class Work>
RESULT SheetImpl::onSheet(Work work) {
    GSheet* model = sheet();
    if (model == nullptr) return RESULT_NONE;
    return work(*model) ? RESULT_OK : RESULT_NONE;
}

void SheetImpl::queueRefresh(int code) {
    if (sheet() == nullptr) return;
    const data::Variant value(code);
    add_runlater(this, &value);
}

void SheetImpl::repaint() {
    if (SheetWidget* ui = binder().ui()) ui->update();
}

bool SheetImpl::getPlugs(const std::string& name, std::vector<IComponent*>& out) {
    return focusGroup_.getPlugs(name, out) || Base::getPlugs(name, out);
}

bool SheetImpl::installPlugToSlot(const std::string& name, IComponent* plug) {
    return focusGroup_.install(name, plug) || Base::installPlugToSlot(name, plug);
}

void SheetImpl::uninstallPlugFromSlot(const std::string& name, IComponent* plug) {
    focusGroup_.uninstall(name, plug);
    Base::uninstallPlugFromSlot(name, plug);
}

RESULT SheetImpl::onRunLater(const std::list<data::Variant>& items) {
    GSheet* model = sheet();
    if (model == nullptr) return RESULT_OK;
    std::set<int> codes;
    for (const data::Variant& item : items) codes.insert(item.toInt32());
    if (codes.count(UsedExtent) > 0) {
        model->updateUsedExtent();
    } else if (codes.count(UsedSize) > 0) {
        model->updateUsedSize();
    } else if (codes.count(ScrollBars) > 0) {
        model->updateScrollBars();
    }
    repaint();
    return RESULT_OK;
}

RESULT SheetImpl::write(data::Record& out) {
    return onSheet([&](GSheet& s) {
        s.write(out);
        return true;
    });
}

RESULT SheetImpl::read(const data::Record& from) {
    GSheet* model = sheet();
    if (model == nullptr) return RESULT_NONE;
    const bool taken = model->read(from);
    repaint();
    queueRefresh(UsedExtent);
    return taken ? RESULT_OK : RESULT_NONE;
}

RESULT SheetImpl::createWidget(IComponent* parent) {
    const RESULT made = Base::createWidget(parent);
    if (GSheet* model = sheet()) model->relayout();
    return made;
}

RESULT SheetImpl::dragAxisOnlyHeader(bool& out) {
    if (GSheet* model = sheet()) out = model->dragAxisOnlyHeader;
    return RESULT_OK;
}

RESULT SheetImpl::setDragAxisOnlyHeader(bool on) {
    if (GSheet* model = sheet()) model->dragAxisOnlyHeader = on;
    return RESULT_OK;
}

RESULT SheetImpl::head(bool& horizontal, bool& vertical) {
    return onSheet([&](GSheet& s) {
        s.head(horizontal, vertical);
        return true;
    });
}

RESULT SheetImpl::setHead(bool horizontal, bool vertical) {
    GSheet* model = sheet();
    if (model == nullptr) return RESULT_OK;
    if (model->setHead(horizontal, vertical)) queueRefresh(UsedExtent);
    return RESULT_OK;
}

RESULT SheetImpl::antialias(bool& out) {
    return onSheet([&](GSheet& s) { return out = s.antialias, true; });
}

RESULT SheetImpl::setAntialias(bool on) {
    return onSheet([&](GSheet& s) {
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

RESULT SheetImpl::gridLine(bool& horizontal, bool& vertical) {
    return onSheet([&](GSheet& s) {
        horizontal = s.horiGridLine;
        vertical = s.vertGridLine;
        return true;
    });
}

RESULT SheetImpl::setGridLine(bool horizontal, bool vertical) {
    return onSheet([&](GSheet& s) {
        s.horiGridLine = horizontal;
        s.vertGridLine = vertical;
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

RESULT SheetImpl::dpi(int& out) {
    return onSheet([&](GSheet& s) { return out = s.dpi, true; });
}

RESULT SheetImpl::setDPI(int value) {
    return onSheet([&](GSheet& s) {
        if (!s.setDpi(value)) return false;
        queueRefresh(ScrollBars);
        return true;
    });
}

RESULT SheetImpl::scale(double& out) {
    return onSheet([&](GSheet& s) { return out = s.zoom, true; });
}

RESULT SheetImpl::setScale(double value) {
    return onSheet([&](GSheet& s) {
        if (!s.setZoom(value)) return false;
        queueRefresh(ScrollBars);
        return true;
    });
}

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

RESULT SheetImpl::alternateColor(std::string&, std::string&) { return RESULT_OK; }

RESULT SheetImpl::setAlternateColor(const std::string&, const std::string&) { return RESULT_OK; }

RESULT SheetImpl::pageMode(bool& out) {
    return onSheet([&](GSheet& s) { return out = s.pageMode, true; });
}

RESULT SheetImpl::setPageMode(bool on) {
    return onSheet([&](GSheet& s) {
        s.setPageMode(on);
        return true;
    });
}

RESULT SheetImpl::pageSize(double& width, double& height) {
    return onSheet([&](GSheet& s) {
        width = s.pageSize.width();
        height = s.pageSize.height();
        return true;
    });
}

RESULT SheetImpl::setPageSize(double width, double height) {
    return onSheet([&](GSheet& s) { return s.setPageSize(QSizeF(width, height)); });
}

RESULT SheetImpl::margin(double& left, double& top, double& right, double& bottom) {
    return onSheet([&](GSheet& s) {
        left = s.marginLeftTop.width();
        top = s.marginLeftTop.height();
        right = s.marginRightBottom.width();
        bottom = s.marginRightBottom.height();
        return true;
    });
}

RESULT SheetImpl::setMargin(double left, double top, double right, double bottom) {
    return onSheet([&](GSheet& s) {
        bool changed = false;
        return s.setMargins(QSizeF(left, top), QSizeF(right, bottom), changed);
    });
}

RESULT SheetImpl::editMode(int& out) {
    return onSheet([&](GSheet& s) { return out = s.editMode, true; });
}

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

RESULT SheetImpl::defaultCellSize(double& width, double& height) {
    return onSheet([&](GSheet& s) {
        width = s.horiAxis.defaultSize;
        height = s.vertAxis.defaultSize;
        return true;
    });
}

RESULT SheetImpl::setDefaultCellSize(double width, double height) {
    return onSheet([&](GSheet& s) {
        s.setDefaultCellSize(width, height);
        return true;
    });
}

RESULT SheetImpl::formatDefine(std::wstring& url) {
    return onSheet([&](GSheet&) { return url = formatUrl_, true; });
}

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

RESULT SheetImpl::setScrollSpace(int space) {
    return onSheet([&](GSheet& s) {
        s.scrollSpace = std::clamp(space, 0, 10);
        s.updateScrollBars();
        return true;
    });
}

bool SheetImpl::installSheetContext(IComponent*) { return false; }

bool SheetImpl::uninstallSheetContext(IComponent*) { return false; }

RESULT SheetImpl::setColumnWidth(int column, float width) {
    return onSheet([&](GSheet& s) {
        if (!s.setColumnSize(column, width)) return false;
        queueRefresh(UsedSize);
        return true;
    });
}

RESULT SheetImpl::setRowHeight(int row, float height) {
    return onSheet([&](GSheet& s) {
        if (!s.setRowSize(row, height)) return false;
        queueRefresh(UsedSize);
        return true;
    });
}

RESULT SheetImpl::clear() {
    return onSheet([&](GSheet& s) {
        s.clear();
        repaint();
        queueRefresh(UsedExtent);
        return true;
    });
}

RESULT SheetImpl::reservedOperation1() { return RESULT_OK; }

RESULT SheetImpl::createCell(int x, int y, int width, int height, CellHandle& cell) {
    cell = 0;
    return onSheet([&](GSheet& s) {
        GSheetCellRef made = s.createCell(x, y, width, height);
        if (made == nullptr) return false;
        cell = made->serial();
        repaint();
        queueRefresh(UsedExtent);
        return true;
    });
}

RESULT SheetImpl::cellAt(int x, int y, int width, int height, CellHandle& cell) {
    cell = 0;
    return onSheet([&](GSheet& s) {
        GSheetCellRef found = s.findCell(x, y, width, height);
        if (found != nullptr) cell = found->serial();
        return found != nullptr;
    });
}

RESULT SheetImpl::removeCellAt(int x, int y) {
    return onSheet([&](GSheet& s) {
        if (!s.removeCellsIn(x, y, 1, 1)) return false;
        repaint();
        queueRefresh(UsedExtent);
        return true;
    });
}

RESULT SheetImpl::reservedOperation2(int, int, int, int, CellHandle& cell) {
    cell = 0;
    return RESULT_NONE;
}

RESULT SheetImpl::setCellSpan(CellHandle cell, int width, int height) {
    return onSheet([&](GSheet& s) {
        if (!s.setCellSpan(cell, width, height)) return false;
        repaint();
        queueRefresh(UsedExtent);
        return true;
    });
}

RESULT SheetImpl::setCellFillColor(CellHandle cell, unsigned int color) {
    return onSheet([&](GSheet& s) { return s.setCellFill(cell, color); });
}

RESULT SheetImpl::reservedOperation3(CellHandle, float, float, float, float) { return RESULT_OK; }

RESULT SheetImpl::border(CellHandle cell, int side, float width, unsigned int color, int penStyle) {
    return onSheet([&](GSheet& s) { return s.setCellBorder(cell, side, width, color, penStyle); });
}

RESULT SheetImpl::setCellBorder(CellHandle cell, float width, unsigned int color, int penStyle) {
    return border(cell, -1, width, color, penStyle);
}

RESULT SheetImpl::setCellLeftBorder(CellHandle cell, float width, unsigned int color,
                                    int penStyle) {
    return border(cell, 0, width, color, penStyle);
}

RESULT SheetImpl::setCellRightBorder(CellHandle cell, float width, unsigned int color,
                                     int penStyle) {
    return border(cell, 2, width, color, penStyle);
}

RESULT SheetImpl::setCellTopBorder(CellHandle cell, float width, unsigned int color,
                                   int penStyle) {
    return border(cell, 1, width, color, penStyle);
}

RESULT SheetImpl::setCellBottomBorder(CellHandle cell, float width, unsigned int color,
                                      int penStyle) {
    return border(cell, 3, width, color, penStyle);
}

RESULT SheetImpl::setCellAlignment(CellHandle cell, int alignment) {
    return onSheet([&](GSheet& s) { return s.setCellAlignment(cell, alignment); });
}

RESULT SheetImpl::setCellFont(CellHandle cell, const std::wstring& family, float pointSize,
                              unsigned int color, bool bold, bool italic, bool underline) {
    return onSheet([&](GSheet& s) {
        return s.setCellFont(cell, family, pointSize, color, bold, italic, underline);
    });
}

RESULT SheetImpl::cellToRecord(CellHandle cell, data::Record& out) {
    return onSheet([&](GSheet& s) { return s.writeCellRecord(cell, out); });
}

RESULT SheetImpl::cellFromRecord(CellHandle cell, const data::Record& from) {
    return onSheet([&](GSheet& s) {
        if (!s.readCellRecord(cell, from)) return false;
        repaint();
        queueRefresh(UsedExtent);
        return true;
    });
}

template <class Fill>
RESULT SheetImpl::addPart(CellHandle cell, int type, int sizePolicy, PartHandle& handle,
                          Fill fill) {
    handle = 0;
    return onSheet([&](GSheet& s) {
        GSheetBind::Part* made = s.addPart(cell, type, sizePolicy);
        if (made == nullptr) return false;
        fill(s, *made);
        handle = made->serial();
        repaint();
        return true;
    });
}

template <class Work>
RESULT SheetImpl::onPart(PartHandle handle, Work work) {
    return onSheet([&](GSheet& s) {
        GSheetBind::Part* found = s.part(handle);
        if (found == nullptr) return false;
        work(*found);
        repaint();
        return true;
    });
}

RESULT SheetImpl::addTextPart(CellHandle cell, const std::wstring& text, int sizePolicy,
                              PartHandle& part) {
    return addPart(cell, GSheetBindPart::Text, sizePolicy, part,
                   [&](GSheet&, GSheetBind::Part& made) { made.data = text; });
}

RESULT SheetImpl::addNamedTextPart(CellHandle cell, const std::string& id,
                                   const std::wstring& text, int sizePolicy, PartHandle& part) {
    return addPart(cell, GSheetBindPart::Text, sizePolicy, part,
                   [&](GSheet& s, GSheetBind::Part& made) {
                       made.data = text;
                       made.id = id;
                       s.setDictText(id, text);
                   });
}

RESULT SheetImpl::setNamedText(const std::string& id, const std::wstring& text) {
    return onSheet([&](GSheet& s) {
        const bool changed = s.setDictText(id, text);
        if (changed) repaint();
        return changed;
    });
}

RESULT SheetImpl::addCheckBoxPart(CellHandle cell, const std::wstring& value, float minimumWidth,
                                  float minimumHeight, PartHandle& part) {
    return addPart(cell, GSheetBindPart::CheckBox, GSheetBindPart::Automatic, part,
                   [&](GSheet&, GSheetBind::Part& made) {
                       made.data = value;
                       made.minWidth = minimumWidth;
                       made.minHeight = minimumHeight;
                   });
}

RESULT SheetImpl::addImagePart(CellHandle cell, const std::wstring& image, float minimumWidth,
                               float minimumHeight, int sizePolicy, PartHandle& part) {
    return addPart(cell, GSheetBindPart::Image, sizePolicy, part,
                   [&](GSheet&, GSheetBind::Part& made) {
                       // Painting reads the image name from data.
                       made.field = image;
                       made.data = image;
                       made.minWidth = minimumWidth;
                       made.minHeight = minimumHeight;
                   });
}

RESULT SheetImpl::addRichTextPart(CellHandle cell, const std::wstring& text, int sizePolicy,
                                  PartHandle& part) {
    return addPart(cell, GSheetBindPart::RichText, sizePolicy, part,
                   [&](GSheet&, GSheetBind::Part& made) { made.data = text; });
}

RESULT SheetImpl::addFieldPart(CellHandle cell, const std::string& key, const std::wstring& field,
                               const std::wstring& render, int sizePolicy, PartHandle& part) {
    return addPart(cell, GSheetBindPart::Field, sizePolicy, part,
                   [&](GSheet&, GSheetBind::Part& made) {
                       made.id = key;
                       made.field = field;
                       made.render = render;
                   });
}

RESULT SheetImpl::addReferencePart(CellHandle cell, const std::wstring& reference, int sizePolicy,
                                   PartHandle& part) {
    return addPart(cell, GSheetBindPart::Value, sizePolicy, part,
                   [&](GSheet&, GSheetBind::Part& made) { made.data = reference; });
}

RESULT SheetImpl::partAt(CellHandle cell, int index, PartHandle& part) {
    part = 0;
    return onSheet([&](GSheet& s) {
        GSheetCell* found = s.cell(cell);
        GSheetBind::Part* at = found != nullptr ? found->bind.part(index) : nullptr;
        if (at != nullptr) part = at->serial();
        return at != nullptr;
    });
}

RESULT SheetImpl::setPartFont(PartHandle part, const std::wstring& family, float pointSize,
                              unsigned int color, bool bold, bool italic, bool underline) {
    return onPart(part, [&](GSheetBind::Part& found) {
        GSheet::setFont(found.ownStyle(), family, pointSize, color, bold, italic, underline);
    });
}

RESULT SheetImpl::setPartRightBottomMargin(PartHandle part, float right, float bottom) {
    return onPart(part, [&](GSheetBind::Part& found) {
        found.ownStyle().marginRight = right;
        found.ownStyle().marginBottom = bottom;
    });
}

RESULT SheetImpl::setPartAlignment(PartHandle part, int alignment) {
    return onPart(part,
                  [&](GSheetBind::Part& found) { found.ownStyle().alignment = alignment; });
}

RESULT SheetImpl::setPartSizePolicy(PartHandle part, int sizePolicy) {
    return onPart(part, [&](GSheetBind::Part& found) { found.sizePolicy = sizePolicy; });
}

RESULT SheetImpl::removePart(CellHandle cell, int index) {
    return onSheet([&](GSheet& s) {
        GSheetCell* found = s.cell(cell);
        if (found == nullptr || !found->bind.removePart(index)) return false;
        repaint();
        return true;
    });
}

RESULT SheetImpl::clearParts(CellHandle cell) {
    return onSheet([&](GSheet& s) {
        GSheetCell* found = s.cell(cell);
        if (found == nullptr || found->bind.partCount() == 0) return false;
        found->bind.parts.clear();
        repaint();
        return true;
    });
}

RESULT SheetImpl::partToRecord(CellHandle cell, int index, data::Record& out) {
    return onSheet([&](GSheet& s) {
        GSheetCell* found = s.cell(cell);
        return found != nullptr && found->bind.writePart(index, out);
    });
}

RESULT SheetImpl::partFromRecord(CellHandle cell, int index, const data::Record& from) {
    return onSheet([&](GSheet& s) {
        GSheetCell* found = s.cell(cell);
        GSheetBind::Part* at = found != nullptr ? found->bind.part(index) : nullptr;
        if (at == nullptr) return false;
        at->read(from);
        repaint();
        return true;
    });
}

RESULT SheetImpl::setPartMinimumSize(PartHandle part, float width, float height) {
    return onSheet([&](GSheet& s) {
        GSheetBind::Part* found = s.part(part);
        if (found == nullptr || (found->minWidth == width && found->minHeight == height)) {
            return false;
        }
        found->minWidth = width;
        found->minHeight = height;
        repaint();
        return true;
    });
}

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

RESULT SheetImpl::selection(int& x, int& y, int& width, int& height, int& further1,
                            int& further2) {
    return onSheet([&](GSheet& s) {
        if (!s.selectionRect(x, y, width, height)) return false;
        further1 = 0;
        further2 = 0;
        return true;
    });
}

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

RESULT SheetImpl::createBlock(int x, int y, int width, int height, const std::string& name,
                              const data::Record& record) {
    return onSheet([&](GSheet& s) {
        if (!s.blocks().add(x, y, width, height, name, record)) return false;
        repaint();
        queueRefresh(UsedExtent);
        return true;
    });
}

RESULT SheetImpl::removeBlock(const std::string& name) {
    return onSheet([&](GSheet& s) {
        if (!s.blocks().remove(name)) return false;
        repaint();
        queueRefresh(UsedExtent);
        return true;
    });
}

RESULT SheetImpl::renameBlock(const std::string& name, const std::string& newName) {
    return onSheet([&](GSheet& s) {
        if (!s.blocks().rename(name, newName)) return false;
        repaint();
        return true;
    });
}

RESULT SheetImpl::setBlockRecord(const std::string& name, const data::Record& record) {
    return onSheet([&](GSheet& s) { return s.blocks().setExtend(name, record); });
}

RESULT SheetImpl::blockRecord(const std::string& name, data::Record& out) {
    return onSheet([&](GSheet& s) { return s.blocks().extendOf(name, out); });
}

RESULT SheetImpl::selectBlock(const std::string& name) {
    return onSheet([&](GSheet& s) {
        // Only names of blocks; the empty name clears the choice.
        if (!name.empty() && s.blocks().find(name) == nullptr) return false;
        if (!s.blocks().select(name)) return false;
        repaint();
        return true;
    });
}

RESULT SheetImpl::blockCount(int& out) {
    return onSheet([&](GSheet& s) { return out = s.blocks().count(), true; });
}

RESULT SheetImpl::blockName(int index, std::string& out) {
    return onSheet([&](GSheet& s) { return s.blocks().nameAt(index, out); });
}

RESULT SheetImpl::blockIndex(const std::string& name, int& out) {
    return onSheet([&](GSheet& s) { return s.blocks().indexOf(name, out); });
}

RESULT SheetImpl::clearBlocks() {
    return onSheet([&](GSheet& s) {
        if (!s.blocks().clear()) return false;
        repaint();
        queueRefresh(UsedExtent);
        return true;
    });
}

RESULT SheetImpl::reservedOperation4(data::Record&) { return RESULT_OK; }

RESULT SheetImpl::reservedOperation5(data::Record&) { return RESULT_OK; }

RESULT SheetImpl::writeSheet(data::Record& out) { return write(out); }

RESULT SheetImpl::readSheet(const data::Record& from) { return read(from); }

RESULT SheetImpl::reservedOperation6(data::Record&) { return RESULT_OK; }

RESULT SheetImpl::buildFromDefine(const data::Record& define) {
    return onSheet([&](GSheet& s) {
        s.importTemplate(define);
        repaint();
        queueRefresh(UsedExtent);
        return true;
    });
}

RESULT SheetImpl::reservedOperation7(int, int, data::Record&, data::Record&, data::Record&) {
    return RESULT_OK;
}

RESULT SheetImpl::hoverPosition(int& x, int& y) {
    return onSheet([&](GSheet& s) {
        x = s.hoverColumn();
        y = s.hoverRow();
        return true;
    });
}

RESULT SheetImpl::reservedOperation8() { return RESULT_OK; }

RESULT SheetImpl::reservedOperation9(data::Record&, data::Record&, int) { return RESULT_OK; }

RESULT SheetImpl::columnSizes(std::vector<int>& indices, std::vector<float>& sizes) {
    return onSheet([&](GSheet& s) { return s.horiAxis.sizeLists(indices, sizes), true; });
}

RESULT SheetImpl::setColumnSizes(const std::vector<int>& indices,
                                 const std::vector<float>& sizes) {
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

RESULT SheetImpl::isEmpty() {
    return onSheet([&](GSheet& s) { return s.isEmpty(); });
}

RESULT SheetImpl::print() {
    SheetWidget* ui = binder().ui();
    if (ui == nullptr) return RESULT_NONE;
    // Pages are read into a sheet of their own: the shown one stays.
    GSheet pages;
    return static_cast<RESULT>(G3::printSheet(this, ui->sheet(), pages, ui));
}

RESULT SheetImpl::onDataViewCursorChange(const std::string&) { return onDataViewRedraw(); }

RESULT SheetImpl::onDataViewRedraw() {
    return onSheet([&](GSheet&) {
        repaint();
        return true;
    });
}

RESULT SheetImpl::onDataViewRegen() { return onDataViewRedraw(); }

RESULT SheetImpl::onDataViewValid() { return onDataViewRedraw(); }

RESULT SheetImpl::onDataViewInvalid() { return onDataViewRedraw(); }

}  // namespace kiv::grid3
