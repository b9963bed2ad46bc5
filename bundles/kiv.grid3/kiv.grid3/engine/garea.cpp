/*
 * Keeps the areas that lay out a table's rows: an area owns cells and binds, and a bind ties one
 * cell to the parts shown in it. GAreaSet::areaFor finds or builds the area for a table and calls
 * finish once its binds are in place, since that step gathers pointers to their parts. The
 * remaining area methods walk the binds to exchange check states or to collect filter, group and
 * edit fields. During reading or painting, a bind's style can point for a while at one the grid
 * assigned to a record. findFieldByPath stands apart and follows a dotted name through table
 * references.
 */
#include "kiv.grid3/engine/garea.h"

#include "kiv.grid3/cells/gcache.h"
#include "kiv.grid3/data/dbobject.h"
#include "kiv.grid3/data/icontroller.h"
#include "kiv.grid3/engine/gridcontext.h"
#include "kiv.mvc3/idbview.h"
#include "kiv/base/result.h"
#include "kiv/base/textutils.h"
#include "kiv/store/btablemetadefine.h"
#include "kiv/store/tablemetamanager.h"

GArea::~GArea() {
    clearBinds();
}

// The order follows the pointers: editParts points at parts owned by the binds, and the binds
// point at cells and their styles. What points goes before what it points at.
void GArea::clearBinds() {
    editParts.clear();
    binds.clear();
    clearCells();
}

// The pointer is taken by reference so that a refused cell, null or with an id already present,
// stays with the caller. After success the caller's pointer is null.
bool GArea::addCell(std::unique_ptr<GCell>& cell) {
    if (cell == nullptr || cells.count(cell->id) != 0) return false;
    cell->owner = this;
    const std::wstring id = cell->id;
    cells[id] = std::move(cell);
    return true;
}

// The bind is filed under its cell's id, so it needs a cell. A bind already there is destroyed
// with its parts, which is why binds are added before finish collects part pointers.
void GArea::addBind(std::unique_ptr<Bind> bind) {
    const std::wstring name = bind->cell->id;
    binds[name] = std::move(bind);
}

void GArea::markFirstDataBind() {
    if (cells.empty()) return;
    // Goes by the order list rather than by the map, whose sequence says nothing about the layout.
    // Names without a bind and binds of other kinds are passed over: with a header first and data
    // second, the second is marked.
    for (const std::wstring& name : order) {
        const auto found = binds.find(name);
        if (found == binds.end() || found->second->kind != Bind::Data) continue;
        found->second->firstData = true;
        return;
    }
}

// Gathers non-owning pointers in layout order, and within a bind in the order its parts were
// added. It has to run again whenever binds or parts change.
void GArea::collectEditParts() {
    editParts.clear();
    for (const std::wstring& name : order) {
        const auto found = binds.find(name);
        if (found == binds.end()) continue;
        for (const auto& part : found->second->parts) {
            if (part->hasEditor()) editParts.push_back(part.get());
        }
    }
}

void GArea::finish() {
    computeExtent();
    markFirstDataBind();
    collectEditParts();
}

bool GArea::differsFromView(kiv::mvc3::IDBView* view) const {
    int columns = 0;
    if (view != nullptr) view->getFieldSettingCount(columns);
    // A null view counts as zero columns: it differs from an area with binds and matches one
    // without, and the loop that uses the view is then never entered.
    if (columns != int(binds.size())) return true;
    for (int i = 0; i < columns; ++i) {
        std::wstring name;
        float width = 0;
        bool first = false;
        bool second = false;
        if (view->getFieldSettingAt(i, name, width, first, second) != kiv::RESULT_OK) return true;
        // With equal counts, finding each of the view's distinct names among the binds means that
        // both hold the same set. Widths, flags and order are not compared, so a change in those
        // alone is no difference.
        if (binds.count(name) == 0) return true;
    }
    return false;
}

void GArea::readCheckStates(const kiv::data::Record& states) {
    for (auto& entry : binds) {
        Bind& bind = *entry.second;
        // Reset for each bind, so one without a stored state ends as not checkable. The checked
        // flag, in contrast, keeps its value unless a state is found.
        bind.checkable = false;
        if (bind.kind != Bind::SortHeader || bind.majorPart == nullptr) continue;
        if (bind.majorPart->type != GAreaPart::Label) continue;
        const kiv::data::Record& state = states.at(kiv::toString(bind.majorPart->key));
        if (!state.isValid()) continue;
        bool checkable = false;
        if (state.getValueByName("checkable", checkable)) bind.checkable = checkable;
        bool checked = false;
        state.getValueByName("checked", checked);
        bind.checked = checked;
    }
}

