/*
 * Drives a record grid: it joins the record data, the layout, the view and the cell editors, and
 * keeps them in step. Most changes follow one path: the lines are synced from the record tree, the
 * layout is computed, the scroll bars are placed, the cells are built and a repaint is asked for.
 * Data and edit requests go to the bound view when there is one and to the local record source
 * otherwise. Clicks and keys are queued as actions and run one per posted widget event, so they
 * may wait until data has arrived.
 */
#include "kiv.grid3/engine/ggrid.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QRect>
#include <QWidget>
#include <cstdio>

#include "kiv.grid3/data/recorddatasource.h"
#include "kiv.grid3/editor/ieditor.h"
#include "kiv.grid3/engine/axislines.h"
#include "kiv.grid3/engine/iscrollarea.h"
#include "kiv.grid3/features.h"
#include "kiv.grid3/signals.h"
#include "kiv.grid3/value/cellstyle.h"
#include "kiv.grid3/value/colortext.h"
#include "kiv.mvc3/idbview.h"
#include "kiv/base/result.h"
#include "kiv/base/textutils.h"
#include "kiv/component/eventid.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/procargs.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/store/bfield.h"
#include "kiv/store/btablemetadefine.h"
#include "kiv/store/btreeview.h"

namespace {

using kiv::RESULT_OK;

// The image sets by name, loaded once for the life of the process.
std::map<std::string, std::vector<QImage>>& gridImageSets() {
    // Grids keep plain pointers to the vectors in this map. Nodes of a std::map do not move when
    // others are added, so such a pointer stays good as long as its entry is neither erased nor
    // replaced.
    static std::map<std::string, std::vector<QImage>> sets;
    return sets;
}

const std::vector<QImage>* loadTriangleImages() {
    auto& sets = gridImageSets();
    const auto found = sets.find("triangle");
    if (found != sets.end()) return &found->second;
    // The order must match GGrid::TriangleImage, because triangleImage uses the enum value as the
    // index: SortUp is 3, hence the fourth name.
    static const wchar_t* const names[] = {
        L"kiv.grid3/resource/ex_open_1.png", L"kiv.grid3/resource/ex_close_1.png",
        L"kiv.grid3/resource/sortdown.png", L"kiv.grid3/resource/sortup.png",
        L"kiv.grid3/resource/sortnone.png"};
    std::vector<QImage> images;
    for (const wchar_t* name : names) {
        std::wstring path;
        // One unresolved path gives up the whole set. Nothing has been stored by then, so the next
        // grid constructed tries again.
        if (!kiv::getResourceUrl(name, path, true)) return nullptr;
        images.emplace_back(QString::fromStdWString(path));
    }
    return &sets.emplace("triangle", std::move(images)).first->second;
}

}  // namespace

// Members are built in the order of their declaration, so layout and view receive this before
// widget_, cache_ and editors_ exist. Their constructors may keep the pointer but must not reach
// those members through it.
GGrid::GGrid(QWidget* widget)
    : layout(this),
      view(this),
      widget_(widget),
      cache_(this),
      editors_(this),
      triangles_(loadTriangleImages()) {}

GGrid::~GGrid() {
    if (component_ == nullptr) setOwnerComponent(nullptr);
}

// The component is kept twice: component_ is what sendSignal sends from, and the owner component
// of the DBObject part is what releaseOwner detaches from the view.
void GGrid::setComponent(kiv::IComponent* component) {
    component_ = component;
    setOwnerComponent(component);
}

// The cast gives null when the local source is of another kind, so callers have to test the
// result.
G3::RecordDataSource* GGrid::localRecords() {
    return dynamic_cast<G3::RecordDataSource*>(&localSource());
}

const kiv::BTree& GGrid::dataTree() {
    if (isBound()) return valueTree();
    G3::RecordDataSource* local = localRecords();
    return local != nullptr ? local->root() : kiv::BTree::nil();
}

void GGrid::makeOpenedNodes() {
    if (isBound()) return;
    if (G3::RecordDataSource* local = localRecords()) {
        local->makeOpenedChildren();
    }
}

