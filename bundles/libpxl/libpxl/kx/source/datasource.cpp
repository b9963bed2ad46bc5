#include "kx/source/datasource.h"

#include <QRandomGenerator>
#include <algorithm>
#include <cmath>
#include <random>
#include <utility>

#include "kx/base/datetime.h"
#include "kx/data/data.h"
#include "kx/init.h"
#include "kx/source/dataobserver.h"
#include "kx/source/datasourcemanager.h"
#include "kx/source/datasubscriber.h"
#include "kx/value/parametertable.h"
#include "kx/value/variable.h"

namespace kx {

namespace {

const std::string sourceEmptyName;
const IDataSource::FieldMap emptyFields;

bool isFieldType(long long type) {
    return (type >= ParameterTable::TypeInt && type <= ParameterTable::TypeString) ||
           (type >= ParameterTable::TypeTime && type <= ParameterTable::TypeDateTime);
}

bool isNumberType(long long type) {
    return type == ParameterTable::TypeInt || type == ParameterTable::TypeReal;
}

// Reads one field definition; false when a rule is broken.
bool readField(const Data& node, IDataSource::Field& field) {
    if (!node.getValue("name", field.name)) return false;
    if (!node.getValue("type", field.type) || !isFieldType(field.type)) return false;
    node.getValue("array", field.array);
    if (isNumberType(field.type)) {
        if (!node.getValue("minValue", field.minValue)) return false;
        if (!node.getValue("maxValue", field.maxValue)) return false;
        node.getValue("minScale", field.minScale);
        node.getValue("maxScale", field.maxScale);
        node.getValue("format", field.format);
    }
    if (!node.getValue("label", field.label)) field.label = field.name;
    node.getValue("desc", field.desc);
    return true;
}

// A random value of a field, or an empty variable when the field takes none.
Variable randomValue(const IDataSource::Field& field) {
    QRandomGenerator& random = *QRandomGenerator::global();
    Variable value;
    const double low = field.minValue;
    const double high = field.maxValue;
    switch (field.type) {
        case ParameterTable::TypeInt: {
            // The whole numbers of [low, high], kept where a long long can hold them.
            constexpr double limit = 9.2e18;
            if (!(high > low) || !std::isfinite(low) || !std::isfinite(high)) break;
            const double first = std::ceil(std::max(low, -limit));
            const double last = std::floor(std::min(high, limit));
            if (first > last) break;
            std::uniform_int_distribution<long long> pick(static_cast<long long>(first),
                                                          static_cast<long long>(last));
            value.set(pick(random));
            break;
        }
        case ParameterTable::TypeReal: {
            if (!(high > low) || !std::isfinite(low) || !std::isfinite(high)) break;
            const double share = random.generateDouble();
            value.set(low * (1 - share) + high * share);
            break;
        }
        case ParameterTable::TypeBool:
            value.set((random.generate() & 1U) != 0);
            break;
        default:
            break;
    }
    return value;
}

}  // namespace

// ---- IDataSource

IDataSource::~IDataSource() {
    if (link_) link_->detach();
}

DataSourceRef* IDataSource::ref() {
    if (!link_) link_ = new DataSourceRef(this);
    return link_;
}

void IDataSource::addField(const Field& field) {
    fields_[field.name] = field;
}

void IDataSource::clearField() {
    fields_.clear();
}

void IDataSource::setName(const std::string& name) {
    name_ = name;
}

bool IDataSource::loadDataDefine(const Data& definition) {
    std::string name;
    if (!definition.getValue("name", name)) return false;
    setName(name);
    for (int i = 0; i < definition.count(); ++i) {
        Field field;
        if (!readField(definition.const_at(i), field)) return false;
        addField(field);
    }
    return true;
}

void IDataSource::simulate() {
    if (name_.empty()) return;
    const long long now = DateTime::currentValue();
    // Drawn first: the values' deliveries may run host code that changes the fields.
    std::vector<std::pair<std::string, Variable>> values;
    for (const auto& entry : fields_) {
        Variable value = randomValue(entry.second);
        if (value.value()) values.emplace_back(entry.first, value);
    }
    const std::string sourceName = name_;
    for (const auto& entry : values) setData(sourceName, entry.first, entry.second, now, 0);
}

// ---- DataSourceRef

void DataSourceRef::dec() {
    if (count_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

void DataSourceRef::detach() {
    IDataSource* source = source_.exchange(nullptr, std::memory_order_acq_rel);
    if (!source) return;
    source->link_ = nullptr;
    dec();
}

// ---- DataSource

DataSource::DataSource(IDataSource* source) {
    if (source) {
        ref_ = source->ref();
        ref_->inc();
    }
}

DataSource::DataSource(const DataSource& other) : ref_(other.ref_) {
    if (ref_) ref_->inc();
}

DataSource::~DataSource() {
    if (ref_) ref_->dec();
}

DataSource& DataSource::operator=(const DataSource& other) {
    if (other.ref_) other.ref_->inc();
    if (ref_) ref_->dec();
    ref_ = other.ref_;
    return *this;
}

DataSource& DataSource::operator=(IDataSource* source) {
    return *this = DataSource(source);
}

bool DataSource::is(const IDataSource* source) const {
    return isValid() && object() == source;
}

const std::string& DataSource::name() const {
    const IDataSource* source = object();
    return source ? source->name() : sourceEmptyName;
}

const IDataSource::FieldMap& DataSource::getFieldMap() const {
    const IDataSource* source = object();
    return source ? source->getFieldMap() : emptyFields;
}

void DataSource::setName(const std::string& name) const {
    if (IDataSource* source = object()) source->setName(name);
}

void DataSource::addField(const IDataSource::Field& field) const {
    if (IDataSource* source = object()) source->addField(field);
}

void DataSource::clearField() const {
    if (IDataSource* source = object()) source->clearField();
}

bool DataSource::loadDataDefine(const Data& definition) const {
    IDataSource* source = object();
    return source && source->loadDataDefine(definition);
}

bool DataSource::simulate() const {
    IDataSource* source = object();
    if (!source) return false;
    source->simulate();
    return true;
}

bool DataSource::subscribe(const std::vector<std::string>& names) const {
    IDataSource* source = object();
    if (!source) return false;
    source->subscribe(names);
    return true;
}

bool DataSource::unsubscribe(const std::vector<std::string>& names) const {
    IDataSource* source = object();
    if (!source) return false;
    source->unsubscribe(names);
    return true;
}

bool DataSource::requestSet(const std::string& field, const Variable& value, long long time) const {
    IDataSource* source = object();
    if (!source) return false;
    source->requestSet(field, value, time);
    return true;
}

bool DataSource::requestQuery(IDataSubscriber* subscriber, const std::vector<std::string>& names,
                              long long from, long long to) const {
    IDataSource* source = object();
    DataSourceManager* manager = dataSourceManager();
    if (!source || !manager) return false;
    IDataObserver* object = dynamic_cast<IDataObserver*>(subscriber);
    if (!object) return false;
    DataSourceManager::QueryRecord record;
    record.subscriber = object->observedObject();
    record.observer = object;
    record.start = getTickCount();
    record.from = from;
    record.to = to;
    record.sourceName = source->name();
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) record.fields += ',';
        record.fields += names[i];
    }
    const unsigned long long id = manager->appendQuery(std::move(record));
    source->requestQuery(id, names, from, to);
    return true;
}

}  // namespace kx
