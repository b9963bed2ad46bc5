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

}  // namespace

// ---- Field

bool Field::sendDataChanged(const std::string& name) {
    const unsigned long long seen = revision;
    bool live = false;
    // Subscribers may subscribe or unbind while they are called: the list is re-read each step
    // and what a call's aftermath needs of a subscription is copied before it. The entries of one
    // object lie next to each other: the object is called once per value, and its answer serves
    // them all.
    const IDataObserver* called = nullptr;
    bool calledTook = false;
    for (size_t i = subscriptions.size(); i-- > 0;) {
        if (i >= subscriptions.size()) continue;
        const Subscription& entry = subscriptions[i];
        IDataObserver* object = entry.object.isValid() ? entry.observer : nullptr;
        IDataSubscriber* subscriber = object ? object->dataSubscriber() : nullptr;
        if (!subscriber) {
            subscriptions.erase(subscriptions.begin() + static_cast<long>(i));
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
        subscriptions[i].delivered = true;
        const size_t size = subscriptions.size();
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
        // A subscription added before this one moved it up.
        if (subscriptions.size() > size)
            for (size_t j = i; j < subscriptions.size(); ++j)
                if (subscriptions[j].observer == object && subscriptions[j].property == property &&
                    subscriptions[j].object.isValid()) {
                    i = j;
                    break;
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
        std::vector<Subscription>& list = field->subscriptions;
        auto group = list.end();
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (!it->object.is(object->observedObject())) continue;
            if (it->property == property) return true;
            if (group == list.end()) group = it;
        }
        list.insert(group, Subscription{DbObjectReader(object->observedObject()), object, property,
                                        format});
        const IDataSource::FieldMap& definitions = source_.getFieldMap();
        auto definition = definitions.find(fieldName);
        if (definition != definitions.end()) {
            const IDataSource::Field copy = definition->second;
            subscriber->onDataInit(property.empty() ? fieldName : property, copy);
        }
    }
    if (!pending_.insert(fieldName).second) return false;
    return appendRunlater(this, AnnounceFields);
}

void Cache::removeSubscriber(const IDataObserver* object) {
    for (auto& entry : fields_) {
        std::vector<Subscription>& list = entry.second->subscriptions;
        for (size_t i = list.size(); i-- > 0;) {
            if (!list[i].object.isValid() || list[i].observer == object)
                list.erase(list.begin() + static_cast<long>(i));
        }
    }
}

bool Cache::markDelivered(const std::string& fieldName, const IDataObserver* object,
                          const std::string& property, bool delivered) {
    auto it = fields_.find(fieldName);
    if (it == fields_.end()) return false;
    for (Subscription& subscription : it->second->subscriptions) {
        if (subscription.observer != object || subscription.property != property) continue;
        const bool before = subscription.delivered;
        subscription.delivered = delivered;
        return before;
    }
    return false;
}

void Cache::forgetDeliveries() {
    for (auto& entry : fields_)
        for (Subscription& subscription : entry.second->subscriptions)
            subscription.delivered = false;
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
        bool live = false;
        for (size_t i = 0; i < field.subscriptions.size();) {
            const Subscription subscription = field.subscriptions[i];
            IDataSubscriber* subscriber =
                subscription.object.isValid() ? subscription.observer->dataSubscriber() : nullptr;
            if (!subscriber) {
                field.subscriptions.erase(field.subscriptions.begin() + static_cast<long>(i));
                continue;
            }
            live = true;
            subscriber->onDataInit(subscription.property, copy);
            if (!*alive || !source_.is(source)) return;
            ++i;
        }
        if (live) {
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
        if (live || !entry.second->subscriptions.empty()) continue;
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