// The first calls are made for their effect on the tree, and the result is then read through
// dataTree. Callers that need just the nodes already made should use dataTree, which does not
// trigger this work.
const kiv::BTree& GGrid::wholeDataTree() {
    if (isBound()) {
        wholeTree();
    } else if (G3::RecordDataSource* local = localRecords()) {
        local->makeAllNodes();
    }
    return dataTree();
}

// An empty key, or a local source that is not plain records, is looked up in the tree itself. For
// local records the answer of nodeAt is not looked at: a key it does not find is meant to show as
// a node that is not valid, which callers test.
kiv::BTree GGrid::dataNode(const std::string& key) {
    if (isBound()) return findRecord(key);
    G3::RecordDataSource* local = localRecords();
    if (local == nullptr || key.empty()) return dataTree().find(key);
    kiv::BTree node;
    local->nodeAt(key, node);
    return node;
}

bool GGrid::hasCustomDefinitions() {
    G3::RecordDataSource* local = localRecords();
    return local != nullptr && local->hasCustomDefinitions();
}

// The view is told first, because the handle is built from the owner component that the last
// statement clears. Without a bound view there is nothing to detach from and the owner is just
// cleared.
void GGrid::releaseOwner() {
    kiv::mvc3::IDBView* view = boundView();
    if (component_ != nullptr && view != nullptr && ownerComponent() != nullptr) {
        kiv::grid3::feature::DBComponent handle(ownerComponent());
        if (handle.isValid()) view->detachWidget(handle);
    }
    setOwnerComponent(nullptr);
}

// Pixels per layout unit: units are multiplied by it for the scroll bars and the painter, and
// pixels divided by it for scroll values and dirty rectangles. Neither factor may therefore be 0.
float GGrid::unitScale() {
    return layout.unitsPerMm * zoom;
}

// The sizes must be stored before the layout runs, and the bars and cells come after it because
// they show its result.
bool GGrid::resize(const QSize& size) {
    view.viewWidth = size.width();
    view.viewHeight = size.height();
    layout.viewport = size;
    layout.resizeToWidget();
    updateScrollBars();
    buildCells();
    return true;
}

void GGrid::updateScrollBars() {
    auto* area = dynamic_cast<G3::IScrollArea*>(widget_);
    if (area == nullptr) return;
    // Where both bars show, each gives up 16 pixels so that the corner stays free. In a widget of
    // 400 by 300 the horizontal bar is 384 wide at y 284 and the vertical one 284 high at x 384.
    constexpr int kBarThickness = 16;
    const GScrollState& scroll = layout.scroll;
    const float scale = unitScale();
    const bool across = scroll.horizontalBar;
    const bool down = scroll.verticalBar;
    const int w = widget_->width();
    const int h = widget_->height();
    const auto pixels = [scale](float units) { return static_cast<int>(units * scale); };
    // The last value is the largest offset, content less page. With a content of 500 units, a page
    // of 200 and a scale of 2 the bar runs to 600 pixels, with a page of 400. Fractions are cut
    // off.
    area->setHoriScrollBar(across,
                           QRect(0, h - kBarThickness, down ? w - kBarThickness : w, kBarThickness),
                           pixels(scroll.horizontal), pixels(scroll.pageWidth),
                           pixels(scroll.contentWidth - scroll.pageWidth));
    area->setVertScrollBar(
        down, QRect(w - kBarThickness, 0, kBarThickness, across ? h - kBarThickness : h),
        pixels(scroll.vertical), pixels(scroll.pageHeight),
        pixels(scroll.contentHeight - scroll.pageHeight));
}

// The value is in pixels and scrollTo takes units, horizontal offset first. The offset of the
// other direction is passed back unchanged: with records running downwards the vertical one
// belongs to the lines, otherwise to the cross axis.
bool GGrid::scrollHorizontally(int value) {
    const bool downwards = layout.orientation() == RecordsDownwards;
    layout.scrollTo(value / unitScale(), downwards ? layout.lineOffset() : layout.crossOffset());
    buildCells();
    return true;
}

bool GGrid::scrollVertically(int value) {
    const bool downwards = layout.orientation() == RecordsDownwards;
    layout.scrollTo(downwards ? layout.crossOffset() : layout.lineOffset(), value / unitScale());
    buildCells();
    return true;
}