void GArea::writeCheckStates(kiv::data::Record& states) const {
    for (const auto& entry : binds) {
        const Bind& bind = *entry.second;
        if (!bind.checkable || bind.kind != Bind::SortHeader || bind.majorPart == nullptr) {
            continue;
        }
        const std::string name = kiv::toString(bind.majorPart->key);
        // An entry already there is updated and a missing one is added under the major part's key,
        // the same key readCheckStates looks up.
        kiv::data::Record& state = states.at(name).isValid() ? states.at(name) : states.push(name);
        state.setValueByName("checkable", 1);
        const bool checked = bind.majorPart->type == GAreaPart::Label && bind.checked;
        state.setValueByName("checked", checked ? 1 : 0);
    }
}

bool GArea::checkedFields(kiv::data::Record& out) const {
    int n = 0;
    for (const auto& entry : binds) {
        const Bind& bind = *entry.second;
        if (bind.kind != Bind::SortHeader || bind.majorPart == nullptr) continue;
        if (bind.majorPart->type != GAreaPart::Label) continue;
        // The number advances with each key written, so the names run "0", "1" and so on without
        // gaps, even when binds in between are skipped.
        out.setValueByName(std::to_string(n++), bind.majorPart->key);
    }
    return n > 0;
}

// The two lists run in parallel: filters[i] belongs to keys[i]. Parts with an empty filter go into
// neither.
void GArea::filterFields(std::vector<std::wstring>& keys,
                         std::vector<std::wstring>& filters) const {
    keys.clear();
    filters.clear();
    for (const auto& entry : binds) {
        for (const auto& part : entry.second->parts) {
            if (part->filter.empty()) continue;
            keys.push_back(part->key);
            filters.push_back(part->filter);
        }
    }
}

void GArea::groupFields(std::vector<std::wstring>& keys) const {
    keys.clear();
    for (const auto& entry : binds) {
        for (const auto& part : entry.second->parts) {
            if (part->groupable) keys.push_back(part->key);
        }
    }
}

// Part keys are unique within one bind but not across binds; when two binds have the field, the
// first in map order wins. The returned part remains owned by its bind.
GAreaPart* GArea::findPart(const std::wstring& field) const {
    for (const auto& entry : binds) {
        const auto found = entry.second->partsByKey.find(field);
        if (found != entry.second->partsByKey.end()) return found->second;
    }
    return nullptr;
}

// The style points into the cell, so the cell must not be null and must outlive the bind. The
// major key is the given name until a major part replaces it.
GArea::Bind::Bind(const std::wstring& name, GCell* boundCell, int bindKind)
    : kind(bindKind), majorKey(name), cell(boundCell), style(&boundCell->style) {}

bool GArea::Bind::addPart(std::unique_ptr<Part>& part, bool major) {
    if (part == nullptr || partsByKey.count(part->key) != 0) return false;
    if (part->type == Part::StaticText || part->type == Part::Image ||
        part->type == Part::Expression) {
        // Texts, images and expressions may repeat a key within a bind, so the position is
        // appended: two parts keyed "x", added first and second, become "x0" and "x1". A part
        // refused for a clash stays with the caller.
        const std::wstring numbered = part->key + std::to_wstring(parts.size());
        if (partsByKey.count(numbered) != 0) return false;
        part->key = numbered;
    }
    Part* added = part.get();
    added->bind = this;
    partsByKey[added->key] = added;
    parts.push_back(std::move(part));
    if (major) {
        majorPart = added;
        majorKey = added->key;
    }
    // The first part other than a spacer turns a bind of another kind into a data bind, while a
    // sort header stays one. That part also becomes the major one if none is set; a bind that is
    // already Data gets a major part just through the major argument.
    if (kind != Data && added->type != Part::Spacer) {
        if (kind != SortHeader) kind = Data;
        if (majorPart == nullptr) {
            majorPart = added;
            majorKey = added->key;
        }
    }
    return true;
}

// Points the bind at the style the grid assigned to this record and field, or at the cell's own if
// there is none. The bind is shared between records, so callers pair this with restoreStyle.
void GArea::Bind::resolveStyle(GridContext* grid, const std::string& recordId) {
    if (kind != Data || majorKey.empty()) return;
    GCellStyle* assigned = grid != nullptr ? grid->assignedStyle(recordId, majorKey) : nullptr;
    style = assigned != nullptr ? assigned : &cell->style;
}

void GArea::Bind::restoreStyle() {
    style = &cell->style;
}

// The text starts out as the key and keeps that value when addPart later appends a number to the
// key.
GAreaPart::GAreaPart(const std::wstring& partKey, const std::wstring& render,
                     const std::wstring& editor, float prefWidth, float prefHeight, int partType,
                     bool isEditable, GCellStyle* cellStyle)
    : text(partKey),
      key(partKey),
      preferredWidth(prefWidth),
      preferredHeight(prefHeight),
      type(partType),
      renderName(render),
      editorName(editor),
      editable(isEditable),
      listEditor(editor == L"combobox" || editor == L"objecteditor" || editor == L"customcombobox"),
      style(cellStyle) {}

