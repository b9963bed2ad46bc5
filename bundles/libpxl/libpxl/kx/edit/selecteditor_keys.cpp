#include <QKeyEvent>
#include <QPoint>
#include <cstdint>
#include <iterator>
#include <map>
#include <utility>

#include "kx/data/data.h"
#include "kx/edit/contextmenu.h"
#include "kx/edit/deleteentities.h"
#include "kx/edit/exportentities.h"
#include "kx/edit/selecteditor.h"
#include "kx/entity/entity.h"
#include "kx/entity/set.h"
#include "kx/entity/setgrouping.h"
#include "kx/model/actionhistory.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/object/classdefine.h"
#include "kx/value/variable.h"

namespace kx {

namespace {

// Writes the object as a child named after its class; nothing without a class or on failure.
bool writeEntityChild(const DbObject* object, Data& parent) {
    const ClassDefine* definition = object ? object->classDefine() : nullptr;
    if (!definition) return false;
    Data child(definition->entityName());
    if (!definition->writeObject(object, child, true)) return false;
    parent.push(child);
    return true;
}

struct MenuEntry {
    const char* command;  // null: a separator
    const char* title;
    const char* icon;
};

void appendEntries(Data& menu, const MenuEntry* entries, int count, bool enabled, bool setEnabled) {
    for (int i = 0; i < count; ++i) {
        const MenuEntry& entry = entries[i];
        if (!entry.command) {
            menu.push("sp");
            continue;
        }
        Data& action = menu.push("action");
        action.setValue("command", entry.command);
        action.setValue("title", entry.title);
        if (entry.icon) action.setValue("icon", entry.icon);
        if (setEnabled) action.setValue("enabled", enabled);
    }
}

const MenuEntry kAlignEntries[] = {
    {"selection::align_left", "左对齐", nullptr},
    {"selection::align_right", "右对齐", nullptr},
    {"selection::align_top", "顶对齐", nullptr},
    {"selection::align_bottom", "底对齐", nullptr},
    {"selection::align_center_hori", "水平居中对齐", nullptr},
    {"selection::align_center_vert", "垂直居中对齐", nullptr},
    {nullptr, nullptr, nullptr},
    {"selection::same_space_hori", "水平等间距", nullptr},
    {"selection::same_space_vert", "垂直等间距", nullptr},
};

// After a modal loop or a tool callback: the view may be closed, or its editor replaced, and the
// editor gone with it. The view is taken before the call, never read from a dead editor.
}  // namespace

std::vector<DbObjectReader> SelectEditor::itemEntities() const {
    std::vector<DbObjectReader> list;
    list.reserve(items_.size());
    for (const SelectionItem* each : items_) list.emplace_back(each->entity());
    return list;
}

// ---- keys

bool SelectEditor::keyPress(QKeyEvent* event) {
    if (!event) return false;
    switch (event->key()) {
        case Qt::Key_Escape:
            // Only a copy-drag's own action is taken back; a move under way keeps its step.
            if (!copies_.empty()) cancelCopyDrag();
            clearSelection();
            view_.change();
            return true;
        case Qt::Key_Delete: {
            if (items_.empty()) return false;
            View* const view = &view_;
            const int deleted = deleteEntities(view_, itemEntities());
            if (!isActive(view, this)) return true;
            clearSelection();
            if (deleted > 0) view_.change();
            view_.actionChanged(VA_DELETE);
            return true;
        }
        case Qt::Key_Left:
        case Qt::Key_Up:
        case Qt::Key_Right:
        case Qt::Key_Down:
            return nudgeSelection(event->key());
        case Qt::Key_PageUp:
            return shiftDrawingIndex(1, "上移");
        case Qt::Key_PageDown:
            return shiftDrawingIndex(-1, "下移");
        default:
            return false;
    }
}

bool SelectEditor::nudgeSelection(int key) {
    if (items_.empty() || view_.scale() == 0) return false;
    const double step = 1 / view_.scale();
    double dx = 0;
    double dy = 0;
    switch (key) {
        case Qt::Key_Left:
            dx = -step;
            break;
        case Qt::Key_Up:
            dy = -step;
            break;
        case Qt::Key_Right:
            dx = step;
            break;
        case Qt::Key_Down:
            dy = step;
            break;
        default:
            return false;
    }
    Model& model = view_.model();
    Action& action = model.beginAction("按键移动实体");
    bool moved = false;
    for (SelectionItem* each : items_) {
        DbEntity* entity = each->isValid() ? each->entity() : nullptr;
        if (!entity) continue;
        action.appendModifyObject(entity);
        entity->translate(dx, dy);
        moved = true;
    }
    model.endAction(moved);
    if (!moved) return false;
    refresh();
    view_.change();
    return true;
}

bool SelectEditor::shiftDrawingIndex(int step, const char* actionName) {
    if (items_.size() != 1) return false;
    DbEntity* entity = items_[0]->entity();
    if (!entity) return false;
    Model& model = view_.model();
    Action& action = model.beginAction(actionName);
    action.appendModifyObject(entity, "index");
    entity->setIndex(entity->index() + step);
    model.endAction(true);
    view_.change();
    return true;
}

// ---- clipboard and delete

bool SelectEditor::copySelection(Data& clipboard, const Variable&) {
    clipboard.clear();
    // Drawing order, one entity per index: the first item with an index keeps it.
    std::map<int64_t, const DbEntity*> ordered;
    for (const SelectionItem* each : items_) {
        if (const DbEntity* entity = each->entity()) ordered.emplace(entity->index(), entity);
    }
    for (const auto& entry : ordered) writeEntityChild(entry.second, clipboard);
    return clipboard.count() > 0;
}

bool SelectEditor::deleteSelection(View&) {
    View* const view = &view_;
    if (deleteEntities(view_, itemEntities()) == 0) return false;
    if (!isActive(view, this)) return true;
    clearSelection();
    view_.change();
    view_.resetChanged();
    return true;
}

// ---- context menu

void SelectEditor::showContextMenu(const QPointF& point, bool& selectionChanged) {
    View* const view = &view_;
    const QPointF screen = view_.worldToScreen(point);
    ContextMenu menu(view_, QPoint(static_cast<int>(screen.x()), static_cast<int>(screen.y())));
    std::string command;
    if (items_.size() == 1) {
        SelectionItem* only = items_[0];
        const bool isSet = dynamic_cast<DbSet*>(only->entity()) != nullptr;
        Data description("menu");
        description.push("sp");
        Data& group = description.push("action");
        group.setValue("command", isSet ? "DbSet::explode" : "DbSet::make");
        group.setValue("title", isSet ? "分解实体块" : "组合为实体块");
        menu.push(description);
        activeGrip_ = only->hintTest(point, view_.sizeOnScreen(handleSize_ * 1.5), true);
        DbEntity* entity = only->entity();
        const bool handled =
            entity && entity->onContextMenu(view_, menu, point, activeGrip_.index, command);
        // The grip only named the menu's target; a grip left active would block refresh.
        activeGrip_ = EntityGrip::Index();
        if (!isActive(view, this)) return;
        if (handled || selectionChanged) view_.change();
        runMenuCommand(command, selectionChanged);
        if (!isActive(view, this)) return;
        if (!items_.empty()) items_[0]->update();
    } else if (items_.size() > 1) {
        Variable status;
        const bool canCopy = view_.getActionStatus(VA_COPY, status);
        const bool straight = frameAngle_ == 0;
        Data description("menu");
        Data& copy = description.push("action");
        copy.setValue("command", "DbObject::copy");
        copy.setValue("title", "复制");
        copy.setValue("enabled", canCopy);
        copy.setValue("icon", ":sys/icons/copy.png");
        const MenuEntry tail[] = {
            {"DbObject::delete", "删除", ":sys/icons/delete.png"},
            {nullptr, nullptr, nullptr},
        };
        appendEntries(description, tail, 2, true, false);
        Data& sizes = description.push("menu");
        sizes.setValue("title", "对齐和尺寸");
        appendEntries(sizes, kAlignEntries, static_cast<int>(std::size(kAlignEntries)), straight,
                      true);
        const MenuEntry rest[] = {
            {nullptr, nullptr, nullptr},
            {"DbObject::export", "导出到PXL文件...", nullptr},
            {nullptr, nullptr, nullptr},
            {"DbSet::make", "组合为实体块", nullptr},
        };
        appendEntries(description, rest, 4, true, false);
        const bool chosen = menu.popup(description, command);
        if (!isActive(view, this)) return;
        if (chosen) runMenuCommand(command, selectionChanged);
        if (!isActive(view, this)) return;
    }
    purgeDeadItems();
}

bool SelectEditor::runMenuCommand(const std::string& command, bool& selectionChanged) {
    View* const view = &view_;
    bool result = false;
    if (command == "DbObject::copy") {
        view_.runAction(VA_COPY, Variable());
    } else if (command == "DbObject::delete") {
        result = deleteEntities(view_, itemEntities()) > 0;
        if (!isActive(view, this)) return result;
        view_.actionChanged(VA_DELETE);
        view_.change();
    } else if (command == "DbObject::export") {
        exportSelection();
    } else if (command == "DbSet::explode") {
        result = explodeSelectedSet(selectionChanged);
    } else if (command == "DbSet::make") {
        result = makeSetOfSelection(selectionChanged);
    } else if (command.compare(0, 16, "selection::align") == 0) {
        alignSelection(command);
    } else if (command == "selection::same_space_hori") {
        spaceSelection(false);
    } else if (command == "selection::same_space_vert") {
        spaceSelection(true);
    }
    // The export dialog and the tool's callbacks may have closed the view.
    if (!isActive(view, this)) return result;
    view_.resetChanged();
    return result;
}

void SelectEditor::exportSelection() {
    std::vector<DbObjectReader> list;
    getSelection(list, true);
    exportEntities(list);
}

bool SelectEditor::makeSetOfSelection(bool& selectionChanged) {
    std::vector<DbObjectReader> list;
    getSelection(list, true);
    std::vector<std::string> ids;
    if (view_.hasIdeAdapter()) {
        for (const DbObjectReader& each : list) {
            const std::string id = each.id();
            if (!id.empty()) ids.push_back(id);
        }
    }
    DbSet* set = makeSet(view_.model().block(), view_, list, centre_);
    if (!set) return false;
    const DbObjectReader made(set);
    setSelection(std::vector<DbObjectReader>{made});
    selectionChanged = true;
    view_.change();
    if (view_.hasIdeAdapter()) view_.ide_DbSetMade(ids, made);
    return true;
}

bool SelectEditor::explodeSelectedSet(bool& selectionChanged) {
    DbSet* set = items_.empty() ? nullptr : dynamic_cast<DbSet*>(items_[0]->entity());
    if (!set) return false;
    const bool tellTool = view_.hasIdeAdapter();
    std::vector<std::string> memberIds;
    std::string setId;
    if (tellTool) {
        for (int k = 0; k < set->count(); ++k) {
            DbObjectReader member;
            set->at(k, member);
            memberIds.push_back(member.id());
        }
        setId = set->id();
    }
    std::vector<DbObjectReader> freed;
    bool result = explodeSet(view_.model().block(), view_, set, freed);
    if (!freed.empty()) {
        setSelection(freed);
        selectionChanged = true;
        if (tellTool) {
            std::map<std::string, std::string> idMap;
            for (std::size_t i = 0; i < memberIds.size() && i < freed.size(); ++i)
                idMap[memberIds[i]] = freed[i].id();
            view_.ide_DbSetExploded(setId, idMap, freed);
        }
        result = true;
    }
    view_.change();
    return result;
}

// ---- alignment and spacing

bool SelectEditor::alignSelection(const std::string& command) {
    if (outline_.size() < 4) return false;
    enum Edge { Left, Right, Top, Bottom, CentreX, CentreY };
    struct Alignment {
        const char* command;
        const char* actionName;
        Edge edge;
    };
    static const Alignment alignments[] = {
        {"selection::align_left", "左对齐", Left},
        {"selection::align_right", "右对齐", Right},
        {"selection::align_top", "顶对齐", Top},
        {"selection::align_bottom", "底对齐", Bottom},
        {"selection::align_center_hori", "水平居中对齐", CentreX},
        {"selection::align_center_vert", "垂直居中对齐", CentreY},
    };
    const Alignment* chosen = nullptr;
    for (const Alignment& each : alignments) {
        if (command == each.command) chosen = &each;
    }
    if (!chosen) return false;

    const QPointF c0 = outline_[0];
    const QPointF c1 = outline_[1];
    const QPointF c3 = outline_[3];
    Model& model = view_.model();
    Action& action = model.beginAction(chosen->actionName);
    bool moved = false;
    for (SelectionItem* each : items_) {
        DbEntity* entity = each->isValid() ? each->entity() : nullptr;
        if (!entity) continue;
        const QRectF b = each->outline().boundingRect();
        double d = 0;
        bool alongX = true;
        switch (chosen->edge) {
            case Left:
                d = b.left() - c0.x();
                break;
            case Right:
                d = b.right() - c1.x();
                break;
            case Top:
                d = b.top() - c0.y();
                alongX = false;
                break;
            case Bottom:
                d = b.bottom() - c3.y();
                alongX = false;
                break;
            case CentreX:
                d = b.left() - (c0.x() + (c1.x() - c0.x() - b.width()) * 0.5);
                break;
            case CentreY:
                d = b.top() - (c0.y() + (c3.y() - c0.y() - b.height()) * 0.5);
                alongX = false;
                break;
        }
        if (d == 0) continue;
        action.appendModifyObject(entity);
        if (alongX)
            entity->translate(-d, 0);
        else
            entity->translate(0, -d);
        view_.change();
        moved = true;
    }
    // Nothing moved: no empty step in the history.
    model.endAction(moved);
    if (view_.isChanged()) refresh();
    return false;
}

bool SelectEditor::spaceSelection(bool vertical) {
    if (outline_.size() < 4) return false;
    const double span =
        vertical ? outline_[3].y() - outline_[0].y() : outline_[1].x() - outline_[0].x();
    // Ordered by the leading edge; equal edges are kept apart by tiny raises of the key.
    std::map<double, std::pair<SelectionItem*, QRectF>> ordered;
    double total = 0;
    for (SelectionItem* each : items_) {
        if (!each->isValid()) continue;
        const QRectF r = each->outline().boundingRect();
        double key = vertical ? r.top() : r.left();
        while (ordered.count(key)) key += 1e-6;
        ordered.emplace(key, std::make_pair(each, r));
        total += vertical ? r.height() : r.width();
    }
    if (ordered.size() <= 2) return false;

    const QRectF& first = ordered.begin()->second.second;
    double position = vertical ? first.bottom() : first.right();
    ordered.erase(ordered.begin());
    const double gap = (span - total) / static_cast<double>(ordered.size());

    Model& model = view_.model();
    Action& action = model.beginAction(vertical ? "垂直等间距" : "水平等间距");
    bool moved = false;
    const auto last = std::prev(ordered.end());
    for (auto it = ordered.begin(); it != last; ++it) {
        DbEntity* entity = it->second.first->entity();
        const QRectF& r = it->second.second;
        position += gap;
        const double d = (vertical ? r.top() : r.left()) - position;
        if (d != 0 && entity) {
            action.appendModifyObject(entity);
            if (vertical)
                entity->translate(0, -d);
            else
                entity->translate(-d, 0);
            view_.change();
            moved = true;
        }
        position += vertical ? r.height() : r.width();
    }
    model.endAction(moved);
    if (view_.isChanged()) refresh();
    return false;
}

}  // namespace kx
