// Reading and writing the values of dynamic fields.

#include <map>

#include "kiv/data/record.h"
#include "kiv/store/bfield.h"
#include "kiv/store/btable.h"
#include "kiv/store/metadefine.h"

namespace kiv {

namespace {

using data::Record;
using data::Variant;

// The property of that name, or null when the record has none.
const Variant* dynamicProperty(const Record& record, const std::string& name) {
    const Variant& value = record.getValueByName(name);
    return &value == &Variant::nil() || value.type() == type::TYPE_UNKNOW ? nullptr : &value;
}

// Stores the value converted to `target` under the name; false when it does not convert.
bool dynamicStore(Record& record, const std::string& name, type::DATA_TYPE target,
                  type::DATA_TYPE type, const Variant::Value& value) {
    Variant::Value converted{};
    if (!Variant::convertValueTo(type, value, target, converted)) return false;
    record(name, true).attach(target, converted);
    return true;
}

}  // namespace

const BMetaDefine::Field& BMetaDefine::Field::getDynamicField(const Record& record) const {
    if (m_fieldType != BFIELD_DYNAMIC) return nil();
    auto it = m_items.find(record.keyword());
    return it != m_items.end() ? it->second : nil();
}

const BMetaDefine::Field& BMetaDefine::Field::getDynamicField(const Record& record,
                                                              const std::string& name) const {
    const Field& item = getDynamicField(record);
    if (!item.isValid()) return nil();
    auto it = item.m_items.find(name);
    return it != item.m_items.end() ? it->second : nil();
}

const BMetaDefine::Field& BMetaDefine::Field::getDynamicFieldValue(const Record& record,
                                                                   Variant::Value& value,
                                                                   bool& ok) const {
    const Field& item = getDynamicField(record);
    if (!item.isValid()) return nil();
    if (!item.m_items.empty()) {
        value.record = const_cast<Record*>(&record);
        ok = true;
        return item;
    }
    const Variant* held = dynamicProperty(record, std::string());
    ok = held != nullptr && held->type() == item.m_valueType;
    if (ok) value = held->const_value();
    return item;
}

const BMetaDefine::Field& BMetaDefine::Field::getDynamicFieldValue(const Record& record,
                                                                   const std::string& name,
                                                                   Variant::Value& value,
                                                                   bool& ok) const {
    const Field& sub = getDynamicField(record, name);
    if (!sub.isValid()) return nil();
    const Variant* held = dynamicProperty(record, name);
    if (held == nullptr) {
        ok = false;
        return sub;
    }
    if (held->type() != sub.m_valueType) return nil();
    value = held->const_value();
    ok = true;
    return sub;
}

bool BMetaDefine::Field::setDynamicFieldType(Record& record, const std::string& item) const {
    if (m_fieldType != BFIELD_DYNAMIC) return false;
    if (record.keyword() == item) return true;
    if (m_items.find(item) == m_items.end()) return false;
    record.clearProperty();
    record.setKeyword(item);
    return true;
}

bool BMetaDefine::Field::setDynamicFieldValue(Record& record, type::DATA_TYPE type,
                                              const Variant::Value& value) const {
    if (m_fieldType != BFIELD_DYNAMIC) return false;
    if (type == type::TYPE_UNKNOW) {
        record.clearProperty();
        return true;
    }
    const Field& item = getDynamicField(record);
    return item.isValid() && dynamicStore(record, std::string(), item.m_valueType, type, value);
}

bool BMetaDefine::Field::setDynamicFieldValue(Record& record, const std::string& name,
                                              type::DATA_TYPE type,
                                              const Variant::Value& value) const {
    if (m_fieldType != BFIELD_DYNAMIC) return false;
    if (type == type::TYPE_UNKNOW) return record.removeProperty(name);
    const Field& sub = getDynamicField(record, name);
    return sub.isValid() && dynamicStore(record, name, sub.m_valueType, type, value);
}

bool BMetaDefine::Field::customToString(const BField& value, std::wstring& out) const {
    if (m_fieldType != BFIELD_DYNAMIC || m_items.empty()) return false;
    const Field& bound = value.realDefine();
    const BTable& source = value.source();
    const int index = source.objectIndex(value.objectId());
    const Record* record = bound.valueType() == type::TYPE_RECORD ? value.value().record : nullptr;
    if (m_dynamicTypeField && value.isBound() && value.editStatus() != 0 && record != nullptr &&
        record->isValid()) {
        // A single-value item: its value alone.
        const Field& item = bound.getDynamicField(*record);
        if (item.isValid() && item.m_items.empty()) {
            BField read;
            if (!source.getValue(index, item.name(), read)) return false;
            return read.metameta().toString(read, out);
        }
    }
    // Every item, or every sub-field of a multi-value item, by index; a later one with an
    // equal index replaces the earlier.
    // The first rendered value replaces what the unreadable ones before it left.
    std::map<int, const Field*> ordered;
    for (const auto& entry : bound.m_items) ordered[entry.second.m_index] = &entry.second;
    out.clear();
    bool rendered = false;
    std::wstring text;
    for (const auto& entry : ordered) {
        BField read;
        text.clear();
        if (source.getValue(index, entry.second->name(), read) &&
            read.metameta().toString(read, text)) {
            if (rendered) {
                out += L',';
                out += text;
            } else {
                out = text;
            }
            rendered = true;
        } else {
            out += L',';
        }
    }
    return true;
}

}  // namespace kiv