void GGrid::relayout(bool recompute) {
    layOut(recompute);
    update();
}

// Without recompute the tree is taken again before the layout; with it the lines are rebuilt from
// the tree as it stands. Nothing here asks for a repaint, which relayout adds.
void GGrid::layOut(bool recompute) {
    if (recompute) {
        layout.lines.syncLines(layout, true);
        layout.relayoutSynced();
    } else {
        updateTree();
        layout.relayout();
    }
    updateScrollBars();
    buildCells();
}

// A tree with a table id of its own keeps it, and an empty header name is not applied. The
// const_cast is needed because dataTree hands out a const reference, while naming the table
// changes the tree shown.
void GGrid::nameHeaderTable() {
    kiv::BTree& tree = const_cast<kiv::BTree&>(dataTree());
    if (tree.isValid() && tree.metaDefine().id().empty() &&
        !layout.lines.headerArea.tableName.empty()) {
        tree.setAttrMetaDefine(kiv::toWString(layout.lines.headerArea.tableName));
    }
}

void GGrid::paint(QPainter& painter, const QRect& rect, const QRect& dirty) {
    nameHeaderTable();
    beginPaintPass(painter.device());
    painter.save();
    // Filled before the transform is set, because dirty is in pixels. What follows is drawn in
    // layout units.
    painter.fillRect(dirty, view.background);
    const float s = unitScale();
    painter.setTransform(QTransform::fromScale(s, s));
    view.paintRowBackgrounds(painter);
    // The dirty rectangle in units: at a scale of 2, pixels (10, 20, 100, 50) become (5, 10, 50,
    // 25). The order of the calls below is the stacking order, with the frames drawn last and so
    // on top.
    const QRectF dirtyUnits(dirty.x() / s, dirty.y() / s, dirty.width() / s, dirty.height() / s);
    view.paintRulers(painter, dirtyUnits);
    paintGridLines(painter, rect);
    view.paintFrames(painter, dirtyUnits);
    painter.restore();
}

void GGrid::paintGridLines(QPainter& painter, const QRect& rect) {
    painter.save();
    // A pen of width 0 is cosmetic in Qt, so the lines stay one pixel wide at any zoom.
    painter.setPen(QPen(view.gridColour, 0, Qt::PenStyle(gridLineStyle)));
    {
        // The lines leave the painter's transform as it was before it is restored.
        AxisLines gridLines(painter);
        const float s = unitScale();
        const double width = rect.width() / s;
        const double height = rect.height() / s;
        const std::vector<GLineSegment>& lines = layout.lineView.segments;
        const std::vector<GAxisSegment>& columns = layout.crossView.segments;
        const bool downwards = layout.orientation() == RecordsDownwards;
        // Lines across the records' direction at the cross segments' ends, and along it at the
        // line segments' ends; a header segment gets no line after it.
        const bool crossLines = downwards ? verticalGridLines : horizontalGridLines;
        const bool lineLines = downwards ? horizontalGridLines : verticalGridLines;
        if (crossLines && !lines.empty()) {
            // Unit 0 is the header line. If it comes first the grid lines start at its end, so a
            // header ending at 30 keeps 0 to 30 free; otherwise they start at the edge.
            const double from = lines.front().unit != 0 ? 0 : lines.front().end;
            for (const GAxisSegment& column : columns) {
                if (column.index <= 0) continue;
                if (downwards) {
                    gridLines.draw(QPointF(column.end, from), QPointF(column.end, height));
                } else {
                    gridLines.draw(QPointF(from, column.end), QPointF(width, column.end));
                }
            }
        }
        if (lineLines && !columns.empty()) {
            const double from = columns.front().index != 0 ? 0 : columns.front().end;
            for (const GLineSegment& line : lines) {
                if (line.unit <= 0) continue;
                if (downwards) {
                    gridLines.draw(QPointF(from, line.end), QPointF(width, line.end));
                } else {
                    gridLines.draw(QPointF(line.end, from), QPointF(line.end, height));
                }
            }
        }
    }
    painter.restore();
}

bool GGrid::isReadOnly() const {
    return isViewReadOnly();
}

void GGrid::update() {
    if (widget_ != nullptr) widget_->update();
}

