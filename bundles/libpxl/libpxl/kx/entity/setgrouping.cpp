/*
 * Groups entities into one set, or breaks a set into its members, working on clones both ways: the
 * originals are recorded in an action and then erased, and the clones take their place. Grouping
 * also shifts the clones into the frame of the set's base. Both functions bracket their changes
 * between beginAction and endAction on the model found through the view.
 */
#include "kx/entity/setgrouping.h"

#include "kx/entity/set.h"
#include "kx/model/actionhistory.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/object/classdefine.h"
#include "kx/object/viewcontext.h"

namespace kx {

namespace {

const char* const kGroupingSetClass = "set";
const char* const kMakeSetAction = "组合集合";
const char* const kExplodeSetAction = "分解集合";

}  // namespace

DbSet* makeSet(BlockRef& drawing, View& view, std::vector<DbObjectReader>& objects,
               const QPointF& base) {
    if (!drawing.isValid()) return nullptr;
    // Created without a container; it joins a drawing only at the append below, once its members
    // are in.
    DbObject* made = createObject(kGroupingSetClass, nullptr);
    auto* set = dynamic_cast<DbSet*>(made);
    if (!set) {
        if (made) made->erase();
        return nullptr;
    }
    Model& model = ViewContext(view).model();
    Action& action = model.beginAction(kMakeSetAction);
    set->setBase(base);
    for (const DbObjectReader& reader : objects) {
        DbEntity* entity = reader.entity();
        // An entity already deleted (and held by the undo history) counts as absent.
        if (!entity || entity->status(DbObject::StatusHeldByUndo)) continue;
        DbObjectReader cloned;
        // An entity that cannot be cloned stays in the drawing, ungrouped.
        if (!ClassDefine::clone(entity, cloned) || !cloned.isValid()) continue;
        if (DbEntity* copy = cloned.entity()) {
            // Members are kept relative to the base: with base (100, 40), an entity at (130, 50)
            // moves to (30, 10).
            copy->translate(-base.x(), -base.y());
            set->append(copy, false);
        } else {
            cloned->erase();
        }
        action.appendDeleteObject(entity);
        entity->erase();
    }
    // The new set goes to the view's drawing, named as its class asks.
    BlockRef& target = model.block().isValid() ? model.block() : drawing;
    if (!target.append(set, true)) {
        model.endAction(true);
        set->erase();
        return nullptr;
    }
    action.appendCreateObject(set);
    model.endAction(true);
    return set;
}

bool explodeSet(BlockRef& drawing, View& view, DbSet* set, std::vector<DbObjectReader>& out) {
    // This early return leaves the caller's list as it was; it is cleared only once the arguments
    // pass.
    if (!drawing.isValid() || !set) return !out.empty();
    out.clear();
    DbObjectReader cloned;
    if (!ClassDefine::clone(set, cloned) || !cloned.isValid()) return false;
    auto* copy = dynamic_cast<DbSet*>(cloned.object());
    if (!copy) {
        cloned->erase();
        return false;
    }
    Model& model = ViewContext(view).model();
    Action& action = model.beginAction(kExplodeSetAction);
    action.appendDeleteObject(set);
    // Copied while the original is still in place, as the next step erases it.
    copy->setIndex(set->index());
    set->erase();
    std::vector<DbEntity*> members;
    copy->explode(drawing, members);
    copy->erase();
    for (DbEntity* member : members) {
        action.appendCreateObject(member);
        out.emplace_back(member);
    }
    model.endAction(true);
    return !out.empty();
}

}  // namespace kx
