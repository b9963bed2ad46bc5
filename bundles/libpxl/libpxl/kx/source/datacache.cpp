#include "kx/source/datacache.h"

#include <optional>
#include <utility>

#include "kx/base/encoding.h"
#include "kx/base/log.h"
#include "kx/base/runmode.h"
#include "kx/base/text.h"
#include "kx/source/datasubscriber.h"
#include "kx/source/designvalues.h"

namespace kx {
namespace data {

namespace {

const char* const logFile = "bundles/libpxl/libpxl/datacache";

void cacheLogLine(const wchar_t* category, int line, const std::wstring& text, int level) {
    logWrite(category, logOrigin(logFile, line) + text, level, true);
}

// Hands the subscriber its field's definition under the name it subscribed with: the bound
// property, or the field's name where the object takes the value itself.
void announceDefinition(IDataSubscriber& subscriber, const std::string& field,
                        const std::string& property, const IDataSource::Field& definition) {
    subscriber.onDataInit(property.empty() ? field : property, definition);
}

}  // namespace

// ---- Field

void Field::insert(size_t index, Subscription subscription) {
    subscriptions_.insert(subscriptions_.begin() + static_cast<long>(index),
                          std::move(subscription));
    // An entry put below the one being called is still called; one put above it is not.
    for (Walk* walk = walks_; walk; walk = walk->outer)
        if (index < walk->at || (index == walk->at && !walk->dropped)) ++walk->at;
}

void Field::erase(size_t index) {
    subscriptions_.erase(subscriptions_.begin() + static_cast<long>(index));
    for (Walk* walk = walks_; walk; walk = walk->outer) {
        if (index < walk->at) {
            --walk->at;
        } else if (index == walk->at) {
            walk->dropped = true;
        }
    }
}

Subscription* Field::find(const IDataObserver* object, const std::string& property) {
    for (Subscription& subscription : subscriptions_)
        if (subscription.observer == object && subscription.property == property)
            return &subscription;
    return nullptr;
}

void Field::forgetDeliveries() {
    for (Subscription& subscription : subscriptions_) subscription.delivered = false;
}

void Field::drop(const IDataObserver* object) {
    for (size_t i = subscriptions_.size(); i-- > 0;)
        if (!subscriptions_[i].object.isValid() || subscriptions_[i].observer == object) erase(i);
}

bool Field::sendDataChanged(const std::string& name) {
    const unsigned long long seen = revision;
    bool live = false;
    // The list is walked from its end through the walk's index, which insert and erase keep on
    // the entry being called; what a call's aftermath needs of that entry is copied before it.
    // The entries of one object lie next to each other: the object is called once per value,
    // and its answer serves them all.
    Walk walk;
    walk.at = subscriptions_.size();
    walk.outer = walks_;
    walks_ = &walk;
    struct Unlink {
        Walk*& head;
        Walk* outer;
        ~Unlink() { head = outer; }
    } unlink{walks_, walk.outer};
    const IDataObserver* called = nullptr;
    bool calledTook = false;
    while (walk.at > 0) {
        --walk.at;
        walk.dropped = false;
        const Subscription& entry = subscriptions_[walk.at];
        IDataObserver* object = entry.object.isValid() ? entry.observer : nullptr;
        IDataSubscriber* subscriber = object ? object->dataSubscriber() : nullptr;
        if (!subscriber) {
            erase(walk.at);
            continue;
        }
        live = true;
        if (!dirty || !object->acceptsData()) continue;
        // Values taken while a designer showed them stay undelivered once it stopped.
        const bool designing = !runMode();
        if (designing && !designData()) continue;
        // What held back one entry held back its object's others.
        const bool again = object == called;
        called = object;
        const std::string property = entry.property;
        const std::string format = entry.format;
        const bool delivered = entry.delivered;
        subscriptions_[walk.at].delivered = true;
        try {
            std::optional<DesignValues::Delivery> delivery;
            if (designing) {
                const DbObjectReader reader = entry.object;
                delivery.emplace();
                // The bound property goes back first: its set script may write what the data
                // hook writes below.
                DesignValues::instance().remember(reader, object, property);
                if (!again)
                    DesignValues::instance().remember(reader, object,
                                                      subscriber->takenValueProperty());
            }
            if (!again) {
                calledTook = true;  // a call that throws writes none of the object's properties
                calledTook = subscriber->onDataChanged(name, value, time, flag, format);
                // An object the call destroyed or dropped is not touched again.
                if (walk.dropped || !subscriptions_[walk.at].object.isValid()) {
                    called = nullptr;
                    continue;
                }
                if (calledTook) object->repaintForData();
            }
            if (!calledTook && !property.empty()) {
                // The first value is written even when the property holds it already, so that
                // the property's set script shows it; later ones only when they differ.
                Variable current;
                if (object->readDataProperty(property, current) == RESULT_SUCCESS &&
                    (!delivered || !current.equal(value)) &&
                    object->writeDataProperty(property, value) != RESULT_SUCCESS) {
                    cacheLogLine(L"Field::sendDataChanged", __LINE__, L"写属性错误", 3);
                }
            }
        } catch (...) {
            cacheLogLine(L"Field::onDataChanged", __LINE__, L"数据字段响应错误", 3);
        }
    }
    if (live && revision == seen) dirty = false;
    return live;
}

// ---- Cache

Cache::Cache(IDataSource* source) : source_(source), alive_(std::make_shared<bool>(true)) {}

Cache::~Cache() {
    removeRunlater(this);
    *alive_ = false;
}

const Field* Cache::field(const std::string& name) const {
    auto it = fields_.find(name);
    return it == fields_.end() ? nullptr : it->second.get();
}

void Cache::setValue(const std::string& fieldName, const Variable& value, long long time,
                     char flag) {
    auto it = fields_.find(fieldName);
    if (it == fields_.end() || !(runMode() || designData())) return;
    Field& field = *it->second;
    if (value.value() || field.value.value()) {
        // A value of another kind replaces the cached value object; one of the same kind is
        // written into it, where the variables handed out by getData see it.
        if (field.value.value() &&
            (field.value.type() != value.type() || field.value.isArray() != value.isArray()))
            field.value.clear();
        if (value.value()) {
            field.value.copy(value);
        } else {
            field.value.clear();
        }
        field.time.reset(time);
        field.flag = flag;
        field.dirty = true;
        ++field.revision;
    }
    appendRunlater(this, DeliverValues);
}

bool Cache::subscribe(const std::string& fieldName, IDataObserver* object,
                      const std::string& property, const std::string& format) {
    std::shared_ptr<Field>& slot = fields_[fieldName];
    if (!slot) slot = std::make_shared<Field>();
    const std::shared_ptr<Field> field = slot;

    if (IDataSubscriber* subscriber = object ? object->dataSubscriber() : nullptr) {
        if (!property.empty() && !object->hasDataProperty(property)) return false;
        // A new entry of an object goes before its others, so that the delivery, which walks
        // the list from its end, meets them in the order they were bound.
        const std::vector<Subscription>& list = field->subscriptions();
        size_t group = list.size();
        for (size_t i = 0; i < list.size(); ++i) {
            if (!list[i].object.is(object->observedObject())) continue;
            if (list[i].property == property) return true;
            if (group == list.size()) group = i;
        }
        field->insert(group, Subscription{DbObjectReader(object->observedObject()), object,
                                          property, format});
        const IDataSource::FieldMap& definitions = source_.getFieldMap();
        auto definition = definitions.find(fieldName);
        if (definition != definitions.end()) {
            const IDataSource::Field copy = definition->second;
            const std::shared_ptr<bool> alive = alive_;
            announceDefinition(*subscriber, fieldName, property, copy);
            if (!*alive) return false;
        }
    }
    if (!pending_.insert(fieldName).second) return false;
    return appendRunlater(this, AnnounceFields);
}

void Cache::removeSubscriber(const IDataObserver* object) {
    for (auto& entry : fields_) entry.second->drop(object);
}

bool Cache::markDelivered(const std::string& fieldName, const IDataObserver* object,
                          const std::string& property, bool delivered) {
    auto it = fields_.find(fieldName);
    Subscription* subscription = it == fields_.end() ? nullptr : it->second->find(object, property);
    if (!subscription) return false;
    const bool before = subscription->delivered;
    subscription->delivered = delivered;
    return before;
}

void Cache::forgetDeliveries() {
    for (auto& entry : fields_) entry.second->forgetDeliveries();
}

void Cache::setSource(IDataSource* source) {
    if (source_.is(source)) return;
    source_ = source;
    if (!source) return;
    const std::shared_ptr<bool> alive = alive_;
    std::vector<std::string> announce;
    const std::vector<std::pair<std::string, std::shared_ptr<Field>>> snapshot(fields_.begin(),
                                                                               fields_.end());
    for (const auto& entry : snapshot) {
        const std::string& name = entry.first;
        Field& field = *entry.second;
        const IDataSource::FieldMap& definitions = source->getFieldMap();
        auto definition = definitions.find(name);
        if (definition == definitions.end()) {
            cacheLogLine(L"Bind", __LINE__,
                         formatWString(L"找不到绑定数据项: %s . %s",
                                       toWString(source->name()).c_str(), toWString(name).c_str()),
                         2);
            continue;
        }
        const IDataSource::Field copy = definition->second;
        // The inits may change the list: each subscription still there when its turn comes gets
        // one, those added meanwhile had theirs from subscribe.
        field.drop(nullptr);
        const std::vector<Subscription> subscriptions = field.subscriptions();
        for (const Subscription& subscription : subscriptions) {
            IDataObserver* object = subscription.object.isValid() ? subscription.observer : nullptr;
            IDataSubscriber* subscriber = object ? object->dataSubscriber() : nullptr;
            if (!subscriber || !field.find(object, subscription.property)) continue;
            announceDefinition(*subscriber, name, subscription.property, copy);
            if (!*alive || !source_.is(source)) return;
        }
        if (!field.subscriptions().empty()) {
            announce.push_back(name);
        } else {
            auto it = fields_.find(name);
            if (it != fields_.end() && it->second == entry.second) fields_.erase(it);
        }
    }
    if (!announce.empty()) source_.subscribe(announce);
}

void Cache::onRunlater(const std::set<int>& codes) {
    const std::shared_ptr<bool> alive = alive_;
    if (codes.count(DeliverValues)) {
        deliverValues();
        if (!*alive) return;
    }
    if (codes.count(AnnounceFields)) announceFields();
}

void Cache::deliverValues() {
    const std::shared_ptr<bool> alive = alive_;
    const std::vector<std::pair<std::string, std::shared_ptr<Field>>> snapshot(fields_.begin(),
                                                                               fields_.end());
    std::vector<std::string> dropped;
    for (const auto& entry : snapshot) {
        const bool live = entry.second->sendDataChanged(entry.first);
        if (!*alive) return;
        if (live || !entry.second->subscriptions().empty()) continue;
        auto it = fields_.find(entry.first);
        if (it == fields_.end() || it->second != entry.second) continue;
        fields_.erase(it);
        dropped.push_back(entry.first);
    }
    if (!dropped.empty()) source_.unsubscribe(dropped);
}

void Cache::announceFields() {
    const std::vector<std::string> names(pending_.begin(), pending_.end());
    pending_.clear();
    source_.subscribe(names);
}

}  // namespace data
}  // namespace kx
