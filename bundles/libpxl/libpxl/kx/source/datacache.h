#pragma once
// The cache between one data-source name and the drawing objects subscribed to its fields.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kivcommon/api.h"
#include "kx/base/datetime.h"
#include "kx/source/dataobserver.h"
#include "kx/source/datasource.h"
#include "kx/source/runlater.h"
#include "kx/value/objectref.h"
#include "kx/value/variable.h"

namespace kx {
namespace data {

// One subscription of one field: the object (the observer is used only while the reference
// leads to it), the property bound to the field (empty when the object takes the value itself),
// the format text handed over with each value and whether a value reached the property yet.
struct Subscription {
    DbObjectReader object;
    IDataObserver* observer = nullptr;
    std::string property;
    std::string format;
    bool delivered = false;
};

// One subscribed field: its subscribers and its last value.
class Field {
public:
    Field() = default;
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    // Hands the value, when dirty, to the subscribers whose objects are bound or ready, and
    // drops the subscriptions of objects that are gone. True while a live subscriber is left.
    // A subscriber may subscribe, unsubscribe, unbind or destroy objects, itself included,
    // while it is called: one dropped before its turn gets nothing, the others their value once.
    bool sendDataChanged(const std::string& name);

    const std::vector<Subscription>& subscriptions() const { return subscriptions_; }
    // Changes of the list; a delivery under way keeps its place in it.
    void insert(size_t index, Subscription subscription);
    void erase(size_t index);
    // The subscription of the object's property, or null.
    Subscription* find(const IDataObserver* object, const std::string& property);
    // Drops the object's subscriptions and those of objects that are gone.
    void drop(const IDataObserver* object);
    void forgetDeliveries();

    Variable value;
    DateTime time;
    char flag = 0;
    bool dirty = false;
    // Counts stored values, so that a value stored during a delivery is not marked delivered.
    unsigned long long revision = 0;

private:
    // A delivery under way, innermost first: the index of the entry it calls (those below are
    // still to come) and whether that entry was dropped during the call.
    struct Walk {
        size_t at = 0;
        bool dropped = false;
        Walk* outer = nullptr;
    };

    std::vector<Subscription> subscriptions_;
    Walk* walks_ = nullptr;
};

// Keeps the last value of every subscribed field of one source and delivers new values to the
// subscribers in run-later work, one delivery per field however many values came in between.
class KIV_API Cache : public IRunlaterResponse {
public:
    // Run-later codes.
    enum { DeliverValues = 0, AnnounceFields = 1 };

    explicit Cache(IDataSource* source);
    ~Cache();
    Cache(const Cache&) = delete;
    Cache& operator=(const Cache&) = delete;

    // Stores a value of a subscribed field (in run mode only) and queues its delivery.
    void setValue(const std::string& field, const Variable& value, long long time, char flag);
    // Subscribes the object's property to the field; the property, when given, must exist in
    // the object. Each property of an object is one subscription; the object is called once
    // per value however many of its properties are subscribed, with the format of the first.
    // The first subscription of a field queues its announcement to the source.
    bool subscribe(const std::string& field, IDataObserver* object, const std::string& property,
                   const std::string& format);
    // Drops the subscriptions of the object, and those of objects that are gone.
    void removeSubscriber(const IDataObserver* object);
    // The object wrote its bound property itself: the echo of that value is not written back.
    // Sets the mark of that property's subscription and answers whether it was set before.
    bool markDelivered(const std::string& field, const IDataObserver* object,
                       const std::string& property, bool delivered);
    // A designer's simulation ended and gave the drawings their own values back: the next
    // value each subscription gets is a first one again.
    void forgetDeliveries();
    // Switches to another source and announces the subscribed fields to it and their
    // definitions to the subscribers.
    void setSource(IDataSource* source);

    void onRunlater(const std::set<int>& codes) override;

    const DataSource& source() const { return source_; }
    // False once the cache is destroyed: held across a callback that may drop it.
    std::shared_ptr<const bool> aliveFlag() const { return alive_; }
    // The field, or null when nobody subscribed to it.
    const Field* field(const std::string& name) const;

private:
    void deliverValues();
    void announceFields();

    DataSource source_;
    std::map<std::string, std::shared_ptr<Field>> fields_;
    std::set<std::string> pending_;
    // Turns false when the cache is destroyed, so that work running inside a callback stops.
    std::shared_ptr<bool> alive_;
};

}  // namespace data
}  // namespace kx
