#include "kiv/store/metadefine.h"

#include <atomic>
#include <cwctype>
#include <exception>
#include <mutex>

#include "kiv/base/sysutils.h"
#include "kiv/base/textutils.h"
#include "kiv/data/record.h"
#include "kiv/log/log.h"
#include "kiv/store/mmdftext.h"
#include "kiv/store/tablemetamanager.h"
#include "kiv/support/format.h"

namespace kiv {

using data::Record;
using data::Variant;

BMetaDefine::BMetaDefine(MetaType type) : m_type(type) {
    touch();
}

BMetaDefine::BMetaDefine(const BMetaDefine& other) : m_type(other.m_type) {
    touch();
    copyFrom(other);
}

BMetaDefine& BMetaDefine::operator=(const BMetaDefine& other) {
    if (this != &other && isValid()) copyFrom(other);
    return *this;
}

const BMetaDefine& BMetaDefine::nil() {
    static const BMetaDefine instance;
    return instance;
}

void BMetaDefine::clear() {
    touch();
    m_fields.clear();
    m_includes.clear();
}

void BMetaDefine::touch() {
    static std::atomic<uint64_t> last{0};
    m_revision = last.fetch_add(1, std::memory_order_relaxed) + 1;
}

const BMetaDefine::Field& BMetaDefine::fieldAt(const std::wstring& name) const {
    auto it = m_fields.find(name);
    return it != m_fields.end() ? *it->second : Field::nil();
}

BFieldType BMetaDefine::fieldType(const std::wstring& name) const {
    auto it = m_fields.find(name);
    return it != m_fields.end() ? it->second->fieldType() : BFIELD_NONE;
}

const BTableMetaMetaDefine& BMetaDefine::metametaDefine(const std::wstring& name) const {
    auto it = m_fields.find(name);
    return it != m_fields.end() ? it->second->metameta() : BTableMetaMetaDefine::nil();
}

void BMetaDefine::getFieldNames(std::vector<std::wstring>& names, bool byIndex, bool skipUi) const {
    if (!byIndex) {
        for (const auto& entry : m_fields) {
            if (!skipUi || !isUiCategory(entry.second->category())) names.push_back(entry.first);
        }
        return;
    }
    names.clear();
    std::map<int, std::wstring> byPosition;
    for (const auto& entry : m_fields) {
        if (!skipUi || !isUiCategory(entry.second->category()))
            byPosition[entry.second->index()] = entry.first;
    }
    for (const auto& entry : byPosition) names.push_back(entry.second);
}

bool BMetaDefine::addField(const Field& field) {
    if (!isValid()) return false;
    auto copy = std::make_unique<Field>(field);
    std::unique_ptr<Field>& slot = m_fields[field.name()];
    // A replacing field keeps the replaced one's index, so the indexes stay 0 .. count-1.
    copy->m_index = slot ? slot->m_index : count() - 1;
    slot = std::move(copy);
    touch();
    return true;
}

bool BMetaDefine::removeField(const std::wstring& name) {
    auto it = m_fields.find(name);
    if (it == m_fields.end()) return false;
    const int removed = it->second->index();
    m_fields.erase(it);
    touch();
    for (auto& entry : m_fields) {
        if (entry.second->m_index > removed) --entry.second->m_index;
    }
    return true;
}

bool BMetaDefine::copyFrom(const BMetaDefine& other) {
    if (!isValid()) return false;
    clear();
    if (!other.isValid()) return false;
    m_id = other.m_id;
    m_tableName = other.m_tableName;
    m_type = other.m_type;
    m_includes = other.m_includes;
    for (const auto& entry : other.m_fields)
        m_fields[entry.first] = std::make_unique<Field>(*entry.second);
    return true;
}

bool BMetaDefine::merge(const BMetaDefine& other) {
    if (!isValid() || !other.isValid() || m_includes.count(other.m_id) != 0) return false;
    for (const auto& entry : other.m_fields) addField(*entry.second);
    m_includes.insert(other.m_id);
    return true;
}

bool BMetaDefine::isInclude(const BMetaDefine& other) const {
    if (!isValid()) return false;
    std::lock_guard<std::recursive_mutex> lock(getMetaManager().mutex());
    if (&other == this || m_includes.count(other.m_id) != 0) return true;
    bool compared = false;
    for (const auto& entry : m_fields) {
        const Field& theirs = other.fieldAt(entry.first);
        if (!theirs.isValid()) continue;
        if (!entry.second->equal(theirs)) return false;
        compared = true;
    }
    if (!compared) return false;
    m_includes.insert(other.m_id);
    logWriteRecord(L"模板匹配",
                   mmdfLocation(__LINE__) + L"meta: " + m_id + L" 和 " + other.m_id + L" 匹配成功",
                   4.0f);
    return true;
}

EDynamicFieldPart BMetaDefine::getDynamicFieldNameType(const std::wstring& name) {
    for (wchar_t c : name) {
        if (c == L'*') return DYNAMIC_TYPE_PART;
        if (c == L'@') return DYNAMIC_VALUE_PART;
    }
    return DYNAMIC_WHOLE_FIELD;
}

std::wstring BMetaDefine::dynamicFieldName(const std::wstring& partName) {
    return partName.substr(0, partName.find_first_of(L"*@"));
}

std::wstring BMetaDefine::qualifyMeta(const std::wstring& ns, const std::wstring& text,
                                      bool dynamic) const {
    const bool qualified = text.find(dynamic ? L"meta" : L".meta") != std::wstring::npos;
    return qualified ? text : ns + L".meta." + text;
}

bool BMetaDefine::load(const std::wstring& ns, const Record& record) {
    if (!isValid()) return false;
    clear();
    try {
        if (!record.getValueByName("name", m_id)) return false;
        if (!record.getValueByName("tablename", m_tableName)) m_tableName = m_id;
        if (!ns.empty()) m_id = ns + L".meta." + m_id;
        return loadBody(ns, record, false);
    } catch (const std::exception&) {
        logWriteRecord(L"元模型", mmdfLocation(__LINE__) + L"BMetaDefine::load :" + ns, 2.0f);
        return false;
    }
}

bool BMetaDefine::dynamicLoad(const std::wstring& id, const Record& record) {
    if (!isValid()) return false;
    clear();
    try {
        m_id = id;
        if (!record.getValueByName("tablename", m_tableName)) m_tableName = id;
        return loadBody(id, record, true);
    } catch (const std::exception&) {
        logWriteRecord(L"元模型", mmdfLocation(__LINE__) + L"BMetaDefine::dynamicLoad :" + id,
                       2.0f);
        return false;
    }
}

bool BMetaDefine::loadBody(const std::wstring& ns, const Record& record, bool dynamic) {
    for (unsigned i = 0; i < record.count(); ++i) {
        if (!loadChild(ns, record.at(i), dynamic)) return false;
    }
    return true;
}

bool BMetaDefine::loadChild(const std::wstring& ns, const Record& child, bool dynamic) {
    const std::string& keyword = child.keyword();
    Field common;
    common.m_editable = true;
    if (!child.getValueByName("name", common.m_name) && (dynamic || keyword != "includes"))
        return false;
    common.readCommon(child);
    BTableMetaManager& manager = getMetaManager();
    const auto makeField = [&](const BTableMetaMetaDefine* metameta, BFieldType kind,
                               const std::wstring& refered, const Variant& defaultValue) {
        return Field(metameta, common.m_name, kind, refered, common.m_databaseFieldName,
                     common.m_editable, common.m_label, common.m_tooltips, common.m_required,
                     defaultValue, common.m_category);
    };

    if (keyword == "field") {
        if (m_fields.count(common.m_name) != 0) return true;
        std::wstring id;
        if (!child.getValueByName("metameta", id)) return false;
        const BTableMetaMetaDefine* metameta = &manager.getMetaMetaDefine(id);
        if (!metameta->isValid() && id.find(L".metameta") == std::wstring::npos) {
            id = ns + L".metameta." + id;
            metameta = &manager.getMetaMetaDefine(id);
        }
        if (!metameta->isValid()) {
            if (!dynamic) {
                logWriteRecord(L"mmdf",
                               mmdfLocation(__LINE__) + L"元模型 (" + m_id + L")：字段(" +
                                   common.m_name + L") 找不到元元模型 " + id + L"\n",
                               2.0f);
            }
            return false;
        }
        Field field = makeField(metameta, BFIELD_VALUE, std::wstring(), Variant());
        const Variant& defaultValue = child.getValueByName("default");
        if (defaultValue.isValid()) field.setDefaultValue(defaultValue);
        return addField(field);
    }
    if (keyword == "singlereference") {
        if (m_fields.count(common.m_name) != 0) return true;
        std::wstring meta;
        if (!child.getValueByName("meta", meta)) return false;
        meta = qualifyMeta(ns, meta, dynamic);
        auto valueType = std::make_unique<BTableMetaMetaDefine>(common.m_name);
        const BTableMetaMetaDefine* raw = valueType.get();
        const std::wstring guid = toWString(generateGuid());
        if (!manager.add(guid, std::move(valueType))) {
            if (!dynamic) {
                logWriteRecord(L"mmdf",
                               mmdfLocation(__LINE__) + L"元模型 (" + m_id + L")：字段(" +
                                   common.m_name + L") 找不到单值引用元模型" + guid + L"\n",
                               2.0f);
            }
            return false;
        }
        return addField(makeField(raw, BFIELD_SINGLE_REFERENCE, meta, Variant(std::string())));
    }
    if (keyword == "valuereference") {
        std::wstring meta;
        if (!child.getValueByName("meta", meta)) return false;
        meta = qualifyMeta(ns, meta, dynamic);
        const BMetaDefine& referenced = manager.getMetaDefine(meta);
        if (!referenced.isValid()) return true;
        std::vector<std::wstring> names;
        referenced.getFieldNames(names, false, false);
        for (const std::wstring& name : names) {
            const Field& source = referenced.fieldAt(name);
            const std::wstring expanded = common.m_name + L"." + name;
            if (m_fields.count(expanded) != 0) continue;
            Field field(&source.metameta(), expanded, BFIELD_VALUE, meta,
                        common.m_databaseFieldName, common.m_editable, common.m_label,
                        common.m_tooltips, common.m_required, source.defaultValue(),
                        source.category());
            addField(field);
        }
        return true;
    }
    if (keyword == "dynamicfield") {
        const BTableMetaMetaDefine& dynamicType =
            manager.getMetaMetaDefine(std::string("runtime.metameta.动态字段"));
        if (!dynamicType.isValid()) return false;
        Field field =
            makeField(&dynamicType, BFIELD_DYNAMIC, std::wstring(), Variant(Record::nil()));
        std::wstring typeLabel;
        child.getValueByName("typelabel", typeLabel);
        field.initDynamicField(typeLabel);
        int loaded = 0;
        for (unsigned i = 0; i < child.count(); ++i) {
            const Record& itemRecord = child.at(i);
            std::wstring itemName;
            if (!itemRecord.getValueByName("name", itemName)) continue;
            Field item;
            if (!item.loadDynamicTypeItem(ns, common.m_name, itemRecord)) continue;
            item.m_index = loaded++;
            field.m_items[toString(itemName)] = item;
        }
        return addField(field);
    }
    if (keyword == "includes") {
        for (unsigned i = 0; i < child.count(); ++i) {
            std::wstring meta;
            if (!child.at(i).getValueByName("meta", meta)) continue;
            const BMetaDefine& included = manager.getMetaDefine(qualifyMeta(ns, meta, dynamic));
            if (included.isValid()) merge(included);
        }
        return true;
    }
    return true;
}

}  // namespace kiv