void GGrid::releaseLines() {
    view.resizeMatrix(0, 0);
    view.selection.clearHover();
}

void GGrid::forgetHover() {
    view.selection.clearHover();
}

void GGrid::remapSelection(const GRepeatLayout& lines) {
    view.selection.remap(lines);
}

void GGrid::clearSelection() {
    view.selection.clearSelection();
}

void GGrid::selectLine(GLine* line) {
    view.selection.select(line, false);
}

// The font scale brings the device's resolution back to 96 dpi: a device of 192 dpi gives 0.5. A
// null device or one reporting 0 dpi leaves the scale of the previous pass in force.
void GGrid::beginPaintPass(QPaintDevice* device) {
    paintDevice_ = device;
    if (device != nullptr && device->logicalDpiX() > 0) {
        fontScale_ = float(96.0 / device->logicalDpiX());
    }
}

// A field whose value cannot be read counts as handled and answers true without a request.
// Otherwise the value travels in a record under the empty name, and any answer but 0 means it was
// accepted.
bool GGrid::writeField(kiv::BField& field) {
    if (isReadOnly()) return false;
    kiv::data::Variant value;
    if (!field.get(value)) return true;
    kiv::data::Record values;
    values.setValueByName("", value);
    const std::wstring& name = field.realDefine().name();
    kiv::mvc3::IDBView* view = boundView();
    const int answer = view != nullptr
                           ? view->requestEditing(field.objectId(), name, values)
                           : localSource().requestEditing(field.objectId(), name, values);
    return answer != 0;
}

void GGrid::onEditorEnter(bool focus) {
    G3::IEditor* editor = cache_.currentEditor();
    if (editor == nullptr || !hasData()) return;
    // Copied before endEdit, so that the search for the next cell does not depend on the editor
    // still being there.
    const std::string recordId = editor->recordId;
    const std::wstring field = editor->fieldName;
    // An edit that does not end keeps the focus where it is and stops the move to the next cell,
    // as does switching autoEnterNextEditor off.
    if (!cache_.endEdit(true) || !autoEnterNextEditor) return;
    if (focus && widget_ != nullptr) widget_->setFocus(Qt::OtherFocusReason);
    if (isReadOnly()) return;
    // One attempt at the next editable cell: a refused one ends the sequence.
    std::string nextKey;
    std::wstring nextField;
    if (!layout.lines.nextEditableField(recordId, field, nextKey, nextField)) return;
    if (requestEnterEdit(nextKey, nextField) != 0) beginEditAt(KeyOrToggle, nextKey, nextField);
}

void GGrid::onEditorCommit(bool focus) {
    if (cache_.currentEditor() == nullptr) return;
    cache_.endEdit(true);
    if (focus && widget_ != nullptr) widget_->setFocus(Qt::OtherFocusReason);
}

// Passes false to endEdit where enter and commit pass true. It does nothing without a current
// editor, so runAction can call it freely before clearing a field.
void GGrid::onEditorCancel(bool focus) {
    if (cache_.currentEditor() == nullptr) return;
    cache_.endEdit(false);
    if (focus && widget_ != nullptr) widget_->setFocus(Qt::OtherFocusReason);
}

bool GGrid::containsKey(const std::string& key) {
    if (key.empty() || !hasData()) return false;
    kiv::BTree node;
    return getRecord(key, node) == RESULT_OK && node.isValid();
}

// The editor options of the first part in the line's area that shows the field and has any.
const kiv::data::Record& GGrid::editorDefine(const std::string& key, const std::wstring& field) {
    // In form mode lines are looked up under the empty key whatever the record, as beginEditAt
    // does too.
    const GLine* line = lineOf(formMode ? std::string() : key);
    const GArea* area = line != nullptr && line->object != nullptr ? line->object->area : nullptr;
    if (area == nullptr) return kiv::data::Record::nil();
    for (const auto& entry : area->binds) {
        const auto found = entry.second->partsByKey.find(field);
        if (found == entry.second->partsByKey.end()) continue;
        const kiv::data::Record& options = found->second->editorOptions;
        // A part with empty options does not end the search, so a later bind showing the same
        // field can still supply them.
        if (options.isValid() && (options.propertyCount() != 0 || options.count() != 0)) {
            return options;
        }
    }
    return kiv::data::Record::nil();
}

