/*
 * Groups entities in a frame of their own, with an optional mask that can clip them. members_
 * holds the members in paint order, each member's stored index repeats its position there, and
 * ids_ maps ids to members; adding, removing, renaming and moving must keep these three in step.
 * The mask is held apart in mask_ and is in neither list. Points enter through the inverse of the
 * frame before mask and members are tested, and changes to the contents end in regen. Files and
 * pasted data go through readMask and then the content node, recursively for nested sets.
 */
#include "kx/entity/set.h"

#include <QLineF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "kx/base/encoding.h"
#include "kx/base/log.h"
#include "kx/base/text.h"
#include "kx/data/data.h"
#include "kx/entity/entitydecorator.h"
#include "kx/model/blockref.h"
#include "kx/object/classdefine.h"
#include "kx/object/objectids.h"
#include "kx/object/objectlog.h"
#include "kx/object/viewcontext.h"
#include "kx/source/databinding.h"
#include "kx/value/variable.h"

namespace kx {

namespace {

using Property = ParameterTable::Property;

const char* const kClipProperty = "clip";
const char* const kMaskNode = "mask";
const char* const kContentNode = "content";
const char* const kSetBlockProperty = "block";
const wchar_t* const kChannel = L"DbSet";

void logLine(int line, const wchar_t* text) {
    logWrite(kChannel, logOrigin(__FILE__, line) + text, 3, true);
}

DbEntity* asEntity(DbObject* object) {
    return dynamic_cast<DbEntity*>(object);
}

// Applies one stored value to a member read from a drawing file.
void applyStored(DbObject* object, const std::string& name, const DataVar& stored) {
    const ClassDefine* definition = object->classDefine();
    if (!definition) return;
    // Properties without stored access are skipped, as are values that don't convert. Of the set
    // results, only RES_ERROR is logged.
    const Property& property = definition->findPropertyDefine(name);
    if (!property.hasAccess(Property::AccessStored)) return;
    Variable value;
    if (!readStoredValue(property, stored, value)) return;
    if (object->set(name, value, PWR_NORMAL) == RES_ERROR) {
        logObjectFailure(kChannel, __FILE__, __LINE__, L"读取属性 %s 失败", name);
    }
}

// The frame of an entity scaled by (sx, sy) in its container's coordinates, kept by its bounds.
void scaleFrame(DbECSEntity* entity, double sx, double sy) {
    const QRectF r = entity->boundRect();
    QMatrix m = entity->matrix();
    // QMatrix products apply the left factor first, so the scale acts after the entity's own
    // matrix, in the container's coordinates.
    m *= QMatrix(sx, 0, 0, sy, 0, 0);
    // Three mapped corners are enough to read the new frame back: the top edge gives angle and x
    // scale, the left edge the y scale. Bounds of 10 by 5 in a plain frame, scaled by (2, 3), give
    // edges of 20 and 15 and so scales 2 and 3. A shear can't be expressed this way and is not
    // carried over.
    const QPointF p0 = m.map(r.topLeft());
    const QPointF p1 = m.map(r.topRight());
    const QPointF p3 = m.map(r.bottomLeft());
    const QLineF top(p0, p1);
    const double angle = top.angle();
    double scaleX = entity->scaleX();
    double scaleY = entity->scaleY();
    // Empty width would divide by zero, so the scale becomes 1. If the edge shrinks to length 0,
    // the old scale stays, as a zero scale could not be inverted. Height follows the same rule.
    if (r.width() == 0) {
        scaleX = 1;
    } else if (top.length() / r.width() != 0) {
        scaleX = top.length() / r.width();
    }
    if (r.height() == 0) {
        scaleY = 1;
    } else if (QLineF(p0, p3).length() / r.height() != 0) {
        scaleY = QLineF(p0, p3).length() / r.height();
    }
    QPointF base = p0;
    // p0 is where the bounds' top left lands, but the base is where the entity's origin lands.
    // When the two differ, the scaled and turned offset is taken off again: with left 10, top 0, x
    // scale 2 and no turn, the base lies 20 left of p0.
    if (std::fabs(r.left()) > 1e-7 || std::fabs(r.top()) > 1e-7) {
        QMatrix turn;
        // QLineF counts angles counter-clockwise on a y-down plane and QMatrix turns the other
        // way, hence the minus.
        turn.rotate(-angle);
        base = p0 + turn.map(QPointF(-r.left() * scaleX, -r.top() * scaleY));
    }
    entity->setAngle(angle);
    entity->setScaleX(scaleX);
    entity->setScaleY(scaleY);
    entity->setBase(base);
}

// An entity with a frame takes the scale into that frame; other kinds receive it as a transform.
void scaleEntity(DbEntity* entity, double sx, double sy) {
    if (auto* framed = dynamic_cast<DbECSEntity*>(entity)) {
        scaleFrame(framed, sx, sy);
    } else {
        entity->transform(QTransform::fromScale(sx, sy));
    }
}

}  // namespace

// ---- class

void registerSetClass() {
    // A function-local static is built on the first call only, so calling this again adds nothing.
    static ClassDefine definition(
        "set", "ecs", L"set", false, L":sys/icons/set.png", &DbSet::create, L"实体基类",
        ClassDefine::builtInCopyright(),
        R"d(set{ interface{ properties{ clip{ type="bool"; category=1 } order="clip" } } })d",
        true);
}

// ---- life

DbSet::DbSet(ClassDefine* classDefine, IObjectContainer* container)
    : DbECSEntity(classDefine, container) {}

DbSet::~DbSet() {
    clear();
}

DbObject* DbSet::create(ClassDefine* classDefine, IObjectContainer* container) {
    return new DbSet(classDefine, container);
}

// Lets go of mask and members. Each is detached before erase, so a dying object has no container
// to report back to, and the lists are already empty while the objects go.
void DbSet::clear() {
    ids_.clear();
    if (DbEntity* mask = mask_) {
        mask_ = nullptr;
        mask->setContainer(nullptr);
        mask->erase();
    }
    std::vector<DbObject*> members;
    members.swap(members_);
    for (DbObject* member : members) {
        member->setContainer(nullptr);
        member->erase();
    }
    regen();
}

// ---- container

int DbSet::count() const {
    return static_cast<int>(members_.size());
}

DbObject* DbSet::at(int index) {
    return index >= 0 && index < count() ? members_[static_cast<size_t>(index)] : nullptr;
}

const DbObject* DbSet::at(int index) const {
    return index >= 0 && index < count() ? members_[static_cast<size_t>(index)] : nullptr;
}

bool DbSet::at(int index, DbObjectReader& out) const {
    const DbObject* member = at(index);
    if (!member) return false;
    out = member;
    return true;
}

// Takes the object over from its old container. Null, a non-entity and an object already in this
// set are refused, and the caller then still holds it.
bool DbSet::append(DbObject* object, bool autoName) {
    if (!asEntity(object) || object->container() == this) return false;
    if (IObjectContainer* old = object->container()) old->onObjectRemoved(object);
    // With no container set, the setId calls below don't come back to this set, which is why ids_
    // is written by hand beside them.
    object->setContainer(nullptr);
    std::string id = object->id();
    if (!id.empty()) {
        auto used = ids_.find(id);
        // An id held by another member is replaced by a unique one; the member that was here first
        // keeps its id.
        if (used != ids_.end() && used->second != object) {
            id = uniqueObjectId(id, ids_);
            object->setId(id);
        }
        ids_[id] = object;
    } else if (autoName) {
        const ClassDefine* definition = object->classDefine();
        if (definition && definition->autoName() && makeObjectName(definition->perfix(), id)) {
            object->setId(id);
            ids_[id] = object;
        }
    }
    // This only adds to members_ and stores the index; ids_ has been dealt with above.
    onObjectAdded(object);
    object->setContainer(this);
    regen();
    return true;
}

bool DbSet::append(const Data& data, std::vector<DbObjectReader>& created) {
    created.clear();
    for (int i = 0; i < data.count(); ++i) {
        const Data& node = data.const_at(i);
        DbObject* object = createObject(node.keyword(), nullptr);
        if (!object) continue;
        if (const ClassDefine* definition = object->classDefine()) {
            // Values are read before append, so that an id that came with them is checked against
            // ids_ there.
            definition->readObject(object, node);
        }
        if (!append(object, true)) {
            // Not an entity: nothing holds it.
            object->erase();
            continue;
        }
        if (object->isSet()) {
            auto* inner = static_cast<DbSet*>(object);
            // A pasted set keeps its mask as well as its members.
            inner->readMask(node);
            // Objects inside a pasted set are not reported to the caller; created lists only the
            // top level.
            std::vector<DbObjectReader> innerCreated;
            inner->append(node.const_at(kContentNode), innerCreated);
        }
        created.emplace_back(object);
        regen();
    }
    return !created.empty();
}

// Looks up an id or a dotted path. The whole string is tried first, so an id with a dot in it
// still matches; otherwise "a.b.c" looks for "b.c" inside the set a. A mask matches only by its
// whole id.
const DbObject* DbSet::find(const std::string& path) const {
    if (mask_ && mask_->id() == path) return mask_;
    auto found = ids_.find(path);
    if (found != ids_.end()) return found->second;
    const size_t dot = path.find('.');
    if (dot == std::string::npos) return nullptr;
    auto head = ids_.find(path.substr(0, dot));
    if (head == ids_.end() || !head->second->isSet()) return nullptr;
    return static_cast<const DbSet*>(head->second)->find(path.substr(dot + 1));
}

// Compares the members' ids directly and doesn't follow dotted paths, unlike the const overload.
DbObject* DbSet::find(const std::string& id) {
    if (mask_ && mask_->id() == id) return mask_;
    for (DbObject* member : members_) {
        if (member->id() == id) return member;
    }
    return nullptr;
}

bool DbSet::find(const std::string& id, DbObjectReader& out) const {
    // The cast picks the non-const overload, so dotted paths don't resolve here either.
    DbObject* found = const_cast<DbSet*>(this)->find(id);
    if (!found) return false;
    out = found;
    return true;
}

bool DbSet::makeObjectName(const std::string& prefix, std::string& name) {
    return kx::makeObjectName(prefix, ids_, name);
}

Model* DbSet::model() const {
    IObjectContainer* holder = container();
    // The model comes from the holder, and only if that is a block reference or another set;
    // nested sets pass the question upwards.
    if (!holder) return nullptr;
    DbObject* object = holder->object();
    if (!object || (!object->isBlockRef() && !object->isSet())) return nullptr;
    return holder->model();
}

DbObject* DbSet::object() const {
    return const_cast<DbSet*>(this);
}

void DbSet::onObjectAdded(DbObject* object) {
    if (!asEntity(object)) return;
    // The count before the push is the position the object is about to take.
    object->storeIndex(count());
    members_.push_back(object);
}

void DbSet::onObjectRemoved(DbObject* object) {
    // A dying member is no longer an entity by now; only members are looked for.
    auto id = ids_.find(object->id());
    // The entry goes only if it points to this object, as another member may own the id.
    if (id != ids_.end() && id->second == object) ids_.erase(id);
    const int64_t index = object->index();
    // The stored index is tried first and checked against the pointer, since it may be stale;
    // otherwise the list is searched. Later members close the gap: after removing 1 of 0..3, the
    // old 2 and 3 become 1 and 2.
    if (index >= 0 && index < count() && members_[static_cast<size_t>(index)] == object) {
        members_.erase(members_.begin() + index);
        renumberFrom(static_cast<int>(index));
    } else {
        for (int i = count() - 1; i >= 0; --i) {
            if (members_[static_cast<size_t>(i)] == object) {
                members_.erase(members_.begin() + i);
                renumberFrom(i);
            }
        }
    }
    regen();
}

// Answers whether the object may take the id and updates ids_ at the same time. The object must
// still carry its old id during the call, because its present entry is found by it.
bool DbSet::onRequestChangeObjectId(DbObject* object, const std::string& id) {
    if (!asEntity(object)) return false;
    auto current = ids_.find(object->id());
    const bool own = current != ids_.end() && current->second == object;
    // Members without an id are allowed and have no entry in ids_.
    if (id.empty()) {
        if (own) ids_.erase(current);
        return true;
    }
    auto used = ids_.find(id);
    // A taken id is granted only to the member that already holds it, and ids_ stays as it is.
    if (used != ids_.end()) return used->second == object;
    if (own) ids_.erase(current);
    ids_[id] = object;
    return true;
}

void DbSet::onIndexChanged(DbObject* object, int index) {
    moveMember(object, index);
}

// Returns the position in members_, or -1 for a non-member. The stored index saves the search
// while it is right.
int DbSet::positionOf(const DbObject* object) const {
    const int64_t index = object->index();
    if (index >= 0 && index < count() && members_[static_cast<size_t>(index)] == object) {
        return static_cast<int>(index);
    }
    auto found = std::find(members_.begin(), members_.end(), object);
    return found == members_.end() ? -1 : static_cast<int>(found - members_.begin());
}

void DbSet::renumberFrom(int position) {
    for (int i = std::max(position, 0); i < count(); ++i) {
        members_[static_cast<size_t>(i)]->storeIndex(i);
    }
}

bool DbSet::moveMember(DbObject* object, int index) {
    if (!asEntity(object) || members_.empty()) return false;
    const int old = positionOf(object);
    if (old < 0) return false;
    // Out-of-range positions are clamped: 99 among four members means 3, and -5 means 0.
    const int target = std::min(std::max(index, 0), count() - 1);
    if (target == old) return true;
    members_.erase(members_.begin() + old);
    // The target counts as the final position, after the removal. Moving A to 2 in A B C D leaves
    // B C D and then gives B C A D.
    members_.insert(members_.begin() + target, object);
    // Nothing before the lower of the two positions has moved.
    renumberFrom(std::min(old, target));
    return true;
}

// ---- members as a whole

void DbSet::offset(double dx, double dy) {
    // The plain cast relies on onObjectAdded letting only entities into members_.
    for (DbObject* member : members_) static_cast<DbEntity*>(member)->translate(dx, dy);
}

void DbSet::setShowDesignEntity(bool show) {
    DbEntity::setShowDesignEntity(show);
    for (DbObject* member : members_) static_cast<DbEntity*>(member)->setShowDesignEntity(show);
}

void DbSet::onNodeRead(const Data& node) {
    DbEntity::onNodeRead(node);
    read(node);
}

void DbSet::writeNode(Data& node) const {
    write(node);
}

// Makes the entity the mask and erases the old one; null just removes the mask. The same mask
// again, the set itself or an entity that can't clip is refused with nothing changed.
bool DbSet::setMaskEntity(DbEntity* entity) {
    if (entity == mask_) return false;
    if (entity && (entity == this || !dynamic_cast<IClipableEntity*>(entity))) return false;
    if (DbEntity* old = mask_) {
        mask_ = nullptr;
        old->setContainer(nullptr);
        old->erase();
    }
    if (entity) {
        if (IObjectContainer* holder = entity->container()) holder->onObjectRemoved(entity);
        entity->setContainer(nullptr);
        mask_ = entity;
        // Carries the mask from the container's coordinates into the set's by the base alone. With
        // base (100,50), a mask at (120,60) goes to (20,10).
        entity->translate(-base().x(), -base().y());
        // Clipping follows the mask: on with a new one, off when it is removed.
        setClip(true);
    } else {
        setClip(false);
    }
    regen();
    return true;
}

// ---- files

bool DbSet::readMask(const Data& data) {
    const Data& maskNode = data.const_at(kMaskNode);
    if (!maskNode.isValid() || maskNode.count() < 1) return false;
    // Only the first entity under the mask node is used.
    const Data& node = maskNode.const_at(0);
    DbObject* object = createObject(node.keyword(), nullptr);
    if (!object) return false;
    auto* entity = asEntity(object);
    if (!entity || !dynamic_cast<IClipableEntity*>(entity)) {
        object->erase();
        logLine(__LINE__, L"不支持的闭合实体类型");
        return false;
    }
    const ClassDefine* definition = object->classDefine();
    for (auto it = node.const_property_begin(); it != node.const_property_end(); ++it) {
        if (!definition) break;
        const Property& property = definition->findPropertyDefine(it->first);
        Variable value;
        if (value.read(property.type(), it->second, property.hasAccess(Property::AccessArray))) {
            object->set(it->first, value, PWR_NORMAL);
        }
    }
    // The old mask goes only once the new one is ready, so the failing returns above leave it in
    // place.
    if (DbEntity* old = mask_) {
        old->setContainer(nullptr);
        old->erase();
    }
    mask_ = entity;
    if (auto* framed = dynamic_cast<DbECSEntity*>(entity)) framed->setShowBaseGripPoint(false);
    return true;
}

bool DbSet::read(const Data& data) {
    regen();
    // The result is ignored because a set without a mask is valid; the members are read either
    // way.
    readMask(data);
    const Data& content = data.const_at(kContentNode);
    if (!content.isValid()) return false;
    for (int i = 0; i < content.count(); ++i) {
        const Data& node = content.const_at(i);
        // Members are created with this set as their container instead of going through append.
        DbObject* object = createObject(node.keyword(), this);
        if (!object) {
            logObjectFailure(kChannel, __FILE__, __LINE__, L"create object %s failed",
                             node.keyword());
            continue;
        }
        if (!asEntity(object)) {
            object->erase();
            logLine(__LINE__, L"不支持的实体类型");
            continue;
        }
        // The block is set before the other values so that they meet a reference that already has
        // its block. The loop below then skips that property.
        if (object->isInsert()) {
            const DataVar& block = node.getValue(kSetBlockProperty);
            const ClassDefine* definition = object->classDefine();
            if (block.isValid() && definition) {
                const Property& property = definition->findPropertyDefine(kSetBlockProperty);
                Variable value;
                if (property.hasAccess(Property::AccessStored) &&
                    readStoredValue(property, block, value) &&
                    object->set(kSetBlockProperty, value, PWR_NORMAL) != RES_SUCCESS) {
                    logObjectFailure(L"BlockRef", __FILE__, __LINE__, L"设置%s属性 block 失败",
                                     node.keyword());
                }
            }
        }
        {
            // Lives just for the loop over the values and ends before the changed event and the
            // nested read.
            const StoredValuesReading reading;
            for (auto it = node.const_property_begin(); it != node.const_property_end(); ++it) {
                if (object->isInsert() && it->first == kSetBlockProperty) continue;
                applyStored(object, it->first, it->second);
            }
        }
        static_cast<DbEntity*>(object)->onEvent(EntityEventChanged, QPointF(0, 0));
        if (object->isSet()) static_cast<DbSet*>(object)->read(node);
    }
    return true;
}

bool DbSet::write(Data& data) const {
    // The mask gets a node of its own beside the content node, so read can tell it from the
    // members.
    if (mask_) {
        if (const ClassDefine* definition = mask_->classDefine()) {
            Data& node = data.get(kMaskNode).push(definition->entityName());
            definition->writeObject(mask_, node, false);
        }
    }
    Data& content = data.get(kContentNode);
    // Written in list order, which is the paint order, so reading in file order restores it.
    // Members without a class definition are left out.
    for (const DbObject* member : members_) {
        const ClassDefine* definition = member->classDefine();
        if (!definition) continue;
        Data& node = content.push(definition->entityName());
        definition->writeObject(member, node, false);
        if (member->isSet()) static_cast<const DbSet*>(member)->write(node);
    }
    return true;
}

// ---- explosion

bool DbSet::explode(BlockRef& block, std::vector<DbEntity*>& out) {
    // Hands mask and members to the block as separate entities and leaves the set empty; the set
    // itself is not removed here. The result is false when there was nothing to hand over.
    if (!block.isValid()) return false;
    std::vector<DbObject*> members;
    members.swap(members_);
    std::vector<DbEntity*> parts;
    for (DbObject* member : members) parts.push_back(static_cast<DbEntity*>(member));
    if (mask_) parts.push_back(mask_);
    // Scale, turn and shift are applied in this order to give the parts the place the set's frame
    // gave them. Without a turn, a point at (10,0) under scale 2 and base (100,50) goes to (20,0)
    // and then (120,50).
    if (scaleX() != 1 || scaleY() != 1) {
        for (DbEntity* part : parts) scaleEntity(part, scaleX(), scaleY());
    }
    if (angle() != 0) {
        for (DbEntity* part : parts) part->rotate(QPointF(0, 0), angle());
    }
    if (base() != QPointF(0, 0)) {
        for (DbEntity* part : parts) part->translate(base().x(), base().y());
    }
    // The members take the set's place in the block's order, one after the other.
    const int64_t first = index();
    for (size_t i = 0; i < members.size(); ++i) {
        DbObject* member = members[i];
        out.push_back(static_cast<DbEntity*>(member));
        auto id = ids_.find(member->id());
        if (id != ids_.end() && id->second == member) ids_.erase(id);
        member->setContainer(nullptr);
        // The place is stored before the block takes the member: a set at 5 with three members
        // yields 5, 6 and 7.
        member->storeIndex(first + static_cast<int64_t>(i));
        block.append(member, false);
    }
    if (DbEntity* mask = mask_) {
        mask_ = nullptr;
        mask->setContainer(nullptr);
        // The mask claims no place in that order, and it comes last in out.
        mask->storeIndex(-1);
        block.append(mask, false);
        out.push_back(mask);
    }
    regen();
    return !out.empty();
}

// ---- run hooks

bool DbSet::onInit() {
    // The mask goes before the members here, in onRun and in onTranslate, and the results of the
    // single calls don't stop the rest.
    if (mask_) mask_->init();
    for (DbObject* member : members_) member->init();
    return true;
}

bool DbSet::onRun() {
    if (mask_) mask_->run();
    for (DbObject* member : members_) member->run();
    return true;
}

void DbSet::onTranslate() {
    if (mask_) mask_->translateLanguage();
    for (DbObject* member : members_) static_cast<DbEntity*>(member)->translateLanguage();
}

// ---- properties

RESULT DbSet::onSet(const std::string& name, const Variable& value, PropertyWriteReason reason) {
    const RESULT result = DbECSEntity::onSet(name, value, reason);
    // The base class answers first; only names it doesn't know reach the check for clip.
    if (result != RES_UNDEFINE_PROPERTY) return result;
    if (name == kClipProperty) {
        bool on = false;
        if (!value.get(on)) return RES_UNDEFINE_PROPERTY;
        setClip(on);
        return RES_SUCCESS;
    }
    return RES_UNDEFINE_PROPERTY;
}

RESULT DbSet::onGet(const std::string& name, Variable& value, PropertyReadReason reason) const {
    const RESULT result = DbECSEntity::onGet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    if (name == kClipProperty) {
        // When saving, clip is written only if it is on. When off, the value stays untouched and
        // the result is still success.
        if (reason != PRR_SAVE || clip()) value.set(clip());
        return RES_SUCCESS;
    }
    return RES_UNDEFINE_PROPERTY;
}

// ---- painting

void DbSet::paint(View& view, QPainter& painter, IEntityDecorator* editor, bool design) {
    // A set outside the paint's clip still walks its members once a paint: each notes where it
    // stands.
    if (!notePainted(view, painter, design)) return;
    // Must be matched by the restore at the end; the early return above comes before it, so the
    // painter's stack stays balanced.
    pushECS(view, painter);
    // Opacity is stored in a char, which may be signed, so 255 is cast before comparing and the
    // value goes through uint8_t before use. It multiplies the painter's own: 128 gives about
    // half, and nested sets add up.
    if (opacity() != static_cast<char>(255)) {
        painter.setOpacity(painter.opacity() * static_cast<uint8_t>(opacity()) / 255.0);
    }
    // Drawn before the clip is set, so the mask lies behind the members and isn't cut by its own
    // outline.
    if (mask_) mask_->draw(view, painter);
    if (!members_.empty()) {
        // What the mask sets on the painter stays in force until restore.
        if (mask_ && clip()) {
            if (auto* clipper = dynamic_cast<IClipableEntity*>(mask_)) {
                clipper->onClipChildren(view, painter);
            }
        }
        for (DbObject* member : members_) {
            auto* entity = static_cast<DbEntity*>(member);
            if (!entity->visible()) continue;
            if (design) {
                entity->drawDesign(view, painter, editor);
            } else {
                entity->draw(view, painter);
            }
        }
    }
    if (design && editor) editor->drawEntityDecoration(painter, this);
    painter.restore();
}

void DbSet::draw(View& view, QPainter& painter) {
    paint(view, painter, nullptr, false);
}

void DbSet::drawDesign(View& view, QPainter& painter, IEntityDecorator* editor) {
    paint(view, painter, editor, true);
}

// Empty because paint does the drawing for both draw and drawDesign.
void DbSet::onDraw(View&, QPainter&) {}

// ---- bounds

QRectF DbSet::boundsInSet(const DbEntity* member, const DbSet* set) {
    // Uses the mapping into the set if there is one, else takes the member's bounds as they are.
    QMatrix m;
    if (member->mapToParent(set, m, false)) return m.mapRect(member->boundRect());
    return member->boundRect();
}

// Bounds in the set's own coordinates, without its frame. A clipping mask decides them alone,
// since nothing shows outside it; otherwise mask and visible members are united. No members means
// no bounds, even with a mask.
bool DbSet::onGetBoundRect(QRectF& rect) const {
    if (members_.empty()) return false;
    if (mask_) {
        const QRectF masked = boundsInSet(mask_, this);
        if (clip()) {
            rect = masked;
            return true;
        }
        rect = masked;
    }
    bool started = mask_ != nullptr;
    for (const DbObject* member : members_) {
        auto* entity = static_cast<const DbEntity*>(member);
        if (!entity->visible()) continue;
        const QRectF bounds = boundsInSet(entity, this);
        rect = started ? rect.united(bounds) : bounds;
        started = true;
    }
    return true;
}

// Gives the bounds as a polygon in the container's coordinates. The parts are united as upright
// rectangles in the set's coordinates and only then mapped, so a turned set gives a turned
// rectangle.
bool DbSet::getBoundRect(QPolygonF& polygon) const {
    QRectF all;
    bool started = false;
    if (mask_ && mask_->getBoundRect(polygon)) {
        if (clip()) {
            polygon = matrix().map(polygon);
            return true;
        }
        // The polygon passed in doubles as scratch space for the mask's outline until the final
        // corners are written.
        all = polygon.boundingRect();
        started = true;
    }
    for (auto it = members_.rbegin(); it != members_.rend(); ++it) {
        auto* entity = static_cast<const DbEntity*>(*it);
        if (!entity->visible()) continue;
        QPolygonF part;
        if (!entity->getBoundRect(part)) continue;
        all = started ? all.united(part.boundingRect()) : part.boundingRect();
        started = true;
    }
    const QMatrix& m = matrix();
    polygon.clear();
    polygon << m.map(all.topLeft()) << m.map(all.topRight()) << m.map(all.bottomRight())
            << m.map(all.bottomLeft());
    return true;
}

// ---- hit tests and selection

bool DbSet::hintTest(View& view, const QPointF& point, double tolerance,
                     std::vector<EntityMouseEvent>& events, int level, bool fill, int eventKinds) {
    if (!visible() || !enabled()) return false;
    // From here on the tests run in the set's coordinates. The tolerance is used as it came and
    // doesn't follow the set's scale.
    const QPointF own = frame().inverse().map(point);
    if (!intersects(boundRect(), own.x() - tolerance, own.y() - tolerance, own.x() + tolerance,
                    own.y() + tolerance)) {
        return false;
    }
    // Event kinds the set listens to among those asked for. If there are any, the set takes the
    // event itself and the members are tested with kinds 0.
    const int m = listenedKinds() & eventKinds;
    const auto kinds = static_cast<uint16_t>(eventKinds);
    if (mask_) {
        // The typed null picks the overload with a filter. A clipping mask is tested as filled,
        // because its whole area counts.
        if (mask_->hintTest(view, own, tolerance, static_cast<IEntityFilter*>(nullptr),
                            fill || clip(), 0)) {
            if (m != 0) events.emplace_back(this, own, kinds, level);
            return true;
        }
        // Outside a clipping mask the members aren't visible, so they can't be hit either.
        if (clip()) return false;
    }
    if (members_.empty()) return false;
    bool hit = false;
    // Backwards, because the member painted last lies on top.
    for (auto it = members_.rbegin(); it != members_.rend(); ++it) {
        auto* entity = static_cast<DbEntity*>(*it);
        const size_t before = events.size();
        if (!entity->hintTest(view, own, tolerance, events, level + 1, fill,
                              m != 0 ? 0 : eventKinds)) {
            continue;
        }
        // The set joins the events when it listens itself or when the member has just added one,
        // so a listener's containers follow it in the list.
        if (m != 0 || events.size() > before) {
            events.emplace_back(this, own, kinds, level);
            return true;
        }
        // A hit without an event doesn't end the search, as a member further down may still
        // listen; it only counts for the result.
        hit = true;
    }
    return hit;
}

bool DbSet::hintTest(View& view, const QPointF& point, double tolerance, IEntityFilter* filter,
                     bool fill, int statusMask) {
    // The filter sees the point in the container's coordinates, before it is mapped.
    if (filter && !filter->check(this, point, tolerance)) return false;
    if (!visible()) return false;
    const QPointF own = frame().inverse().map(point);
    if (!intersects(boundRect(), own.x() - tolerance, own.y() - tolerance, own.x() + tolerance,
                    own.y() + tolerance)) {
        return false;
    }
    // True when a status is asked for and the set has it. The set then stands for its contents,
    // and the members are tested without a status.
    const bool m = statusMask != 0 && status(static_cast<uint16_t>(statusMask));
    if (mask_ && m) {
        if (mask_->hintTest(view, own, tolerance, filter, fill || clip(), 0)) {
            ViewContext(view).select(this);
            return true;
        }
        if (clip()) return false;
    }
    if (members_.empty()) return false;
    for (auto it = members_.rbegin(); it != members_.rend(); ++it) {
        auto* entity = static_cast<DbEntity*>(*it);
        if (!entity->hintTest(view, own, tolerance, filter, fill, m ? 0 : statusMask)) continue;
        // Selects the set if it has the status or none was asked for. Otherwise the member was hit
        // through a set that lacks the status, and the set itself stays unselected.
        if (m || statusMask == 0) ViewContext(view).select(this);
        return true;
    }
    return false;
}

bool DbSet::select(View& view, const QPolygonF& polygon, bool crossing) {
    if (!visible()) return false;
    const QPolygonF own = frame().inverse().map(polygon);
    const PolygonFit fit = fitOf(own, crossing);
    // The fit of the bounds settles the clear cases; only an overlap needs a look at mask and
    // members.
    if (fit != PolygonFit::Overlaps) return fit == PolygonFit::Inside;
    bool hit = mask_ && mask_->select(view, own, crossing);
    // Stops at the first part that is hit, since one is enough to select the set.
    for (auto it = members_.rbegin(); !hit && it != members_.rend(); ++it) {
        hit = static_cast<DbEntity*>(*it)->select(view, own, crossing);
    }
    if (!hit) return false;
    ViewContext(view).select(this);
    return true;
}

// Always false, as hintTest above does its own testing on mask and members; the same holds for
// onSelectByPolygon and select.
bool DbSet::onHintTest(View&, const QPointF&, double, bool) {
    return false;
}

bool DbSet::onSelectByPolygon(View&, const QPolygonF&) {
    return false;
}

// ---- transforms and grips

void DbSet::transform(const QTransform& transform) {
    // Changes the contents and leaves the set's own frame alone.
    if (mask_) mask_->transform(transform);
    for (DbObject* member : members_) static_cast<DbEntity*>(member)->transform(transform);
    regen();
}

bool DbSet::onTransfrom(const QTransform& transform) {
    return DbECSEntity::onTransfrom(transform);
}

bool DbSet::onBasePointChanged(double, double) {
    return true;
}

int DbSet::onGetGripPoints(IGripSet& grip) {
    if (!mask_) return 0;
    // Outside the grip editor the count is one higher than the mask's own, and onSetGripPoints
    // takes that one off again.
    return mask_->getGripPoints(grip) + (ViewContext::read(grip.view()).editorShowsGrips() ? 0 : 1);
}

bool DbSet::onSetGripPoints(const IGripSet& grip, int index, QPointF& point, GripDragMode mode) {
    const bool gripEditor = ViewContext::read(grip.view()).editorShowsGrips();
    if (gripEditor && index == -1) {
        // For index -1 the point is an offset, not a position. The contents move back by as much
        // as the base moves on, so in a set without turn or scale they stay in place: base +5,
        // members -5.
        frame().setBase(base() + point);
        if (mask_) mask_->translate(-point.x(), -point.y());
        for (DbObject* member : members_) {
            static_cast<DbEntity*>(member)->translate(-point.x(), -point.y());
        }
        setStatus(StatusBaseMoved, true);
        regen();
        return true;
    }
    if (!mask_) return false;
    // Undoes the extra grip counted in onGetGripPoints: outside the grip editor, index 3 is the
    // mask's grip 2.
    return mask_->setGripPoints(grip, gripEditor ? index : index - 1, point, mode);
}

}  // namespace kx