G3::IRender* GAreaPart::render(G3::IController* controller) {
    GCache* cache = controller != nullptr ? controller->cache() : nullptr;
    if (cache == nullptr) return nullptr;
    // The remembered render holds for one cache generation; once the cache's number moves on, the
    // render is looked up anew.
    if (render_ != nullptr && renderGeneration_ == cache->renderGeneration()) return render_;
    render_ = nullptr;
    // Zero means no serial yet. Once drawn, the number stays with the part, so later lookups use
    // the same cache key as long as the render name is unchanged.
    if (serial_ == 0) serial_ = cache->newPartSerial();
    G3::IRender* found =
        cache->getRender(renderName, GCache::partKey(renderName, serial_), renderOptionsRecord);
    // A render without the Shared flag is returned but not remembered, so the next call asks the
    // cache again.
    if (found != nullptr && (found->flags & G3::IRender::Shared) != 0) {
        render_ = found;
        renderGeneration_ = cache->renderGeneration();
    }
    return found;
}

GAreaSet::GAreaSet(GridContext* grid)
    : context_(grid), grid_(grid != nullptr ? grid->owner() : nullptr) {}

GAreaSet::~GAreaSet() {
    clear();
}

// byName can list one area under several table names, so ownership lies in areas, and the names go
// first because they point into it.
void GAreaSet::clear() {
    byName.clear();
    areas.clear();
}

GArea* GAreaSet::areaFor(const std::wstring& tableName) {
    kiv::BTableMetaManager& manager = kiv::getMetaManager();
    const kiv::BMetaDefine& requested = manager.getMetaDefine(tableName);
    if (!requested.isValid()) return nullptr;
    // A table's own area comes first: the inclusion test only asks that shared fields agree, so
    // another table with the same fields (or a larger one) would otherwise lay its rows out.
    const auto exact = byName.find(tableName);
    if (exact != byName.end()) return exact->second;
    if (context_ != nullptr &&
        (context_->dbObject()->isBound() || context_->hasCustomDefinitions())) {
        GArea* best = nullptr;
        int bestCount = -1;
        for (const auto& entry : byName) {
            const kiv::BMetaDefine& own = manager.getMetaDefine(entry.second->tableName);
            // The fitting area with the most fields wins: of two that fit with 4 and 7 fields, the
            // one with 7 is taken. On a tie the earlier name in the map stays.
            if (!own.isValid() || !requested.isInclude(own) || own.count() <= bestCount) continue;
            best = entry.second;
            bestCount = own.count();
        }
        if (best != nullptr) {
            // Files the area under this name as well, so the next request ends at the exact lookup
            // above.
            byName[tableName] = best;
            return best;
        }
    }
    auto area = std::make_unique<GArea>();
    // Without data nothing is built, yet the area is still finished and filed under the name.
    // Later requests get that same area until clear is called.
    if (context_ != nullptr && context_->dbObject()->hasData()) {
        int columns = 0;
        kiv::mvc3::IDBView* view = context_->dbObject()->boundView();
        if (view != nullptr) view->getFieldSettingCount(columns);
        const kiv::BTableMetaDefine& own = context_->dataTree().metaDefine();
        int counter = 0;
        if (columns >= 1 && own.isValid() && own.id() == tableName) {
            area->buildFromTable(grid_, own, std::wstring(), counter);
        } else {
            std::set<std::wstring> visited;
            area->buildFromMeta(requested, std::wstring(), counter, visited);
        }
    }
    area->finish();
    GArea* made = area.get();
    byName[tableName] = made;
    areas.push_back(std::move(area));
    return made;
}

const kiv::BMetaDefine::Field& findFieldByPath(const kiv::BMetaDefine& meta,
                                               const std::wstring& path) {
    const kiv::BMetaDefine* define = &meta;
    std::wstring rest = path;
    // Each step walks one reference; a path has fewer steps than characters.
    for (std::size_t steps = 0; define->isValid() && steps <= path.size(); ++steps) {
        // The whole remaining path is tried before it is split, so a field whose own name contains
        // a dot is found. Otherwise "a.b.c" goes through the reference "a" and looks for "b.c" in
        // the table it refers to.
        const kiv::BMetaDefine::Field& field = define->fieldAt(rest);
        if (field.isValid()) return field;
        const std::size_t dot = rest.find(L'.');
        if (dot == std::wstring::npos) break;
        const kiv::BMetaDefine::Field& head = define->fieldAt(rest.substr(0, dot));
        // Just a single reference can be walked through; with any other head field the search ends
        // in the nil field, which callers can test with isValid.
        if (!head.isValid() || head.fieldType() != kiv::BFIELD_SINGLE_REFERENCE) break;
        define = &kiv::getMetaManager().getMetaDefine(head.referedMetaId());
        rest = rest.substr(dot + 1);
    }
    return kiv::BMetaDefine::Field::nil();
}