// All four pointers are dereferenced, so none may be null. The listeners fill items and editable
// in place.
bool GGrid::initCustomCombox(const std::string* recordId, const std::wstring* field,
                             std::vector<std::wstring>* items, bool* editable) {
    return sendSignal(
               kiv::gui::SignalDef{"kiv.grid3.feature.signal.customcombox.init", "#B #C +C )7"},
               *recordId, *field, *items, *editable) == RESULT_OK;
}

bool GGrid::formatField(kiv::BField& field, std::wstring* text) {
    // sendSignal takes its values by non-const reference and passes on their addresses, so the id
    // and name need local variables that live through the call.
    std::string id = field.objectId();
    std::wstring name = field.realDefine().name();
    return sendSignal(kiv::gui::SignalDef{"kiv.grid3.signal.field.format", "#B #C )C"}, id, name,
                      *text) == RESULT_OK;
}

bool GGrid::fieldTooltip(const std::string* key, const std::wstring* field, std::wstring* text) {
    return sendSignal(kiv::gui::SignalDef{"kiv.grid3.signal.field.tooltip", "#B #C )C"}, *key,
                      *field, *text) == RESULT_OK;
}

bool GGrid::setCellStyle(int styleId, const kiv::data::Record& style) {
    if (styleId == 0) return false;
    auto made = std::make_unique<GCellStyle>();
    // The record is read into a new style first, so one that cannot be read leaves the existing
    // style and its assignments untouched.
    if (!made->read(style)) return false;
    GCellStyle* replaced = nullptr;
    const auto old = cellStyles_.find(styleId);
    if (old != cellStyles_.end()) replaced = old->second.get();
    GCellStyle* stored = made.get();
    // Assignments of the replaced style follow the new one, so none is left dangling.
    for (auto& record : recordFieldStyles_) {
        for (auto& field : record.second) {
            if (field.second == replaced) field.second = stored;
        }
    }
    for (auto& field : fieldStyles_) {
        if (field.second == replaced) field.second = stored;
    }
    // This assignment destroys the replaced style, so it must come after the loops that compare
    // with its address. For a new id replaced is null and matches nothing, since setFieldStyle
    // stores only pointers of existing styles.
    cellStyles_[styleId] = std::move(made);
    update();
    return true;
}

// An empty record id addresses the field in every record. The answer is false when the style id is
// unknown or, on removal, when there was no such assignment, and then no repaint is asked for.
bool GGrid::setFieldStyle(const std::string& recordId, const std::wstring& field, int styleId) {
    if (styleId != 0) {
        const auto style = cellStyles_.find(styleId);
        if (style == cellStyles_.end()) return false;
        if (recordId.empty()) {
            fieldStyles_[field] = style->second.get();
        } else {
            recordFieldStyles_[recordId][field] = style->second.get();
        }
        update();
        return true;
    }
    if (recordId.empty()) {
        if (fieldStyles_.erase(field) == 0) return false;
    } else {
        const auto record = recordFieldStyles_.find(recordId);
        if (record == recordFieldStyles_.end() || record->second.erase(field) == 0) return false;
        // A record without assignments left is dropped, so the map does not fill up with empty
        // entries.
        if (record->second.empty()) recordFieldStyles_.erase(record);
    }
    update();
    return true;
}

void GGrid::clearFieldStyles() {
    recordFieldStyles_.clear();
    fieldStyles_.clear();
    update();
}

// The fallback works field by field: if a record has a style for one field only, its other fields
// still take the style assigned to them for all records.
GCellStyle* GGrid::assignedStyle(const std::string& recordId, const std::wstring& field) const {
    const auto record = recordFieldStyles_.find(recordId);
    if (record != recordFieldStyles_.end()) {
        const auto style = record->second.find(field);
        if (style != record->second.end()) return style->second;
    }
    const auto style = fieldStyles_.find(field);
    return style != fieldStyles_.end() ? style->second : nullptr;
}

