#include "kx/model/blockref.h"

#include <QPolygonF>
#include <algorithm>
#include <map>

#include "kx/base/encoding.h"
#include "kx/base/urlrecord.h"
#include "kx/data/data.h"
#include "kx/entity/entity.h"
#include "kx/entity/set.h"
#include "kx/model/drawingfilecache.h"
#include "kx/object/classdefine.h"
#include "kx/object/classurl.h"
#include "kx/value/variable.h"

namespace kx {

namespace {

const char* const kContent = "content";
const char* const kInsertClass = "insert";

// The open singleton drawings by class name; alive from start-up until exit.
struct DrawingRegistry {
    DrawingRegistry() { alive = true; }
    ~DrawingRegistry() { alive = false; }

    std::map<std::string, BlockRef*> singletons;
    static bool alive;
};

bool DrawingRegistry::alive = false;

DrawingRegistry registry;

void forgetSingleton(const BlockRef* block) {
    if (!DrawingRegistry::alive) return;
    for (auto it = registry.singletons.begin(); it != registry.singletons.end(); ++it) {
        if (it->second == block) {
            registry.singletons.erase(it);
            return;
        }
    }
}

// A new object of the child's class with the child's properties, in no container.
DbObject* createFromTree(const Data& child) {
    DbObject* object = createObject(child.keyword(), nullptr);
    if (!object) return nullptr;
    if (const ClassDefine* definition = object->classDefine())
        definition->readObject(object, child);
    // The id is every object's own property, outside the class definitions.
    std::string id;
    if (object->id().empty() && child.getValue("id", id)) object->setId(id);
    return object;
}

}  // namespace

BlockRef::BlockRef(ClassDefine* classDefine) : DbObject(classDefine, nullptr) {}

void BlockRef::holdClass() {
    ClassDefine* definition = classDefine();
    if (!definition || countsClass_) return;
    definition->inc(this);
    countsClass_ = true;
}

BlockRef::BlockRef(NilTag) : DbObject(nullptr, nullptr) {}

BlockRef::~BlockRef() {
    forgetSingleton(this);
    std::vector<DbObject*> objects;
    objects.swap(objects_);
    ids_.clear();
    for (DbObject* object : objects) {
        object->setContainer(nullptr);
        delete object;
    }
    // The last drawing of a class made for it (an edited file) frees the class.
    if (ClassDefine* definition = classDefine(); definition && countsClass_) definition->dec(this);
}

BlockRef& BlockRef::none() {
    static BlockRef nil{NilTag{}};
    return nil;
}

bool BlockRef::isSingleton() const {
    const ClassDefine* definition = classDefine();
    return definition && definition->isValid() && definition->isSingleton();
}

void BlockRef::setInsert(DbObject* insert) {
    if (!isSingleton()) insert_ = insert;
}

void BlockRef::setModel(Model* model) {
    if (!isSingleton()) model_ = model;
}

void BlockRef::release() {
    if (isValid()) delete this;
}

// ---- geometry

void BlockRef::regen() {
    boundsValid_ = false;
    if (auto* shownBy = dynamic_cast<DbEntity*>(insert_)) shownBy->regen();
}

const QRectF& BlockRef::boundRect(bool visibleOnly) {
    if (boundsValid_) return bounds_;
    QRectF bounds;
    for (DbObject* object : objects_) {
        auto* entity = dynamic_cast<DbEntity*>(object);
        if (!entity || (visibleOnly && !entity->visible())) continue;
        QPolygonF polygon;
        if (!entity->getBoundRect(polygon) || polygon.isEmpty()) continue;
        const QRectF rect = polygon.boundingRect();
        bounds = bounds.isNull() ? rect : bounds.united(rect);
    }
    bounds_ = bounds;
    boundsValid_ = true;
    return bounds_;
}

void BlockRef::setOffset(const QPointF& offset) {
    offset_ += offset;
    for (DbObject* object : objects_)
        if (auto* entity = dynamic_cast<DbEntity*>(object))
            entity->translate(-offset.x(), -offset.y());
    regen();
}

void BlockRef::setShowDesignEntity(bool show) {
    for (DbObject* object : objects_) {
        auto* entity = dynamic_cast<DbEntity*>(object);
        if (!entity) continue;
        if (entity->isDesignEntity()) entity->setVisible(show);
        if (auto* set = dynamic_cast<DbSet*>(entity)) set->setShowDesignEntity(show);
    }
    regen();
}

void BlockRef::draw(View& view, QPainter& painter) {
    if (!isValid()) return;
    for (DbObject* object : objects_) {
        auto* entity = dynamic_cast<DbEntity*>(object);
        if (entity && entity->visible()) entity->draw(view, painter);
    }
}

// ---- queries

bool BlockRef::hintTest(View& view, const QPointF& point, double tolerance, IEntityFilter* filter,
                        std::vector<DbEntity*>& hits) {
    const size_t before = hits.size();
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) {
        auto* entity = dynamic_cast<DbEntity*>(*it);
        if (entity && entity->hintTest(view, point, tolerance, filter, false, 0))
            hits.push_back(entity);
    }
    return hits.size() > before;
}

