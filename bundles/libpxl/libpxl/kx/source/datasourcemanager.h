#pragma once
// The process-wide registry of data sources, their caches, history queries and object bindings,
// with the free functions host programs and scripts call.

#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kivcommon/api.h"
#include "kx/base/lock.h"
#include "kx/source/datacache.h"
#include "kx/source/datasource.h"
#include "kx/source/runlater.h"
#include "kx/value/objectref.h"

namespace kx {

class Data;
class IDataObserver;
class Variable;

// Watches or vetoes every value: (source, field, value, DateTime time, write) → false drops it.
using DataSetCallback = bool (*)(const QString& source, const QString& field, const Variable& value,
                                 long long time, bool write);

// One static object of the library from its load to its unload. Registration, values and
// bindings belong to the GUI thread; history answers may come from any thread.
class KIV_API DataSourceManager : public IRunlaterResponse {
public:
    // A history query waiting for its answer.
    struct QueryRecord {
        DbObjectReader subscriber;
        IDataObserver* observer = nullptr;  // used only while subscriber leads to it
        uint32_t start = 0;                 // tick count when asked
        long long from = 0;
        long long to = 0;
        std::string sourceName;
        std::string fields;  // the names joined by ","
    };

    // A query unanswered for this long is dropped.
    static constexpr uint32_t QueryTimeoutMs = 300000;

    DataSourceManager();
    ~DataSourceManager();
    DataSourceManager(const DataSourceManager&) = delete;
    DataSourceManager& operator=(const DataSourceManager&) = delete;

    bool registerSource(const std::string& name, IDataSource* source);
    bool registerDefinition(const std::string& name, const Data& definition);
    bool unregisterSource(const std::string& name);
    bool unregisterSource(IDataSource* source);
    data::Cache* findCache(const std::string& name) const;
    // The cache of the name, made without a source when there is none.
    data::Cache& cacheFor(const std::string& name);
    const std::map<std::string, std::unique_ptr<data::Cache>>& caches() const { return registry_; }

    bool setData(const std::string& source, const std::string& field, const Variable& value,
                 long long time, char flag);
    // Writes a field from the library's side: asks the callback (write true), stores the value
    // in the cache and sends it to the source. True when there is no cache.
    bool requestSet(data::Cache* cache, const std::string& field, const Variable& value,
                    long long time);

    // Enters a query and answers its id.
    unsigned long long appendQuery(QueryRecord record);
    bool responseQuery(unsigned long long id, Data& answer);
    // Drops the queries whose subscriber is gone, and those older than the time-out at the
    // given tick count (logged).
    void dropStaleQueries(uint32_t now);

    // The stored binding definitions, keyed by object.
    std::map<const IDataObserver*, std::unique_ptr<Data>>& bindings() { return bindings_; }

    void setCallback(DataSetCallback callback) { callback_ = callback; }
    DataSetCallback callback() const { return callback_; }

    // Deletes the answers, caches, queries, owned sources and binding definitions.
    void clear();

    void onRunlater(const std::set<int>& codes) override;

private:
    void deliverAnswers();
    void deleteIfOwned(IDataSource* source);
    bool askCallback(const data::Cache& cache, const std::string& field, const Variable& value,
                     long long time, bool write) const;

    std::map<std::string, std::unique_ptr<data::Cache>> registry_;
    std::map<unsigned long long, QueryRecord> queries_;
    std::map<unsigned long long, std::unique_ptr<Data>> answers_;
    std::set<SimpleDataSource*> ownedSources_;
    std::map<const IDataObserver*, std::unique_ptr<Data>> bindings_;
    unsigned long long queryCounter_ = 0;
    Lock lock_;
    DataSetCallback callback_ = nullptr;
};

// Registers a host's source under a name, or switches the name's cache to it.
KIV_API bool registerDataSource(const std::string& name, IDataSource* source);
// Registers a description-only source read from a data definition.
KIV_API bool registerDataSource(const std::string& name, const Data& definition);
KIV_API bool unregisterDataSource(const std::string& name);
KIV_API bool unregisterDataSource(IDataSource* source);
KIV_API bool findDataSource(const std::string& name, DataSource& out);
// Subscribes a drawing object that is an IDataSubscriber; the source may register later.
KIV_API bool subscribeData(const std::string& source, const std::string& field,
                           IDataObserver* object, const std::string& property,
                           const std::string& format);
// A new value from a source; delivered to the subscribers in run-later work.
KIV_API bool setData(const std::string& source, const std::string& field, const Variable& value,
                     long long time, char flag);
// The cached value (shared, not copied), its time and flag.
KIV_API bool getData(const std::string& source, const std::string& field, Variable& out,
                     long long* time, char* flag);
// A history answer, from any thread; the answer's content is taken, the node left empty.
KIV_API bool responseQuery(unsigned long long id, Data& answer);
KIV_API bool setDataSetCallback(DataSetCallback callback);
// With the mode on, the callback also sees the values coming in through kx::setData.
KIV_API void setDataCallbackMode(bool on);
KIV_API data::Cache* findDataCache(const std::string& name);
// The manager, or null before the library's load and after its unload.
KIV_API DataSourceManager* dataSourceManager();

}  // namespace kx