// The two parts are judged separately, so a colour text that does not parse keeps the old colour
// while the style number is still taken. The caller has to repaint when the answer is true.
bool GGrid::setFolderStyle(int style, const std::string& colour) {
    bool changed = false;
    if (style != folderStyle_) {
        folderStyle_ = style;
        changed = true;
    }
    QColor parsed;
    if (G3::parseColorText(colour, parsed) && parsed != folderColour_) {
        folderColour_ = parsed;
        changed = true;
    }
    return changed;
}

void GGrid::folderStyle(int& style, std::string& colour) const {
    style = folderStyle_;
    char text[64];
    // Alpha is written only when the colour is not opaque: opaque red gives "255,0,0", and the
    // same red at alpha 128 gives "255,0,0,128".
    if (folderColour_.alpha() == 255) {
        std::snprintf(text, sizeof text, "%d,%d,%d", folderColour_.red(), folderColour_.green(),
                      folderColour_.blue());
    } else {
        std::snprintf(text, sizeof text, "%d,%d,%d,%d", folderColour_.red(), folderColour_.green(),
                      folderColour_.blue(), folderColour_.alpha());
    }
    colour = text;
}

void GGrid::setGridLine(bool horizontal, bool vertical) {
    horizontalGridLines = horizontal;
    verticalGridLines = vertical;
    update();
}

const QImage* GGrid::triangleImage(int which) const {
    if (triangles_ == nullptr || which < 0 || which >= int(triangles_->size())) return nullptr;
    return &(*triangles_)[std::size_t(which)];
}

void GGrid::postActionEvent() {
    if (widget_ != nullptr) {
        // The event must be allocated with new, because Qt's event queue takes ownership of it and
        // deletes it.
        QCoreApplication::postEvent(widget_, new QEvent(QEvent::Type(kActionEvent)));
    }
}

void GGrid::postAction(int code, int flags, const std::string& recordId,
                       const std::wstring& field) {
    if (widget_ == nullptr) return;
    // A record has at most one entry in the queue. A click queued with MoveCursor (1) and followed
    // by OpenEditor (8) becomes one action with flags 9 and the later code; an empty field keeps
    // the earlier one. The merged entry relies on the event already posted for it.
    for (PostedAction& queued : posted_) {
        if (queued.recordId != recordId) continue;
        queued.flags |= flags;
        queued.code = code;
        if (!field.empty()) queued.field = field;
        return;
    }
    posted_.push_back({flags, code, recordId, field});
    // While the queue waits for data no event is posted; resumePostedActions posts it once data is
    // there.
    if (!actionsWaiting_) postActionEvent();
}

void GGrid::resumePostedActions() {
    if (!actionsWaiting_ || posted_.empty() || !hasData()) return;
    actionsWaiting_ = false;
    postActionEvent();
}

bool GGrid::runPostedActions() {
    if (widget_ == nullptr) return false;
    if (posted_.empty()) return false;
    if (!hasData()) {
        // Nothing can run before data arrives: wait without keeping the event loop busy.
        actionsWaiting_ = true;
        return false;
    }
    // Copied and removed before it runs, since running it may queue further actions or clear the
    // queue through refresh.
    const PostedAction action = posted_.front();
    posted_.erase(posted_.begin());
    const bool known = containsKey(action.recordId);
    if (known) runAction(action);
    // One event runs one action, so the rest need another event. This also holds when the record
    // of this one was not found and its action was dropped.
    if (!posted_.empty()) postActionEvent();
    return known;
}

int GGrid::requestEnterEdit(const std::string& recordId, const std::wstring& field) {
    kiv::mvc3::IDBView* view = boundView();
    return view != nullptr ? view->requestEnterEdit(recordId, field)
                           : localSource().requestEnterEdit(recordId, field);
}

