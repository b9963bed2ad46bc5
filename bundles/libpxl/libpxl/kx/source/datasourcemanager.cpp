#include "kx/source/datasourcemanager.h"

#include <atomic>
#include <mutex>
#include <utility>

#include "kx/base/encoding.h"
#include "kx/base/log.h"
#include "kx/base/services.h"
#include "kx/base/text.h"
#include "kx/data/data.h"
#include "kx/init.h"
#include "kx/source/dataobserver.h"
#include "kx/source/datasubscriber.h"
#include "kx/value/variable.h"

namespace kx {

namespace {

const char* const managerLogFile = "bundles/libpxl/libpxl/datasource";

std::atomic<bool> managerAlive{false};
std::atomic<bool> callbackMode{false};

void managerLogLine(int line, const std::wstring& text) {
    logWrite(L"DataSource", logOrigin(managerLogFile, line) + text, 3, true);
}

void clearManager() {
    if (DataSourceManager* manager = dataSourceManager()) manager->clear();
}

// The library's one manager, built with the library's static objects.
DataSourceManager theManager;

}  // namespace

DataSourceManager::DataSourceManager() {
    libraryServices().clearDataSources = &clearManager;
    managerAlive = true;
}

DataSourceManager::~DataSourceManager() {
    removeRunlater(this);
    managerAlive = false;
    clear();
}

// ---- registry

bool DataSourceManager::registerSource(const std::string& name, IDataSource* source) {
    if (!source) return false;
    auto it = registry_.find(name);
    if (it == registry_.end()) {
        registry_.emplace(name, std::make_unique<data::Cache>(source));
    } else {
        it->second->setSource(source);
    }
    return true;
}

bool DataSourceManager::registerDefinition(const std::string& name, const Data& definition) {
    auto source = std::make_unique<SimpleDataSource>(name);
    if (!source->loadDataDefine(definition)) return false;
    SimpleDataSource* made = source.release();
    auto it = registry_.find(name);
    if (it == registry_.end()) {
        ownedSources_.insert(made);
        registry_.emplace(name, std::make_unique<data::Cache>(made));
        return true;
    }
    data::Cache* cache = it->second.get();
    deleteIfOwned(cache->source().object());
    ownedSources_.insert(made);
    cache->setSource(made);
    return true;
}

void DataSourceManager::deleteIfOwned(IDataSource* source) {
    auto owned = ownedSources_.find(dynamic_cast<SimpleDataSource*>(source));
    if (!source || owned == ownedSources_.end()) return;
    ownedSources_.erase(owned);
    delete source;
}

bool DataSourceManager::unregisterSource(const std::string& name) {
    auto it = registry_.find(name);
    if (it == registry_.end()) return false;
    std::unique_ptr<data::Cache> cache = std::move(it->second);
    registry_.erase(it);
    IDataSource* source = cache->source().object();
    cache.reset();
    deleteIfOwned(source);
    return true;
}

bool DataSourceManager::unregisterSource(IDataSource* source) {
    if (!source) return false;
    for (auto it = registry_.begin(); it != registry_.end(); ++it) {
        if (!it->second->source().is(source)) continue;
        std::unique_ptr<data::Cache> cache = std::move(it->second);
        registry_.erase(it);
        return true;
    }
    return false;
}

data::Cache* DataSourceManager::findCache(const std::string& name) const {
    auto it = registry_.find(name);
    return it == registry_.end() ? nullptr : it->second.get();
}

data::Cache& DataSourceManager::cacheFor(const std::string& name) {
    std::unique_ptr<data::Cache>& slot = registry_[name];
    if (!slot) slot = std::make_unique<data::Cache>(nullptr);
    return *slot;
}

// ---- values

bool DataSourceManager::askCallback(const data::Cache& cache, const std::string& field,
                                    const Variable& value, long long time, bool write) const {
    const std::string& source = cache.source().name();
    return callback_(QString::fromUtf8(source.data(), static_cast<int>(source.size())),
                     QString::fromUtf8(field.data(), static_cast<int>(field.size())), value, time,
                     write);
}

bool DataSourceManager::setData(const std::string& source, const std::string& field,
                                const Variable& value, long long time, char flag) {
    data::Cache* cache = findCache(source);
    if (!cache) return false;
    // The callback may drop the cache.
    const std::shared_ptr<const bool> alive = cache->aliveFlag();
    if (callbackMode && callback_ && (!askCallback(*cache, field, value, time, false) || !*alive))
        return false;
    cache->setValue(field, value, time, flag);
    return true;
}

bool DataSourceManager::requestSet(data::Cache* cache, const std::string& field,
                                   const Variable& value, long long time) {
    if (!cache) return true;
    const std::shared_ptr<const bool> alive = cache->aliveFlag();
    if (callback_ && (!askCallback(*cache, field, value, time, true) || !*alive)) return false;
    // The source handle is copied: a delivery run by setValue may switch or drop the cache.
    const DataSource source = cache->source();
    cache->setValue(field, value, time, 0);
    source.requestSet(field, value, time);
    return true;
}

// ---- history queries

unsigned long long DataSourceManager::appendQuery(QueryRecord record) {
    std::lock_guard<Lock> guard(lock_);
    const unsigned long long id = ++queryCounter_;
    queries_.emplace(id, std::move(record));
    return id;
}

bool DataSourceManager::responseQuery(unsigned long long id, Data& answer) {
    {
        std::lock_guard<Lock> guard(lock_);
        if (answers_.count(id)) return false;
        auto stored = std::make_unique<Data>();
        stored->swap(answer);
        answers_.emplace(id, std::move(stored));
    }
    appendRunlater(this, 0);
    return true;
}

void DataSourceManager::onRunlater(const std::set<int>&) {
    deliverAnswers();
    dropStaleQueries(getTickCount());
}

void DataSourceManager::deliverAnswers() {
    std::map<unsigned long long, std::unique_ptr<Data>> answers;
    {
        std::lock_guard<Lock> guard(lock_);
        answers.swap(answers_);
    }
    for (auto& entry : answers) {
        Data& answer = *entry.second;
        DbObjectReader asker;
        IDataObserver* observer = nullptr;
        {
            std::lock_guard<Lock> guard(lock_);
            auto query = queries_.find(entry.first);
            if (query == queries_.end()) continue;
            const QueryRecord& record = query->second;
            Data* header = &answer.at("query", 0);
            if (!header->isValid()) header = &answer.push("query");
            header->setValue("name", record.sourceName);
            header->setValue("fields", record.fields);
            header->setValue("from", record.from);
            header->setValue("to", record.to);
            asker = record.subscriber;
            observer = record.observer;
            queries_.erase(query);
        }
        IDataObserver* object = asker.isValid() ? observer : nullptr;
        IDataSubscriber* subscriber = object ? object->dataSubscriber() : nullptr;
        if (!subscriber) continue;
        try {
            subscriber->onDataQuery(answer);
        } catch (...) {
            managerLogLine(__LINE__, formatWString(L"%s.onDataQuery error",
                                                   toWString(object->observerClassName()).c_str()));
        }
    }
}

void DataSourceManager::dropStaleQueries(uint32_t now) {
    int expired = 0;
    {
        std::lock_guard<Lock> guard(lock_);
        for (auto it = queries_.begin(); it != queries_.end();) {
            const QueryRecord& record = it->second;
            if (!record.subscriber.isValid()) {
                it = queries_.erase(it);
            } else if (static_cast<uint32_t>(now - record.start) > QueryTimeoutMs) {
                it = queries_.erase(it);
                ++expired;
            } else {
                ++it;
            }
        }
    }
    for (int i = 0; i < expired; ++i) managerLogLine(__LINE__, L"Query timeout.");
}

// ---- clearing

void DataSourceManager::clear() {
    {
        std::lock_guard<Lock> guard(lock_);
        answers_.clear();
    }
    std::map<std::string, std::unique_ptr<data::Cache>> caches;
    caches.swap(registry_);
    caches.clear();
    std::lock_guard<Lock> guard(lock_);
    queries_.clear();
    for (SimpleDataSource* source : ownedSources_) delete source;
    ownedSources_.clear();
    bindings_.clear();
}

// ---- free functions

DataSourceManager* dataSourceManager() {
    return managerAlive ? &theManager : nullptr;
}

bool registerDataSource(const std::string& name, IDataSource* source) {
    DataSourceManager* manager = dataSourceManager();
    return manager && manager->registerSource(name, source);
}

bool registerDataSource(const std::string& name, const Data& definition) {
    DataSourceManager* manager = dataSourceManager();
    return manager && manager->registerDefinition(name, definition);
}

bool unregisterDataSource(const std::string& name) {
    DataSourceManager* manager = dataSourceManager();
    return manager && manager->unregisterSource(name);
}

bool unregisterDataSource(IDataSource* source) {
    DataSourceManager* manager = dataSourceManager();
    return manager && manager->unregisterSource(source);
}

bool findDataSource(const std::string& name, DataSource& out) {
    DataSourceManager* manager = dataSourceManager();
    data::Cache* cache = manager ? manager->findCache(name) : nullptr;
    if (!cache) return false;
    out = cache->source();
    return true;
}

bool subscribeData(const std::string& source, const std::string& field, IDataObserver* object,
                   const std::string& property, const std::string& format) {
    DataSourceManager* manager = dataSourceManager();
    if (!manager || !object || !object->dataSubscriber()) return false;
    manager->cacheFor(source).subscribe(field, object, property, format);
    return true;
}

bool setData(const std::string& source, const std::string& field, const Variable& value,
             long long time, char flag) {
    DataSourceManager* manager = dataSourceManager();
    return manager && manager->setData(source, field, value, time, flag);
}

bool getData(const std::string& source, const std::string& field, Variable& out, long long* time,
             char* flag) {
    data::Cache* cache = findDataCache(source);
    const data::Field* cached = cache ? cache->field(field) : nullptr;
    if (!cached) return false;
    out = cached->value;
    if (time) *time = cached->time.value();
    if (flag) *flag = cached->flag;
    return true;
}

bool responseQuery(unsigned long long id, Data& answer) {
    DataSourceManager* manager = dataSourceManager();
    return manager && manager->responseQuery(id, answer);
}

bool setDataSetCallback(DataSetCallback callback) {
    DataSourceManager* manager = dataSourceManager();
    if (!manager) return false;
    manager->setCallback(callback);
    return true;
}

void setDataCallbackMode(bool on) {
    callbackMode = on;
}

data::Cache* findDataCache(const std::string& name) {
    DataSourceManager* manager = dataSourceManager();
    return manager ? manager->findCache(name) : nullptr;
}

}  // namespace kx
