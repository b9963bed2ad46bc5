// The in-cell editing of the view-model core: at most one editor is current; it begins on a
// click through the grid, ends, is cancelled or moves on through its grid's editor events.

#include <QImage>
#include <QPainter>
#include <map>
#include <string>
#include <vector>

#include "kiv.grid/cellevents.h"
#include "kiv.grid/engine/celleditorfactory.h"
#include "kiv.grid/engine/gridpainting.h"
#include "kiv.grid/engine/rowitem.h"
#include "kiv.grid/engine/viewmodelcore.h"
#include "kiv.grid/idatamodel.h"
#include "kiv.grid/idbfactory.h"
#include "kiv.grid/ieditor.h"
#include "kiv.grid/igrid.h"
#include "kiv.grid/igridview.h"
#include "kiv.grid/irender.h"
#include "kiv/bundle/guiabout.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventslotweakhandle.h"

namespace kiv::grid {

namespace {

enum MouseKind { kMove, kPress, kRelease, kDoubleClick };

// The GUI bundle's message box; skipped when the bundle cannot be found.
void showAboutBox(const std::wstring& caption, const std::wstring& text) {
    showGuiAbout(nullptr, caption, text);
}

}  // namespace

EditMessageSink ViewModelCore::messageSink_ = &showAboutBox;

void ViewModelCore::setMessageSink(EditMessageSink sink) {
    messageSink_ = sink != nullptr ? sink : &showAboutBox;
}

Grid* ViewModelCore::editorGrid() const {
    IEditor* editor = IEditor::cast(editor_);
    if (editor == nullptr) return nullptr;
    IComponent* model = editor->model();
    if (IGrid::cast(model) == nullptr) return nullptr;
    auto* grid = reinterpret_cast<Grid*>(model->owner());
    // Only a grid of this core.
    for (const auto& [id, registered] : grids_)
        if (registered == grid) return grid;
    return nullptr;
}

bool ViewModelCore::editorLocation(RowItem*& row, std::string& field) const {
    row = nullptr;
    field.clear();
    IEditor* editor = IEditor::cast(editor_);
    Grid* grid = editorGrid();
    if (editor == nullptr || grid == nullptr) return false;
    RowHandle serial = 0;
    if (editor->location(serial, field) != RESULT_OK) return false;
    row = grid->row(serial);
    return true;
}

void ViewModelCore::releaseEditor() {
    IComponent* editor = editor_;
    editor_ = nullptr;
    if (editor != nullptr) editor->release();
}

void ViewModelCore::resetEditorSlot() {
    // Taken out first: a render that goes (a grid render's nested rows) may free rows whose
    // renders the caches hold.
    for (auto* cache : {&sharedRenders_, &ownerRenders_}) {
        std::map<std::string, IComponent*> renders;
        renders.swap(*cache);
        for (auto& [key, render] : renders)
            if (render != nullptr) render->release();
    }
    releaseEditor();
}

bool ViewModelCore::isForeign(IComponent* editor) const {
    return editor != nullptr && editor != editor_;
}

void ViewModelCore::showForeignEditor() const {
    messageSink_(L"内部错误", L"不是当前编辑器");
}

RESULT ViewModelCore::beginEdit(Grid& grid, RowItem& row, const std::string& field,
                                bool& editable) {
    bool loadFailed = false;
    return startEdit(grid, row, field, editable, loadFailed);
}

RESULT ViewModelCore::startEdit(Grid& grid, RowItem& row, const std::string& field, bool& editable,
                                bool& loadFailed) {
    editable = true;
    loadFailed = false;
    if (gridView_ != nullptr) {
        if (auto* group = gui::IFocusGroup::cast(gridView_->focusGroup()))
            if (group->focus(gridView_, false) != RESULT_OK) return RESULT_NONE;
    }
    if (endEdit(true) != RESULT_OK || field.empty()) return RESULT_NONE;
    TemplateField* item = row.rowTemplate != nullptr ? row.rowTemplate->field(field) : nullptr;
    if (item == nullptr || item->cellType == nullptr) return RESULT_NONE;
    IComponent* record = nullptr;
    data::RecordRef object;
    if (!rowObject(&grid, &row, record, object)) return RESULT_NONE;
    editable = false;
    if (dataModel_->canEdit(record, object.record(), field, editable) != RESULT_OK || !editable)
        return RESULT_NONE;
    if (!createEditor(item->cellType)) {
        editable = false;
        return RESULT_NONE;
    }
    IEditor* editor = IEditor::cast(editor_);
    editor->setEventHandler(grid.component());
    editor->create(grid.component(), row.serial(), field, item->style(styleTable()), gridView_);
    editor->setRequiredStatus(item->required);
    if (dataModel_->loadEditor(record, object.record(), field, editor_) == RESULT_OK) {
        auto* widget = gui::IWidget::cast(editor->widget());
        if (widget != nullptr) widget->stackUnder(nullptr);
        paintEditorGrid();
        editor->connectWidget();
        if (widget == nullptr && gridView_ != nullptr) gridView_->setFocus();
        repaintGrid(&grid);
        return RESULT_OK;
    }
    releaseEditor();
    loadFailed = true;
    editable = false;
    messageSink_(L"创建编辑器错误", L"创建编辑器时遇到获取数据错误 !");
    return RESULT_NONE;
}

// Stops at the first editor whose data would not load: its message box has run a modal loop,
// after which the row may be gone.
bool ViewModelCore::editCurrentCell() {
    if (focused_ == nullptr || current_.row == nullptr || editor_ != nullptr) return false;
    Grid& grid = *focused_;
    RowItem& row = *current_.row;
    if (!grid.rowAxis().ancestorsOpen(row)) return false;
    std::vector<std::string> fields;
    if (!current_.field.empty()) fields.push_back(current_.field);
    const RecordTemplateData* cells = row.rowTemplate;
    for (int i = 0; cells != nullptr && i < cells->fieldCount(); ++i) {
        const TemplateField* field = cells->fieldAt(i);
        if (field != nullptr && field->name != current_.field) fields.push_back(field->name);
    }
    for (const std::string& field : fields) {
        bool editable = true;
        bool loadFailed = false;
        if (startEdit(grid, row, field, editable, loadFailed) == RESULT_OK) return true;
        if (loadFailed) return false;
    }
    return false;
}

RESULT ViewModelCore::endEdit(bool repaint) {
    if (editor_ == nullptr) return RESULT_OK;
    ComponentWeakHandle hold(editor_);
    Grid* grid = editorGrid();
    RowItem* row = nullptr;
    std::string field;
    IComponent* record = nullptr;
    data::RecordRef object;
    if (grid != nullptr && editorLocation(row, field) && row != nullptr && !field.empty() &&
        rowObject(grid, row, record, object)) {
        bool accepted = true;
        dataModel_->commitEditor(record, object.record(), field, editor_, accepted);
        if (!accepted) return RESULT_NONE;
        if (hold.get() == nullptr) return RESULT_OK;
        grid->rowAxis().refreshCell(row, field);
        if (auto* widget = gui::IWidget::cast(IEditor::cast(editor_)->widget()))
            widget->setMouseFocus();
        if (repaint) repaintGrid(grid);
    }
    releaseEditor();
    if (gridView_ != nullptr) gridView_->setFocus();
    return RESULT_OK;
}

// A foreign editor still shows its box; nothing else changes, and the answer is 0.
RESULT ViewModelCore::commitEdit(IComponent* editor) {
    if (isForeign(editor)) {
        showForeignEditor();
        return RESULT_NONE;
    }
    return endEdit(true);
}

RESULT ViewModelCore::cancelEdit(IComponent* editor) {
    if (isForeign(editor)) {
        showForeignEditor();
        return RESULT_NONE;
    }
    releaseEditor();
    return RESULT_OK;
}

RESULT ViewModelCore::editorChanged(IComponent* editor) {
    if (isForeign(editor)) {
        showForeignEditor();
        return RESULT_NONE;
    }
    Grid* grid = editorGrid();
    RowItem* row = nullptr;
    std::string field;
    IComponent* record = nullptr;
    data::RecordRef object;
    if (grid == nullptr || !editorLocation(row, field) || row == nullptr || field.empty() ||
        !rowObject(grid, row, record, object))
        return RESULT_NONE;
    if (dataModel_->editorChanged(record, object.record(), field, editor_) != RESULT_OK)
        return RESULT_NONE;
    grid->rowAxis().refreshCell(row, field);
    return RESULT_OK;
}

RESULT ViewModelCore::nextEdit(IComponent* editor) {
    if (isForeign(editor)) {
        showForeignEditor();
        return RESULT_NONE;
    }
    Grid* grid = editorGrid();
    RowItem* row = nullptr;
    std::string field;
    editorLocation(row, field);
    if (endEdit(true) != RESULT_OK) return RESULT_NONE;
    if (grid == nullptr || row == nullptr || field.empty()) return RESULT_OK;
    RowItem* nextRow = nullptr;
    std::string nextField;
    // Stops, as editCurrentCell does, at the first editor whose data would not load.
    while (grid->rowAxis().cellAfter(row, field, nextRow, nextField)) {
        bool editable = true;
        bool loadFailed = false;
        if (startEdit(*grid, *nextRow, nextField, editable, loadFailed) == RESULT_OK || loadFailed)
            break;
        row = nextRow;
        field = nextField;
    }
    return RESULT_OK;
}

bool ViewModelCore::reloadEditor(RowItem* row, const std::string& field) {
    Grid* grid = editorGrid();
    RowItem* at = nullptr;
    std::string atField;
    IComponent* record = nullptr;
    data::RecordRef object;
    if (grid == nullptr || !editorLocation(at, atField) || at != row || atField != field ||
        !rowObject(grid, row, record, object))
        return false;
    return dataModel_->loadEditor(record, object.record(), field, editor_) == RESULT_OK;
}

bool ViewModelCore::forwardMouse(int kind, const MouseInfo& info, Grid* grid, RowItem* row,
                                 const std::string& field) {
    IEditor* editor = IEditor::cast(editor_);
    RowItem* at = nullptr;
    std::string atField;
    if (editor == nullptr || grid == nullptr || editorGrid() != grid ||
        !editorLocation(at, atField) || at != row || atField != field)
        return false;
    ComponentWeakHandle hold(editor_);
    RESULT answer = RESULT_NONE;
    switch (kind) {
        case kMove:
            answer = editor->mouseMoveEvent(&info);
            break;
        case kPress:
            answer = editor->mousePressEvent(&info);
            break;
        case kRelease:
            answer = editor->mouseReleaseEvent(&info);
            break;
        default:
            answer = editor->mouseDoubleClickEvent(&info);
            break;
    }
    if (answer == kHandledRepaint) {
        repaintGrid(grid);
        if (kind != kMove && hold.get() != nullptr) editorChanged(hold.get());
    }
    return true;
}

bool ViewModelCore::editorMouseMove(const MouseInfo& info, Grid* grid, RowItem* row,
                                    const std::string& f) {
    return forwardMouse(kMove, info, grid, row, f);
}

bool ViewModelCore::editorMousePress(const MouseInfo& info, Grid* grid, RowItem* row,
                                     const std::string& f) {
    return forwardMouse(kPress, info, grid, row, f);
}

bool ViewModelCore::editorMouseRelease(const MouseInfo& info, Grid* grid, RowItem* row,
                                       const std::string& f) {
    return forwardMouse(kRelease, info, grid, row, f);
}

bool ViewModelCore::editorDoubleClick(const MouseInfo& info, Grid* grid, RowItem* row,
                                      const std::string& f) {
    return forwardMouse(kDoubleClick, info, grid, row, f);
}

bool ViewModelCore::editorKey(const KeyInfo& key) {
    IEditor* editor = IEditor::cast(editor_);
    Grid* grid = editorGrid();
    if (editor == nullptr || grid == nullptr) return false;
    ComponentWeakHandle hold(editor_);
    if (editor->keyPressEvent(&key) != kHandledRepaint) return false;
    repaintGrid(grid);
    if (hold.get() != nullptr) editorChanged(hold.get());
    return true;
}

RESULT ViewModelCore::renderClick(int x, int y, int button, bool pressed, Grid* grid, RowItem* row,
                                  const std::string& field, const ItemRect& cellRect) {
    if (grid == nullptr || row == nullptr) return RESULT_NONE;
    RowItem* before = nullptr;
    std::string beforeField;
    const bool had = editorLocation(before, beforeField);
    const RESULT answer = grid->cellClicked(x, y, button, pressed, row, field);
    RowItem* now = nullptr;
    std::string nowField;
    if (pressed || button == 0 || !editorLocation(now, nowField)) return answer;
    if (had && now == before && nowField == beforeField) return answer;
    MouseInfo info;
    info.x = x - cellRect.left;
    info.y = y - cellRect.top;
    info.button = button;
    ComponentWeakHandle hold(editor_);
    if (IEditor::cast(editor_)->mouseReleaseEvent(&info) == kHandledRepaint) {
        if (hold.get() != nullptr) editorChanged(hold.get());
        return kHandledRepaint;
    }
    return answer;
}

bool ViewModelCore::endEditIfOn(RowItem& row) {
    Grid* grid = editorGrid();
    RowItem* at = nullptr;
    std::string field;
    if (grid == nullptr || !editorLocation(at, field)) return true;
    if (!editorBelow(row)) return true;
    return endEdit(false) == RESULT_OK;
}

bool ViewModelCore::editorBelow(const RowItem& row) const {
    RowItem* at = nullptr;
    std::string field;
    if (!editorLocation(at, field)) return false;
    for (const RowItem* r = at; r != nullptr; r = r->parent)
        if (r == &row) return true;
    return false;
}

bool ViewModelCore::paintEditorGrid() {
    Grid* grid = editorGrid();
    if (grid == nullptr || gridView_ == nullptr) return false;
    const ItemRect& rect = grid->rect();
    GridCanvas canvas;
    if (gridView_->canvas(rect.left, rect.top, rect.right, rect.bottom, false, canvas) == RESULT_OK)
        directPaint(*grid, canvas);
    return false;
}

bool ViewModelCore::createEditor(const CellType* type) {
    releaseEditor();
    if (type == nullptr) return false;
    cacheDbFactory();
    IDBFactory* factory = IDBFactory::cast(dbFactory_);
    if (factory == nullptr) return false;
    editor_ = makeCellEditor(*factory, *type);
    return editor_ != nullptr;
}

IComponent* ViewModelCore::renderFor(const std::string& dataType, const std::wstring& name,
                                     const std::string& ownerKey, const std::string& sharedKey) {
    cacheDbFactory();
    auto shared = sharedRenders_.find(sharedKey);
    if (shared != sharedRenders_.end()) return shared->second;
    auto own = ownerRenders_.find(ownerKey);
    if (own != ownerRenders_.end()) return own->second;
    IDBFactory* factory = IDBFactory::cast(dbFactory_);
    std::string id;
    if (factory == nullptr || factory->renderId(dataType, name, id) != RESULT_OK) return nullptr;
    IComponent* made = createComponent(id, nullptr);
    IRender* render = IRender::cast(made);
    if (render == nullptr) {
        if (made != nullptr) made->release();
        return nullptr;
    }
    (render->isShared() == RESULT_OK ? sharedRenders_[sharedKey] : ownerRenders_[ownerKey]) = made;
    return made;
}

IComponent* ViewModelCore::renderFor(const TemplateField& field, const RowItem& row) {
    if (field.cellType == nullptr) return nullptr;
    IComponent* render = renderFor(field.cellType->dataType, field.cellType->renderName,
                                   ownerRenderKey(field, row), sharedRenderKey(field));
    // A render without a formator of its own formats with the field's.
    if (field.formator) {
        if (auto* face = IRender::cast(render); face && face->formator() == nullptr)
            face->setFormator(field.formator.get());
    }
    return render;
}

}  // namespace kiv::grid
