#include "kx/source/databinding.h"

#include <memory>

#include "kx/base/datetime.h"
#include "kx/data/data.h"
#include "kx/source/dataobserver.h"
#include "kx/source/datasourcemanager.h"
#include "kx/value/objectref.h"
#include "kx/value/variable.h"

namespace kx {

namespace {

// Drops the object's stored definition and its subscriptions, and clears its bound bit; the
// definition is handed back so that a caller may still read from it.
std::unique_ptr<Data> dropBinding(DataSourceManager& manager, IDataObserver* object) {
    auto& bindings = manager.bindings();
    auto it = bindings.find(object);
    if (it == bindings.end()) return nullptr;
    std::unique_ptr<Data> old = std::move(it->second);
    bindings.erase(it);
    object->setDataBound(false);
    for (const auto& entry : manager.caches()) entry.second->removeSubscriber(object);
    return old;
}

thread_local int storedValuesReading = 0;

}  // namespace

StoredValuesReading::StoredValuesReading() {
    ++storedValuesReading;
}

StoredValuesReading::~StoredValuesReading() {
    --storedValuesReading;
}

bool StoredValuesReading::active() {
    return storedValuesReading > 0;
}

bool bind(IDataObserver* object, const Data& definition) {
    DataSourceManager* manager = dataSourceManager();
    if (!manager || !object) return false;
    // Kept until the end: the new definition may be the old one or lie inside it.
    const std::unique_ptr<Data> old = dropBinding(*manager, object);
    Data* stored = nullptr;
    for (int i = 0; i < definition.count(); ++i) {
        const Data& entry = definition.const_at(i);
        const std::string& property = entry.keyword();
        const std::string& source = entry.getValue("source").toString();
        const std::string& field = entry.getValue("field").toString();
        if (property.empty() || source.empty() || field.empty()) continue;
        if (!stored) {
            auto made = std::make_unique<Data>(definition.keyword());
            stored = made.get();
            manager->bindings()[object] = std::move(made);
            object->setDataBound(true);
        }
        stored->push(property).copyFrom(entry, false);
        subscribeData(source, field, object, property, entry.getValue("format").toString());
        // A subscriber's onDataInit may have bound or unbound the object meanwhile.
        auto now = manager->bindings().find(object);
        if (now == manager->bindings().end() || now->second.get() != stored) break;
    }
    return true;
}

void unbind(IDataObserver* object) {
    DataSourceManager* manager = dataSourceManager();
    if (manager && object) dropBinding(*manager, object);
}

const Data& findBindDefineByObject(const IDataObserver* object) {
    DataSourceManager* manager = dataSourceManager();
    if (!manager) return Data::none();
    auto& bindings = manager->bindings();
    auto it = bindings.find(object);
    return it == bindings.end() ? Data::none() : *it->second;
}

bool submitData(IDataObserver* object, const std::string& property, const Variable& value) {
    const Data& definition = findBindDefineByObject(object);
    const Data& entry = definition.const_at(property);
    const std::string* source = entry.getValue("source").toStringPtr();
    const std::string* field = entry.getValue("field").toStringPtr();
    DataSourceManager* manager = dataSourceManager();
    if (!manager || !source || !field) return true;
    data::Cache* cache = manager->findCache(*source);
    if (!cache) return true;
    Variable current;
    if (!value.isValid() && object->readDataProperty(property, current) != RESULT_SUCCESS)
        return true;
    // Marked before the request, whose delivery may drop the cache; a refused write ran
    // nothing and leaves the property as it was, so its mark is taken back.
    // The callback may drop the cache or the binding the names lie in.
    const std::shared_ptr<const bool> alive = cache->aliveFlag();
    const std::string fieldName = *field;
    const bool delivered = cache->markDelivered(fieldName, object, property, true);
    if (manager->requestSet(cache, fieldName, value.isValid() ? value : current,
                            DateTime::currentValue()))
        return true;
    if (*alive) cache->markDelivered(fieldName, object, property, delivered);
    return false;
}

}  // namespace kx
