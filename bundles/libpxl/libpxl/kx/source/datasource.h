#pragma once
// Data sources: the interface host programs implement, its link record and counted handle, and
// the description-only source made from a data definition.

#include <atomic>
#include <map>
#include <string>
#include <vector>

#include "kivcommon/api.h"

namespace kx {

class Data;
class DataSourceRef;
class IDataSubscriber;
class Variable;

// A named source of live values with a table of typed fields.
class KIV_API IDataSource {
public:
    // One field of the source, filled from the definition keys of the same names.
    struct Field {
        std::string name;
        std::string label;
        std::string desc;
        long long type = 0;  // ParameterTable::Type: int, real, bool, string, time, date, datetime
        double minValue = 0;
        double maxValue = 0;
        double minScale = 0;
        double maxScale = 0;
        std::string format;
        bool array = false;
    };
    using FieldMap = std::map<std::string, Field>;

    IDataSource() = default;
    explicit IDataSource(const std::string& name) : name_(name) {}
    // Every handle on the source turns invalid.
    virtual ~IDataSource();
    IDataSource(const IDataSource&) = delete;
    IDataSource& operator=(const IDataSource&) = delete;

    // The library wants values of these fields; may repeat names already subscribed.
    virtual void subscribe(const std::vector<std::string>& names) = 0;
    // No subscriber is left for these fields.
    virtual void unsubscribe(const std::vector<std::string>& names) = 0;
    // Write the value to the field; time is a DateTime value.
    virtual void requestSet(const std::string& field, const Variable& value, long long time) = 0;
    // Fetch the history of the fields between two DateTime values; answer later, from any
    // thread, with kx::responseQuery and the same id.
    virtual void requestQuery(unsigned long long id, const std::vector<std::string>& names,
                              long long from, long long to) = 0;

    const std::string& name() const { return name_; }
    const FieldMap& getFieldMap() const { return fields_; }
    // Pushes one random value, uniform over [minValue, maxValue], for every int and real field
    // and a random bool for every bool field, through kx::setData. Nothing without a name.
    void simulate();

protected:
    // Inserts the field, or replaces the field of the same name.
    void addField(const Field& field);
    void clearField();
    void setName(const std::string& name);
    // Takes the name and the fields of a data definition. False at the first rule broken; the
    // fields read before it stay.
    bool loadDataDefine(const Data& definition);

private:
    friend class DataSource;
    friend class DataSourceRef;
    // The link record, made on first demand.
    DataSourceRef* ref();

    DataSourceRef* link_ = nullptr;
    FieldMap fields_;
    std::string name_;
};

// The link record shared by one source and its handles; freed by the last release.
class DataSourceRef {
public:
    DataSourceRef(const DataSourceRef&) = delete;
    DataSourceRef& operator=(const DataSourceRef&) = delete;

    // The source, or null once it is destroyed.
    IDataSource* source() const { return source_.load(std::memory_order_acquire); }
    void inc() { count_.fetch_add(1, std::memory_order_relaxed); }
    void dec();

private:
    friend class IDataSource;
    explicit DataSourceRef(IDataSource* source) : source_(source) {}
    ~DataSourceRef() = default;
    // Called by the dying source.
    void detach();

    std::atomic<IDataSource*> source_;
    // One for the living source and one for each handle, so any thread may release the last.
    std::atomic<int> count_{1};
};

// A counted handle on a data source; valid while the source exists.
class KIV_API DataSource {
public:
    DataSource() = default;
    DataSource(IDataSource* source);  // NOLINT: a source converts to its handle
    DataSource(const DataSource& other);
    ~DataSource();
    DataSource& operator=(const DataSource& other);
    DataSource& operator=(IDataSource* source);

    bool isValid() const { return object() != nullptr; }
    // Same link record.
    bool is(const DataSource& other) const { return ref_ == other.ref_; }
    // Valid and pointing to the source.
    bool is(const IDataSource* source) const;
    IDataSource* object() const { return ref_ ? ref_->source() : nullptr; }

    // Empty for an invalid handle.
    const std::string& name() const;
    const IDataSource::FieldMap& getFieldMap() const;

    // These do nothing, or answer false, on an invalid handle.
    void setName(const std::string& name) const;
    void addField(const IDataSource::Field& field) const;
    void clearField() const;
    bool loadDataDefine(const Data& definition) const;
    bool simulate() const;
    bool subscribe(const std::vector<std::string>& names) const;
    bool unsubscribe(const std::vector<std::string>& names) const;
    // Straight to the source: no data-set callback, no cache update.
    bool requestSet(const std::string& field, const Variable& value, long long time) const;
    // Asks the source for the history of the fields; the answer reaches the subscriber's
    // onDataQuery on the GUI thread. False for an invalid handle, while the data-source manager
    // is gone, or when the subscriber is no drawing object.
    bool requestQuery(IDataSubscriber* subscriber, const std::vector<std::string>& names,
                      long long from, long long to) const;

private:
    DataSourceRef* ref_ = nullptr;
};

// A source that only describes its fields: the library makes one for each registered data
// definition. Its requests do nothing.
class SimpleDataSource : public IDataSource {
public:
    explicit SimpleDataSource(const std::string& name) : IDataSource(name) {}

    using IDataSource::loadDataDefine;

    void subscribe(const std::vector<std::string>&) override {}
    void unsubscribe(const std::vector<std::string>&) override {}
    void requestSet(const std::string&, const Variable&, long long) override {}
    void requestQuery(unsigned long long, const std::vector<std::string>&, long long,
                      long long) override {}
};

}  // namespace kx
