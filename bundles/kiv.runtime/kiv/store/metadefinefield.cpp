#include <algorithm>
#include <cwctype>

#include "kiv/base/sysutils.h"
#include "kiv/base/textutils.h"
#include "kiv/data/record.h"
#include "kiv/log/log.h"
#include "kiv/store/metadefine.h"
#include "kiv/store/mmdftext.h"
#include "kiv/store/tablemetamanager.h"
#include "kiv/support/format.h"

namespace kiv {

namespace {

using data::Record;
using data::Variant;

type::DATA_TYPE dataTypeOf(const BTableMetaMetaDefine& metameta) {
    return metameta.dataType();
}

Variant nilRecordValue() {
    return Variant(Record::nil());
}

void logMmdf(int line, const std::wstring& text) {
    logWriteRecord(L"mmdf", mmdfLocation(line) + text, 2.0f);
}

}  // namespace

BMetaDefine::Field::Field() : m_metameta(&BTableMetaMetaDefine::nil()) {}

BMetaDefine::Field::Field(const BTableMetaMetaDefine* metameta, const std::wstring& name,
                          BFieldType fieldType, const std::wstring& referedMetaId,
                          const std::wstring& databaseFieldName, bool editable,
                          const std::wstring& label, const std::wstring& tooltips, bool required,
                          const Variant& defaultValue, const std::wstring& category)
    : m_metameta(metameta != nullptr ? metameta : &BTableMetaMetaDefine::nil()),
      m_fieldType(fieldType),
      m_valueType(dataTypeOf(*m_metameta)),
      m_name(name),
      m_referedMetaId(referedMetaId),
      m_databaseFieldName(databaseFieldName),
      m_label(label),
      m_tooltips(tooltips),
      m_category(category),
      m_editable(editable),
      m_required(required),
      m_needWriteLog(!isUiCategory(category)) {
    if (defaultValue.type() != type::TYPE_UNKNOW) m_defaultValue = defaultValue;
}

BMetaDefine::Field::Field(const Field& other) : m_metameta(other.m_metameta) {
    *this = other;
}

BMetaDefine::Field::~Field() = default;

BMetaDefine::Field& BMetaDefine::Field::operator=(const Field& other) {
    if (!isValid() || this == &other) return *this;
    m_metameta = other.m_metameta;
    m_fieldType = other.m_fieldType;
    m_valueType = other.m_valueType;
    m_name = other.m_name;
    m_referedMetaId = other.m_referedMetaId;
    m_databaseFieldName = other.m_databaseFieldName;
    m_label = other.m_label;
    m_tooltips = other.m_tooltips;
    m_category = other.m_category;
    m_editable = other.m_editable;
    m_required = other.m_required;
    m_needWriteLog = other.m_needWriteLog;
    m_index = other.m_index;
    m_defaultValue = other.m_defaultValue;
    m_dynamicTypeField.reset(other.m_dynamicTypeField ? new Field(*other.m_dynamicTypeField)
                                                      : nullptr);
    m_items = other.m_items;
    return *this;
}

const BMetaDefine::Field& BMetaDefine::Field::nil() {
    static const Field instance;
    return instance;
}

bool BMetaDefine::Field::equal(const Field& o) const {
    return m_name == o.m_name && m_metameta == o.m_metameta && m_fieldType == o.m_fieldType &&
           m_databaseFieldName == o.m_databaseFieldName && m_label == o.m_label &&
           m_editable == o.m_editable && m_required == o.m_required &&
           m_valueType == o.m_valueType && m_category == o.m_category &&
           m_needWriteLog == o.m_needWriteLog;
}

const BMetaDefine::Field& BMetaDefine::Field::dynamicTypeField() const {
    return m_dynamicTypeField ? *m_dynamicTypeField : nil();
}

bool BMetaDefine::Field::setDefaultValue(const Variant& value) const {
    if (&value == &Variant::nil()) {
        m_defaultValue = Variant();
        return true;
    }
    return convertDefault(value.type(), value.const_value());
}

bool BMetaDefine::Field::setDefaultValue(type::DATA_TYPE kind, const Variant::Value& value) const {
    if (kind == type::TYPE_UNKNOW) {
        m_defaultValue = Variant();
        return true;
    }
    return convertDefault(kind, value);
}

bool BMetaDefine::Field::convertDefault(type::DATA_TYPE kind, const Variant::Value& value) const {
    Variant::Value converted{};
    if (Variant::convertValueTo(kind, value, m_valueType, converted)) {
        m_defaultValue.attach(m_valueType, converted);
        return true;
    }
    m_defaultValue.create(m_valueType);
    return false;
}

void BMetaDefine::Field::readCommon(const Record& record) {
    if (!record.getValueByName("fieldname", m_databaseFieldName)) m_databaseFieldName = m_name;
    if (!record.getValueByName("label", m_label)) m_label = m_name;
    record.getValueByName("tooltips", m_tooltips);
    record.getValueByName("editable", m_editable);
    record.getValueByName("required", m_required);
    record.getValueByName("category", m_category);
}

bool BMetaDefine::Field::load(const Record& record) {
    if (!isValid()) return false;
    m_editable = true;
    m_required = false;
    if (!record.getValueByName("name", m_name) && record.keyword() != "includes") return false;
    readCommon(record);
    BTableMetaManager& manager = getMetaManager();
    if (record.keyword() == "field") {
        std::wstring id;
        if (!record.getValueByName("metameta", id)) return false;
        const BTableMetaMetaDefine& metameta = manager.getMetaMetaDefine(id);
        if (!metameta.isValid()) {
            logMmdf(__LINE__, L"字段(" + m_name + L") 找不到元元模型 " + id + L"\n");
            return false;
        }
        m_fieldType = BFIELD_VALUE;
        m_metameta = &metameta;
        m_valueType = dataTypeOf(metameta);
        if (record.getValueByName("default").isValid())
            setDefaultValue(record.getValueByName("default"));
        return true;
    }
    if (record.keyword() == "singlereference") {
        if (!record.getValueByName("meta", m_referedMetaId)) return false;
        auto valueType = std::make_unique<BTableMetaMetaDefine>(m_name);
        const BTableMetaMetaDefine* raw = valueType.get();
        const std::wstring guid = toWString(generateGuid());
        if (!manager.add(guid, std::move(valueType))) {
            logMmdf(__LINE__, L"字段(" + m_name + L") 找不到单值引用元模型" + guid + L"\n");
            return false;
        }
        m_metameta = raw;
        m_fieldType = BFIELD_SINGLE_REFERENCE;
        m_valueType = dataTypeOf(*raw);
        m_defaultValue = Variant(true);
        return true;
    }
    return false;
}

void BMetaDefine::Field::initDynamicField(const std::wstring& typeLabel) {
    if (!isValid() || m_dynamicTypeField) return;
    const BTableMetaMetaDefine& typeType =
        getMetaManager().getMetaMetaDefine(std::string("runtime.metameta.动态字段类型"));
    m_dynamicTypeField = std::make_unique<Field>(
        &typeType, m_name + L"*", BFIELD_DYNAMIC_TYPE, std::wstring(), std::wstring(), m_editable,
        typeLabel, typeLabel, m_required, nilRecordValue(), std::wstring());
}

bool BMetaDefine::Field::loadDynamicTypeItem(const std::wstring& ns, const std::wstring& parentName,
                                             const Record& record) {
    if (!isValid() || record.keyword() != "type") return false;
    m_editable = false;
    m_required = false;
    std::wstring itemName;
    if (!record.getValueByName("name", itemName)) return false;
    m_databaseFieldName = itemName;
    m_referedMetaId = parentName + L"@" + itemName;
    record.getValueByName("fieldname", m_databaseFieldName);
    m_name = parentName + L"@";
    record.getValueByName("label", m_label);
    record.getValueByName("tooltips", m_tooltips);
    record.getValueByName("editable", m_editable);
    record.getValueByName("required", m_required);
    record.getValueByName("category", m_category);
    BTableMetaManager& manager = getMetaManager();
    std::wstring id;
    if (record.getValueByName("metameta", id)) {
        if (id.find(L"metameta") == std::wstring::npos) id = ns + L".metameta." + id;
        const BTableMetaMetaDefine& metameta = manager.getMetaMetaDefine(id);
        if (!metameta.isValid()) return false;
        m_metameta = &metameta;
        m_fieldType = BFIELD_VALUE;
        m_valueType = metameta.storageType();
        if (record.getValueByName("default").isValid())
            setDefaultValue(record.getValueByName("default"));
        return true;
    }
    if (!record.getValueByName("meta", id)) return false;
    if (id.find(L"meta") == std::wstring::npos) id = ns + L".meta." + id;
    const BMetaDefine& meta = manager.getMetaDefine(id);
    if (!meta.isValid()) return false;
    m_metameta = &manager.getMetaMetaDefine(std::string("runtime.metameta.动态多值节点"));
    m_fieldType = BFIELD_DYNAMIC;
    m_valueType = m_metameta->storageType();
    std::vector<std::wstring> names;
    meta.getFieldNames(names, false, false);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const Field& field = meta.fieldAt(names[i]);
        if (!field.isValid() || field.fieldType() != BFIELD_VALUE) continue;
        auto inserted = m_items.emplace(toString(names[i]), field);
        if (!inserted.second) continue;
        inserted.first->second.m_name = parentName + L"@" + names[i];
        inserted.first->second.m_index = static_cast<int>(i);
    }
    return !m_items.empty();
}

}  // namespace kiv