bool BlockRef::hintTest(View& view, const QPointF& point, double tolerance, IEntityFilter* filter,
                        int statusMask) {
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) {
        auto* entity = dynamic_cast<DbEntity*>(*it);
        if (entity && entity->hintTest(view, point, tolerance, filter, false, statusMask))
            return true;
    }
    return false;
}

DbEntity* BlockRef::hintTestForEvent(View& view, const QPointF& point, double tolerance,
                                     std::vector<EntityMouseEvent>& events, int level,
                                     unsigned eventKinds) {
    DbEntity* lowest = nullptr;
    const bool ownDrawing = model_ != nullptr;
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) {
        auto* entity = dynamic_cast<DbEntity*>(*it);
        if (!entity || (entity->isDesignEntity() && !ownDrawing)) continue;
        const size_t before = events.size();
        if (!entity->hintTest(view, point, tolerance, events, level + 1, false,
                              static_cast<int>(eventKinds))) {
            continue;
        }
        if ((entity->listenedKinds() & eventKinds) != 0 || events.size() > before) return entity;
        lowest = entity;
    }
    return lowest;
}

bool BlockRef::select(View& view, const QPolygonF& polygon, bool crossing,
                      std::vector<DbEntity*>* out, bool) {
    bool any = false;
    for (DbObject* object : objects_) {
        auto* entity = dynamic_cast<DbEntity*>(object);
        if (!entity || !entity->select(view, polygon, crossing)) continue;
        any = true;
        if (out) out->push_back(entity);
    }
    return any;
}

// ---- stored form

bool BlockRef::load(const Data& tree) {
    if (!isValid()) return false;
    // A drawing without content is empty.
    const Data& content = tree.const_at(kContent);
    for (int i = 0; i < content.count(); ++i) {
        DbObject* object = createFromTree(content.const_at(i));
        if (object && !append(object, false)) delete object;
    }
    regen();
    return true;
}

int BlockRef::save(Model&, Data& tree, bool withMembers) {
    if (!isValid()) return 0;
    if (const ClassDefine* definition = classDefine(); definition && definition->isValid())
        definition->writeInterface(tree);
    Data& content = tree.get(kContent);
    for (const DbObject* object : objects_) {
        const ClassDefine* definition = object->classDefine();
        if (!definition) continue;
        Data& node = content.push(definition->entityName());
        definition->writeObject(object, node, withMembers);
        if (!object->id().empty() && !node.getValue("id").isValid())
            node("id", true).set(object->id());
    }
    return 1;
}

bool BlockRef::onInit() {
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->init();
    return true;
}

bool BlockRef::onRun() {
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->run();
    return true;
}

// ---- container

int BlockRef::count() const {
    return static_cast<int>(objects_.size());
}

bool BlockRef::append(const Data& data, std::vector<DbObjectReader>& created) {
    if (!isValid()) return false;
    const size_t before = created.size();
    for (int i = 0; i < data.count(); ++i) {
        DbObject* object = createFromTree(data.const_at(i));
        if (!object) continue;
        object->storeIndex(-1);
        if (append(object, true)) {
            created.emplace_back(object);
        } else {
            delete object;
        }
    }
    return created.size() > before;
}

bool BlockRef::append(DbObject* object, bool autoName) {
    if (!isValid() || !object || object->container() == this) return false;
    if (IObjectContainer* old = object->container()) old->onObjectRemoved(object);
    object->setContainer(nullptr);
    std::string id = object->id();
    if (!id.empty() && ids_.count(id)) id = uniqueObjectId(id, ids_);
    if (id.empty() && autoName) {
        const ClassDefine* definition = object->classDefine();
        if (definition && definition->autoName()) makeObjectName(definition->perfix(), id);
    }
    if (id != object->id()) object->setId(id);
    place(object);
    object->setContainer(this);
    if (!object->id().empty()) ids_[object->id()] = object;
    regen();
    return true;
}