// Clearing, opening the editor, sending the action and moving the cursor exclude each other, in
// this order. Flags 9 open the editor without moving the cursor here, but in a read-only grid they
// fall through to the cursor move. The fold signal is independent and may follow any of them,
// unless clearing returned early.
void GGrid::runAction(const PostedAction& action) {
    if (action.code == ClearField) {
        onEditorCancel(true);
        kiv::BTree node;
        kiv::BField value;
        if (getRecord(action.recordId, node) != RESULT_OK || !node.getValue(action.field, value) ||
            !value.isValueValid()) {
            return;
        }
        if (requestEnterEdit(action.recordId, action.field) == 0) return;
        // An empty value through the exit-edit request, which its listeners may refuse.
        const kiv::data::Record cleared;
        if (kiv::mvc3::IDBView* view = boundView()) {
            view->commitEdit(action.recordId, action.field, cleared);
        } else {
            localSource().setFieldValue(action.recordId, action.field, cleared);
        }
    } else if ((action.flags & OpenEditor) != 0 && !isReadOnly()) {
        if (requestEnterEdit(action.recordId, action.field) == RESULT_OK) {
            beginEditAt(action.code, action.recordId, action.field);
        }
    } else if ((action.flags & SendAction) != 0) {
        std::string id = action.recordId;
        std::wstring field = action.field;
        sendSignal(kiv::grid3::kGridActionSignal, id, field);
    } else if ((action.flags & MoveCursor) != 0) {
        if (kiv::mvc3::IDBView* view = boundView()) {
            view->selectObject(action.recordId, action.field);
        } else {
            localSource().setCursor(action.recordId, action.field);
        }
    }
    if ((action.flags & SendFold) != 0) {
        std::string id = action.recordId;
        // For a fold the field carries the new state instead of a field name: "expand" opens, any
        // other text closes.
        bool expanded = action.field == L"expand";
        sendSignal(kiv::grid3::kGridFoldSignal, id, expanded);
    }
}

int GGrid::treeLevels() {
    const kiv::BTreeView* tree = dataTree().treeview();
    return tree != nullptr ? tree->level() : 1;
}

// The scrolling section is searched first, so the locked one answers only for keys not found
// there.
GLine* GGrid::lineOf(const std::string& recordId) const {
    GLine* line = layout.lines.scrolling.lineForKey(recordId);
    return line != nullptr ? line : layout.lines.locked.lineForKey(recordId);
}

// True does not mean that an editor is open: a record without a line and a field without an editor
// also answer true. Only a read-only grid answers false.
bool GGrid::beginEditAt(int code, const std::string& recordId, const std::wstring& field) {
    if (isReadOnly()) return false;
    const std::string key = formMode ? std::string() : recordId;
    GLine* line = lineOf(key);
    if (line == nullptr) return true;
    if (line->beginEdit(code, this, field) == nullptr) return true;
    // A dialog editor may have reloaded the data meanwhile.
    if (lineOf(key) == nullptr) onEditorCancel(false);
    return true;
}

void GGrid::setColumnWidth(const std::wstring& field, float width, bool flag) {
    if (kiv::mvc3::IDBView* view = boundView()) view->setFieldSetting(field, width, flag, false);
}

bool GGrid::setDBView(kiv::IComponent* dbView) {
    if (!G3::DBObject::setDBView(dbView)) return false;
    // The flag starts out true, so the first binding applies the definition as well. Unbinding
    // leaves it set for the next view.
    if (dbView != nullptr && bindDefineChanged_) {
        fieldList.clear();
        sortField.clear();
        clearPostedActions();
        if (bindDefine_.propertyCount() != 0 || bindDefine_.count() != 0) {
            setBindDefine(bindDefine_);
        } else {
            // An empty definition record means there is nothing to apply, and the lines are synced
            // from the data's fields instead.
            ensureFieldList(false);
            layout.lines.syncLines(layout, true);
        }
        nameHeaderTable();
        bindDefineChanged_ = false;
    }
    view.selection.clearSelection();
    cache_.clear();
    // The offsets belong to the data shown before and must be reset ahead of refresh, which lays
    // out with them.
    layout.crossView.scrollOffset = 0;
    layout.lineView.scrollOffset = 0;
    refresh(1, true);
    return true;
}

bool GGrid::setBindDefine(const kiv::data::Record& define) {
    // setDBView passes bindDefine_ itself, and the address test spares comparing and copying the
    // record onto itself. An equal record does not raise the flag, but is still applied below.
    if (&define != &bindDefine_ && !kiv::data::Record::compare(define, bindDefine_)) {
        bindDefine_.copyFrom(define);
        bindDefineChanged_ = true;
    }
    // Sizes set for the old columns are dropped before the new definition is read, and they stay
    // dropped even if it is refused.
    layout.crossAxis.clearSizes();
    if (!layout.lines.setDefine(bindDefine_, layout)) return false;
    if (hasData()) {
        for (const std::wstring& field : fieldList) setColumnWidth(field, 1.0f, true);
    }
    return true;
}

