/*
 * Holds the content of one drawing: its member objects in order, a map of their ids, its own
 * properties and its custom variables. Objects enter through append and leave through
 * onObjectRemoved, which keep the list, the stored indexes and the id map in step. Property reads
 * and writes go through getEntry and setEntry, either to a value kept here, with the class's
 * script hooks around it, or on to a member's property. Life cycle and data events go to
 * blockscript when a class is set. The class definition is counted, and takeClass and dropClass
 * keep that count balanced.
 */
#include "kx/model/blockref.h"

#include <algorithm>

#include "kx/base/encoding.h"
#include "kx/base/log.h"
#include "kx/base/runmode.h"
#include "kx/data/data.h"
#include "kx/model/blockscript.h"
#include "kx/model/drawingmember.h"
#include "kx/model/model.h"
#include "kx/object/classdefine.h"
#include "kx/object/eventslot.h"
#include "kx/value/values.h"
#include "kx/value/variable.h"

namespace kx {

namespace {

// Values of the drawing's own that no paint reads.
bool isPlainValue(ParameterTable::Type type) {
    // Used by updatesAfterSet; a type missing from this list makes a write to such a property ask
    // for an update.
    switch (type) {
        case ParameterTable::TypeInt:
        case ParameterTable::TypeReal:
        case ParameterTable::TypeBool:
        case ParameterTable::TypeString:
        case ParameterTable::TypeTime:
        case ParameterTable::TypeDate:
        case ParameterTable::TypeDateTime:
            return true;
        default:
            return false;
    }
}

}  // namespace

BlockRef::BlockRef() : DbObject(nullptr, nullptr) {}

BlockRef::BlockRef(ClassDefine* classDefine) : DbObject(classDefine, nullptr) {}

BlockRef::BlockRef(NilTag) : DbObject(nullptr, nullptr) {}

BlockRef::~BlockRef() {
    // The none drawing skips this, as it holds no content and no class.
    if (!isValid()) return;
    clear();
    unregisterBlock(*this);
}

BlockRef& BlockRef::none() {
    static BlockRef nil{NilTag{}};
    return nil;
}

ClassDefine* BlockRef::classDefine() {
    // Callers get the none definition instead of null. Code here that must know whether a class is
    // set asks DbObject::classDefine() itself.
    ClassDefine* definition = DbObject::classDefine();
    return definition ? definition : &ClassDefine::none();
}

const ClassDefine* BlockRef::classDefine() const {
    const ClassDefine* definition = DbObject::classDefine();
    return definition ? definition : &ClassDefine::none();
}

bool BlockRef::isSingleton() const {
    const ClassDefine* definition = DbObject::classDefine();
    return definition && definition->isValid() && definition->isSingleton();
}

void BlockRef::takeClass(ClassDefine* definition) {
    // Taking the class that is already counted changes nothing; without this test its count could
    // fall to zero in dropClass just before it is taken again. A null or invalid definition leaves
    // the drawing without a class.
    if (definition == DbObject::classDefine() && countsClass_) return;
    dropClass();
    if (!definition || !definition->isValid()) return;
    setClassDefine(definition);
    definition->inc(this);
    countsClass_ = true;
}

void BlockRef::dropClass() {
    ClassDefine* definition = DbObject::classDefine();
    // The pointer and the flag are reset before dec, so the drawing no longer refers to a
    // definition that dec may free. The flag also keeps an uncounted class from being given back.
    setClassDefine(nullptr);
    const bool counted = countsClass_;
    countsClass_ = false;
    // The last count of a heap definition frees it.
    if (definition && counted) definition->dec(this);
}

void BlockRef::setInsert(DbObject* insert) {
    if (!isValid() || !DbObject::classDefine()) return;
    // A singleton drawing is not tied to one insert, so the pointer stays null. The class must be
    // set first, as the call does nothing without it; setModel follows the same rules.
    insert_ = isSingleton() ? nullptr : insert;
}

void BlockRef::setModel(Model* model) {
    if (!isValid() || !DbObject::classDefine()) return;
    model_ = isSingleton() ? nullptr : model;
}

void BlockRef::release() {
    // The drawing deletes itself, so the caller must not use the pointer afterwards.
    if (isValid()) delete this;
}

void BlockRef::clearContent() {
    std::vector<DbObject*> objects;
    // The lists are swapped into locals first, so code that runs during the erasing finds an empty
    // drawing instead of a half-destroyed list.
    objects.swap(objects_);
    OwnProperties entries;
    entries.swap(ownProperties_);
    ids_.clear();
    for (DbObject* object : objects) {
        // Without a container the object does not report its removal back to this drawing while it
        // is erased.
        object->setContainer(nullptr);
        object->erase();
    }
    entries.clear();
    customVariables_.clear();
    // Cleared a second time to drop ids that may have been entered while the objects and
    // properties were going away.
    ids_.clear();
    boundsValid_ = false;
}

void BlockRef::clear() {
    if (!isValid()) return;
    // The content goes first, while the class is still set.
    clearContent();
    dropClass();
    boundsValid_ = false;
}

// ---- geometry and display

void BlockRef::regen() {
    boundsValid_ = false;
    if (IDrawingMember* shownBy = insert_ ? insert_->toDrawingMember() : nullptr) shownBy->regen();
}

void BlockRef::setOffset(const QPointF& d) {
    if (!isValid()) return;
    // Members move against the offset, which keeps the sum of the two the same. With d = (10, 5),
    // a member at (30, 20) moves to (20, 15) while offset_ grows by (10, 5).
    for (DbObject* object : objects_)
        if (auto* member = object->toDrawingMember()) member->translate(-d.x(), -d.y());
    offset_ += d;
    boundsValid_ = false;
}

void BlockRef::setShowDesignEntity(bool show) {
    for (DbObject* object : objects_)
        if (auto* member = object->toDrawingMember()) member->setShowDesignEntity(show);
    boundsValid_ = false;
}

void BlockRef::setSignalEventHandler(ISignalEventHandler* handler) {
    if (!isValid()) return;
    ensureEventSlot().setSignalEventSlot(handler);
}

// ---- container

int BlockRef::count() const {
    return static_cast<int>(objects_.size());
}

DbObject* BlockRef::at(int index) {
    return index >= 0 && index < count() ? objects_[static_cast<size_t>(index)] : nullptr;
}

const DbObject* BlockRef::at(int index) const {
    return index >= 0 && index < count() ? objects_[static_cast<size_t>(index)] : nullptr;
}

bool BlockRef::has(const std::string& id) const {
    return ids_.count(id) != 0;
}

bool BlockRef::append(DbObject* object, bool autoName) {
    // An object that is already in this drawing is refused, not moved to the end.
    if (!isValid() || !object || object->container() == this) return false;
    // The object leaves its former container before its id is compared with the ids used here.
    object->detach();
    std::string id = object->id();
    if (!id.empty()) {
        auto used = ids_.find(id);
        if (used != ids_.end()) {
            // The id is already entered for this very object, so it is not added again.
            if (used->second == object) return true;
            // Another object owns the id. The newcomer is renamed and the object already here
            // keeps its name, so references by id still reach it.
            id = uniqueObjectId(id, ids_);
            object->setId(id);
        }
        ids_[id] = object;
    } else if (autoName) {
        // Named when its class asks for names, or when the drawing's own class does.
        const ClassDefine* definition = object->classDefine();
        const bool named = definition && (definition->autoName() || classDefine()->autoName());
        if (named && makeObjectName(definition->perfix(), id)) {
            object->setId(id);
            ids_[id] = object;
        }
    }
    // The object's stored index chooses its place, which is how an undone deletion returns to its
    // old position. The container is set after the insertion.
    onObjectAdded(object);
    object->setContainer(this);
    boundsValid_ = false;
    return true;
}

bool BlockRef::append(const Data& data, std::vector<DbObjectReader>& created) {
    created.clear();
    if (!isValid()) return false;
    // Nodes whose keyword makes no object are skipped, and the result is false only when none
    // could be made.
    for (int i = 0; i < data.count(); ++i) {
        const Data& child = data.const_at(i);
        DbObject* object = createObject(child.keyword(), nullptr);
        if (!object) continue;
        if (const ClassDefine* definition = object->classDefine()) {
            // Properties are read before the object is appended, so that its id can be checked
            // against the ones in use.
            definition->readObject(object, child);
            // Classes outside the chain of "object" keep the id beside their properties.
            std::string id;
            if (object->id().empty() && child.getValue("id", id)) object->setId(id);
        }
        append(object, true);
        // A set reads its members from the node's content.
        if (object->isSet()) {
            if (auto* set = dynamic_cast<IObjectContainer*>(object)) {
                std::vector<DbObjectReader> members;
                // The members go into the set and not into created, which lists the top-level
                // objects alone.
                set->append(child.const_at("content"), members);
                boundsValid_ = false;
            }
        }
        created.emplace_back(object);
    }
    return !created.empty();
}

bool BlockRef::makeObjectName(const std::string& prefix, std::string& name) {
    return kx::makeObjectName(prefix, ids_, name);
}

Model* BlockRef::model() const {
    // A model set directly wins. Otherwise the question goes to the container holding the insert,
    // which may be another drawing that passes it on in turn; a drawing that is not shown anywhere
    // answers null.
    if (model_) return model_;
    if (insert_ && insert_->container()) return insert_->container()->model();
    return nullptr;
}

DbObject* BlockRef::object() const {
    return const_cast<BlockRef*>(this);
}

void BlockRef::renumberFrom(size_t position) {
    // Keeps the rule that each object's stored index equals its position in objects_. Places
    // before the given position are untouched and must already be right.
    for (size_t i = position; i < objects_.size(); ++i)
        objects_[i]->storeIndex(static_cast<int64_t>(i));
}

void BlockRef::onObjectAdded(DbObject* object) {
    if (!isValid() || !object) return;
    const int64_t index = object->index();
    if (index >= 0 && index < static_cast<int64_t>(objects_.size())) {
        // An index inside the list pushes later objects back: index 1 among three objects puts the
        // new one second, and places 1 to 3 are numbered again. A negative or too large index adds
        // at the end.
        objects_.insert(objects_.begin() + static_cast<std::ptrdiff_t>(index), object);
        renumberFrom(static_cast<size_t>(index));
    } else {
        object->storeIndex(static_cast<int64_t>(objects_.size()));
        objects_.push_back(object);
    }
    boundsValid_ = false;
}

void BlockRef::onObjectRemoved(DbObject* object) {
    // Needs the object's container to be this drawing still, so the caller clears the container
    // after this call and not before.
    if (!isValid() || !object || object->container() != this) return;
    auto id = ids_.find(object->id());
    // The entry is removed only when it belongs to this object, since the id may be registered for
    // another one.
    if (id != ids_.end() && id->second == object) ids_.erase(id);
    const int64_t index = object->index();
    // A stale index must not take another object out.
    if (index >= 0 && index < static_cast<int64_t>(objects_.size()) &&
        objects_[static_cast<size_t>(index)] == object) {
        objects_.erase(objects_.begin() + static_cast<std::ptrdiff_t>(index));
        renumberFrom(static_cast<size_t>(index));
    } else {
        // The stored index was wrong, so the list is searched. std::remove takes out repeated
        // entries of the object too, and numbering restarts where the first one stood.
        auto first = std::find(objects_.begin(), objects_.end(), object);
        if (first != objects_.end()) {
            const auto position = static_cast<size_t>(first - objects_.begin());
            objects_.erase(std::remove(first, objects_.end(), object), objects_.end());
            renumberFrom(position);
        }
    }
    boundsValid_ = false;
}

bool BlockRef::onRequestChangeObjectId(DbObject* object, const std::string& id) {
    if (!isValid()) return true;
    if (!object) return false;
    // An id present in the map is refused, even when it is the object's own.
    if (!id.empty() && ids_.count(id)) return false;
    // object->id() must still be the old id here, so the object's id may be changed only after
    // this call. An empty new id just removes the old entry.
    auto current = ids_.find(object->id());
    if (current != ids_.end() && current->second == object) ids_.erase(current);
    if (!id.empty()) ids_[id] = object;
    return true;
}

void BlockRef::onIndexChanged(DbObject* object, int index) {
    if (objects_.empty() || !object) return;
    size_t from = objects_.size();
    const int64_t stored = object->index();
    // The stored index is the quick way and is checked against the list; a wrong one falls back to
    // a search.
    if (stored >= 0 && stored < static_cast<int64_t>(objects_.size()) &&
        objects_[static_cast<size_t>(stored)] == object) {
        from = static_cast<size_t>(stored);
    } else {
        auto found = std::find(objects_.begin(), objects_.end(), object);
        if (found == objects_.end()) return;
        from = static_cast<size_t>(found - objects_.begin());
    }
    const size_t last = objects_.size() - 1;
    // Targets outside the list are clamped: -1 becomes 0, and 9 among five objects becomes 4.
    const size_t to = index < 0 ? 0 : std::min(static_cast<size_t>(index), last);
    // After the erase the list holds last elements, so inserting at to is valid even when to
    // equals last. Moving from 1 to 3 shifts the objects at 2 and 3 forward, and numbering
    // restarts at 1, the lower of the two places.
    objects_.erase(objects_.begin() + static_cast<std::ptrdiff_t>(from));
    objects_.insert(objects_.begin() + static_cast<std::ptrdiff_t>(to), object);
    renumberFrom(std::min(from, to));
}

// ---- own properties

RESULT BlockRef::getEntry(const std::string& name, Variable& out, PropertyReadReason reason,
                          bool withHooks) const {
    auto found = ownProperties_.find(name);
    if (found == ownProperties_.end()) return RES_UNDEFINE_PROPERTY;
    OwnProperty& entry = *found->second;
    // An entry without a value stands for a property of a member, looked up by id at each access.
    // If the member is gone, the property counts as undefined. The drawing's own hooks are not
    // asked, and the member is read with the normal reason whatever the caller gave.
    if (!entry.value) {
        const DbObject* target = find(entry.mappedObject);
        if (!target) return RES_UNDEFINE_PROPERTY;
        return target->get(entry.mappedProperty, out, PRR_NORMAL);
    }
    if (withHooks) {
        Variable answer;
        // The hook's answer is stored in the entry, so a later read without hooks sees it as well.
        // An answer without a value empties the entry; a hook that does not succeed leaves the
        // stored value in force.
        if (blockscript::get(*this, name, answer, reason) == RES_SUCCESS) {
            if (answer.value())
                entry.value->copy(answer);
            else
                entry.value->clear();
        }
    }
    out.copy(*entry.value);
    if (withHooks && out.type() == ParameterTable::TypeBrush && !out.isArray() && out.value()) {
        // A gradient kept in a drawing property follows the insert that shows the drawing.
        KxBrush& brush = static_cast<ValueBrush*>(out.value())->payload();
        // A brush that already names an object keeps it. The type test above is what makes the
        // cast valid.
        if (!brush.object().isValid()) brush.setObject(insert_);
    }
    return RES_SUCCESS;
}

RESULT BlockRef::setEntry(const std::string& name, const Variable& value,
                          PropertyWriteReason reason, bool withHooks) {
    if (!isValid()) return RES_UNDEFINE_PROPERTY;
    auto found = ownProperties_.find(name);
    if (found == ownProperties_.end()) return RES_UNDEFINE_PROPERTY;
    OwnProperty& entry = *found->second;
    if (entry.value) {
        Variable answer;
        // The hook may replace the value: if 12 is written and the hook answers 10, then 10 is
        // stored. When it does not succeed, the given value is stored unchanged, and the write
        // succeeds either way.
        if (withHooks && blockscript::set(*this, name, value, answer, reason) == RES_SUCCESS)
            entry.value->copy(answer);
        else
            entry.value->copy(value);
        return RES_SUCCESS;
    }
    DbObject* target = find(entry.mappedObject);
    if (!target) return RES_UNDEFINE_PROPERTY;
    return target->set(entry.mappedProperty, value, PWR_NORMAL);
}

RESULT BlockRef::onGet(const std::string& name, Variable& value, PropertyReadReason reason) const {
    return getEntry(name, value, reason, true);
}

RESULT BlockRef::onSet(const std::string& name, const Variable& value, PropertyWriteReason reason) {
    return setEntry(name, value, reason, true);
}

bool BlockRef::updatesAfterSet(const std::string& name) const {
    // A property handed on to a member repaints that member; a plain value paints nothing.
    auto found = ownProperties_.find(name);
    // An unknown name asks for an update, as does an own value without a definition, because
    // nothing shows that painting ignores it.
    if (found == ownProperties_.end()) return true;
    const OwnProperty& entry = *found->second;
    return entry.value && !(entry.define && isPlainValue(entry.define->type()));
}

RESULT BlockRef::onGetThis(const std::string& name, Variable& out) {
    // Leaving the hooks out lets a script read the drawing's own value from inside its get hook
    // without starting that hook again; onSetThis does the same for writing.
    return getEntry(name, out, PRR_NORMAL, false);
}

RESULT BlockRef::onSetThis(const std::string& name, const Variable& value) {
    return setEntry(name, value, PWR_NORMAL, false);
}

// ---- custom variables

bool BlockRef::setCustomVariable(const std::string& name, const Variable& value) {
    if (name.empty()) return false;
    auto found = customVariables_.find(name);
    // An existing variable is assigned to, and that assignment decides the result; a new name
    // takes a copy of the value.
    if (found != customVariables_.end()) return found->second->set(value, true);
    customVariables_[name] = std::make_unique<Variable>(value);
    return true;
}

bool BlockRef::getCustomVariable(const std::string& name, Variable& out) const {
    auto found = customVariables_.find(name);
    if (found == customVariables_.end()) return false;
    out.set(found->second->value());
    return true;
}

bool BlockRef::hasCustomVariable(const std::string& name) const {
    return customVariables_.count(name) != 0;
}

// ---- hooks of the class

bool BlockRef::onInit() {
    if (!isValid()) return false;
    // Walks by index and rereads the size each time, because a member's init may change the list
    // and would invalidate iterators. onRun and onTranslate loop in the same way.
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->init();
    return true;
}

bool BlockRef::onRun() {
    if (!isValid() || !runMode()) return false;
    // Members run before the drawing's own script, which can therefore count on them being
    // started. Without a class the members still run, but the answer is false.
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->run();
    if (!DbObject::classDefine()) return false;
    return blockscript::run(*this);
}

void BlockRef::onTranslate() {
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->onTranslate();
    if (DbObject::classDefine()) blockscript::translate(*this);
}

RESULT BlockRef::onCommand(const std::string& name, const std::vector<Variable*>& args) {
    // Asks the base class for the definition, since classDefine() here does not return null.
    if (!DbObject::classDefine()) return RES_INVALID_OBJECT;
    return blockscript::command(*this, name, args);
}

RESULT BlockRef::command(const std::string& name, const std::vector<Variable*>& args) {
    return onCommand(name, args);
}

void BlockRef::onViewVisibleChanged(bool visible) {
    if (DbObject::classDefine()) blockscript::viewVisibleChanged(*this, visible);
}

void BlockRef::onDataInit(const std::string& name, const IDataSource::Field& field) {
    if (DbObject::classDefine()) blockscript::dataInit(*this, name, field);
}

bool BlockRef::onDataChanged(const std::string& field, const Variable& value, const DateTime& time,
                             char alarmCode, const std::string& format) {
    if (!DbObject::classDefine()) return false;
    return blockscript::dataChanged(*this, field, value, time, alarmCode, format);
}

bool BlockRef::onDataQuery(const Data& answer) {
    if (!DbObject::classDefine()) return false;
    return blockscript::dataQuery(*this, answer);
}

bool BlockRef::onRequestModel(DbObject* object, RequestModelAction action) {
    bool reached = false;
    // Both ways are tried and neither excludes the other. The model learns which object asked,
    // while the insert makes the request in its own name; false means that neither is set.
    if (model_) {
        model_->onObjectRequest(object, action);
        reached = true;
    }
    if (insert_) {
        insert_->requestModel(action);
        reached = true;
    }
    return reached;
}

// ---- DbObject's drawing, kept with the drawing

BlockRef& DbObject::block() const {
    const DbObject* at = this;
    // Climbs through nested sets until a drawing is found: an object in a set within another set
    // reaches its drawing on the third round. A missing holder, or one that is neither a set nor a
    // drawing, ends the climb with the none drawing, so the reference can be used without a null
    // test.
    while (at->container_) {
        DbObject* holder = at->container_->object();
        if (!holder) break;
        if (holder->isBlockRef()) return static_cast<BlockRef&>(*holder);
        if (!holder->isSet()) break;
        at = holder;
    }
    return BlockRef::none();
}

}  // namespace kx