void BlockRef::place(DbObject* object) {
    const int64_t index = object->index();
    if (index >= 0 && index < static_cast<int64_t>(objects_.size())) {
        objects_.insert(objects_.begin() + index, object);
        renumberFrom(static_cast<size_t>(index));
    } else {
        object->storeIndex(static_cast<int64_t>(objects_.size()));
        objects_.push_back(object);
    }
}

void BlockRef::renumberFrom(size_t position) {
    for (size_t i = position; i < objects_.size(); ++i)
        objects_[i]->storeIndex(static_cast<int64_t>(i));
}

const DbObject* BlockRef::find(const std::string& id) const {
    auto found = ids_.find(id);
    return found == ids_.end() ? nullptr : found->second;
}

DbObject* BlockRef::find(const std::string& id) {
    auto found = ids_.find(id);
    return found == ids_.end() ? nullptr : found->second;
}

bool BlockRef::find(const std::string& id, DbObjectReader& out) const {
    const DbObject* object = find(id);
    out = object;
    return object != nullptr;
}

DbObject* BlockRef::at(int index) {
    return index >= 0 && index < count() ? objects_[static_cast<size_t>(index)] : nullptr;
}

const DbObject* BlockRef::at(int index) const {
    return index >= 0 && index < count() ? objects_[static_cast<size_t>(index)] : nullptr;
}

bool BlockRef::makeObjectName(const std::string& prefix, std::string& name) {
    return kx::makeObjectName(prefix, ids_, name);
}

DbObject* BlockRef::object() const {
    return isValid() ? const_cast<BlockRef*>(this) : nullptr;
}

void BlockRef::onObjectAdded(DbObject*) {}

void BlockRef::onObjectRemoved(DbObject* object) {
    auto found = std::find(objects_.begin(), objects_.end(), object);
    if (found == objects_.end()) return;
    const auto position = static_cast<size_t>(found - objects_.begin());
    objects_.erase(found);
    auto id = ids_.find(object->id());
    if (id != ids_.end() && id->second == object) ids_.erase(id);
    renumberFrom(position);
    regen();
}

bool BlockRef::onRequestChangeObjectId(DbObject* object, const std::string& id) {
    auto used = ids_.find(id);
    if (!id.empty() && used != ids_.end() && used->second != object) return false;
    auto old = ids_.find(object->id());
    if (old != ids_.end() && old->second == object) ids_.erase(old);
    if (!id.empty()) ids_[id] = object;
    return true;
}

void BlockRef::onIndexChanged(DbObject* object, int index) {
    auto found = std::find(objects_.begin(), objects_.end(), object);
    if (found == objects_.end()) return;
    objects_.erase(found);
    const size_t position = std::min(static_cast<size_t>(std::max(index, 0)), objects_.size());
    objects_.insert(objects_.begin() + static_cast<std::ptrdiff_t>(position), object);
    renumberFrom(0);
    regen();
}

// ---- opening drawings

BlockRef* openBlock(const std::string& name, DbObject* insert, View*) {
    if (!DrawingRegistry::alive) return &BlockRef::none();
    ClassDefine* definition = loadClassDefine(name);
    if (!definition || !definition->isValid()) return &BlockRef::none();
    if (definition->isSingleton()) {
        auto open = registry.singletons.find(definition->name());
        if (open != registry.singletons.end()) return open->second;
    }
    std::wstring path;
    if (!resolveClassUrl(name, path)) return &BlockRef::none();
    if (supportRecordResourceUrl()) addRequestedResourceUrl(toWString(name));
    const Data& tree = cachedDrawingFile(path);
    auto* block = new BlockRef(definition);
    block->holdClass();
    if (!tree.isValid() || !block->load(tree)) {
        if (supportRecordResourceUrl()) addFailedResourceUrl(toWString(name));
        delete block;
        return &BlockRef::none();
    }
    block->setInsert(insert);
    if (definition->isSingleton()) registry.singletons[definition->name()] = block;
    return block;
}

BlockRef* openBlockForEdit(const std::string& path, Data& tree, View*) {
    const Data& define = tree.const_at("define");
    std::wstring icon;
    std::wstring label;
    define.getValue("icon", icon);
    define.getValue("label", label);
    auto* definition = new ClassDefine(path, kInsertClass, label, define.getBool("autoname", false),
                                       icon, nullptr, L"", L"", "", false);
    definition->setEditMode(true);
    if (!definition->generateInterface(tree)) {
        delete definition;
        return &BlockRef::none();
    }
    auto* block = new BlockRef(definition);
    block->holdClass();
    if (!block->load(tree)) {
        delete block;
        return &BlockRef::none();
    }
    return block;
}

}  // namespace kx