void GGrid::ensureFieldList(bool rebuildLines) {
    const kiv::BTree& tree = dataTree();
    // A list that is already filled is left alone, so repeated calls are cheap. To have it taken
    // from new data, fieldList must be cleared first, as setDBView does.
    if (!autoHeader || !fieldList.empty() || !tree.isValid()) return;
    const kiv::BTableMetaDefine& meta = tree.metaDefine();
    if (!meta.isValid()) return;
    std::vector<std::wstring> names;
    meta.fields(names);
    for (const std::wstring& name : names) {
        fieldList.push_back(name);
        setColumnWidth(name, 1.0f, false);
    }
    if (rebuildLines) layout.lines.syncLines(layout, true);
}

void GGrid::ensureAutoHeader() {
    if (!autoHeader || !hasData() || layout.lines.defined()) return;
    layout.lines.buildAutoHeader(layout);
}

// The tree must be current before the field list and the automatic header are taken from it, and
// both before the sync that builds the lines. Without data the sync still runs.
void GGrid::reloadNow() {
    if (hasData()) {
        updateTree();
        ensureFieldList(false);
        ensureAutoHeader();
    }
    layout.lines.syncLines(layout, true);
    // The field list sizes columns only: the sections the sync laid out stand.
    ensureFieldList(false);
    layout.relayoutSynced();
    updateScrollBars();
    buildCells();
    update();
}

void GGrid::syncCurrentRowNow() {
    // A form has no current row to select, so it is laid out again to show the cursor's record.
    if (formMode) {
        refresh(0, true);
        update();
        return;
    }
    if (!hasData()) return;
    std::string key;
    kiv::mvc3::IDBView* bound = boundView();
    const int answer =
        bound != nullptr ? bound->getCurrentObjectId(key) : localSource().getCursor(key);
    if (answer != RESULT_OK) return;
    // An empty key is looked for among the scrolling lines only, while a record's key may also
    // match a locked line. Without a matching line the selection is cleared, so no stale row stays
    // marked.
    GLine* line = key.empty() ? layout.lines.scrolling.lineForKey(std::string()) : lineOf(key);
    if (line == nullptr) {
        view.selection.clearSelection();
        update();
        return;
    }
    view.selection.select(line, true);
    // Scrolled into view through the cell step: the current-line step refuses a line already
    // selected, so it would never scroll here.
    view.setCurrentCell(line, std::wstring());
}

// Both parameters are ignored. Queued actions are dropped, so an action meant to survive must be
// posted after the refresh. The tree is not taken again here; callers that need that call
// updateTree first.
void GGrid::refresh(int, bool) {
    clearPostedActions();
    ensureFieldList(false);
    layout.relayout();
    updateScrollBars();
    buildCells();
    update();
}

void GGrid::setFieldCheckStates(const kiv::data::Record& states) {
    // The states are copied first and the header reads the copy, which headerCheckStates also
    // hands out.
    checkStates.copyFrom(states);
    layout.lines.headerArea.readCheckStates(checkStates);
    update();
}

// The tree and the lines go before the selection and the cache are emptied, and refresh comes last
// so that it lays out the empty state from offset 0.
void GGrid::clear() {
    dropTree();
    layout.lines.dropLines();
    view.selection.clearSelection();
    cache_.clear();
    layout.crossView.scrollOffset = 0;
    layout.lineView.scrollOffset = 0;
    refresh(1, true);
}

void GGrid::resetAndRefresh() {
    // Without data nothing is touched, so the present lines and selection stay.
    if (!hasData()) return;
    updateTree();
    ensureFieldList(false);
    ensureAutoHeader();
    // Dropped after the header is ensured, so that the layout in refresh starts without the old
    // lines. The selection and cache are emptied with them, as they would otherwise refer to the
    // old rows.
    layout.lines.dropLines();
    view.selection.clearSelection();
    cache_.clear();
    layout.crossView.scrollOffset = 0;
    layout.lineView.scrollOffset = 0;
    refresh(1, true);
}
