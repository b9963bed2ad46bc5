/*
 * Publishes an alarm log as a read-only data source. setDataDefine builds the fields and registers
 * the source under the definition's name plus a suffix; onWarningMessage then brings the events,
 * which reach apply directly on the GUI thread or through the run-later queue from another one.
 * values_ holds the last computed value of each field, and subscribe answers from it. The log,
 * catalog and values have no lock, which is why events from other threads are queued and not
 * applied in place.
 */
#include "kiv.dkmview1/source/alarmsourceimpl.h"

#include "kiv.dkmcommon/idatadefine.h"
#include "kiv.dkmview1/source/alarmfields.h"
#include "kiv/base/datetime.h"
#include "kiv/component/componentruntimedata.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/kit/kitlog.h"
#include "kiv/tasks/runlater.h"

namespace kiv::dkmview1 {

namespace {

// An alarm record that came on another thread, queued for the GUI thread.
constexpr const char* kQueuedEvents = "warnings";

}  // namespace

// The constructing thread is taken as the GUI thread, so the object has to be created there.
AlarmSourceImpl::AlarmSourceImpl(MetaObject* meta, IComponent* parent)
    : guiThread_(std::this_thread::get_id()) {
    runtimeData().create(meta, this, parent, true);
}

AlarmSourceImpl::~AlarmSourceImpl() {
    if (registered_) kx::unregisterDataSource(this);
    runtimeData().release();
}

RESULT AlarmSourceImpl::setDataDefine(IComponent* component) {
    dkmcommon::IDataDefine* define = dkmcommon::IDataDefine::cast(component);
    if (define == nullptr) return RESULT_OK;
    catalog_.load(*define);
    // Fields of an earlier definition are dropped first, so a second call replaces the table,
    // while the name and registration from the first stay.
    clearField();
    for (const Field& field : alarmFieldTable(catalog_)) addField(field);
    values_ = alarmFieldValues(log_, catalog_);
    std::wstring definitionName;
    if (!registered_ && define->name(definitionName) == RESULT_OK) {
        setName(kx::toString(definitionName) + kAlarmSourceSuffix);
        registered_ = kx::registerDataSource(name(), this);
    }
    return RESULT_OK;
}

RESULT AlarmSourceImpl::onWarningMessage(const data::Record& events) {
    if (std::this_thread::get_id() == guiThread_) {
        apply(events);
        return RESULT_OK;
    }
    // The events are copied into a record of their own because they are used only after this call
    // has returned.
    data::Record queued(kQueuedEvents);
    queued.copyFrom(events, false);
    RunLaterManager::instance().add(this, data::Variant(queued));
    return RESULT_OK;
}

RESULT AlarmSourceImpl::onRunLater(const std::list<data::Variant>& items) {
    for (const data::Variant& item : items) {
        data::Record queued;
        if (item.get(queued) && queued.keyword() == kQueuedEvents) apply(queued);
    }
    return RESULT_OK;
}

void AlarmSourceImpl::apply(const data::Record& events) {
    if (!log_.apply(events)) return;
    std::map<std::string, kx::Variable> values = alarmFieldValues(log_, catalog_);
    // Before registration nothing is handed over, but the values are still kept below for later
    // subscribers.
    if (registered_) {
        for (const auto& [field, value] : values) handOver(field, value);
    }
    values_ = std::move(values);
}

void AlarmSourceImpl::handOver(const std::string& field, const kx::Variable& value) const {
    kx::setData(name(), field, value, static_cast<long long>(DateTime::current().value()), 0);
}

void AlarmSourceImpl::subscribe(const std::vector<std::string>& names) {
    for (const std::string& field : names) {
        const auto found = values_.find(field);
        if (found != values_.end()) handOver(field, found->second);
    }
}

void AlarmSourceImpl::requestSet(const std::string& field, const kx::Variable&, long long) {
    kit::logText(L"AlarmSource", 1, "写入 " + name() + "." + field + " 被拒绝: 报警字段只读");
}

}  // namespace kiv::dkmview1
