#include "kiv.mvc/model/metaimpls.h"

#include <string_view>
#include <utility>

#include "kiv/base/textutils.h"
#include "kiv/component/componentinfo.h"
#include "kiv/log/log.h"

namespace kiv::mvc {

namespace {

template <class T>
RESULT keepMetaValue(T& member, const T& value) {
    member = value;
    return RESULT_OK;
}

template <class T>
RESULT copyMetaValue(const T& member, T& out) {
    out = member;
    return RESULT_OK;
}

// The stored forms end a text at its first NUL byte, so a name holding one would come back as
// another name: it is refused, and the refusal logged with the NUL shown as "\0".
bool acceptedName(const std::string& name, const wchar_t* owner) {
    if (name.find('\0') == std::string::npos) return true;
    std::string shown;
    for (const char c : name) {
        if (c == '\0') {
            shown += "\\0";
        } else {
            shown += c;
        }
    }
    logWriteRecord(L"图形界面",
                   owner + (L"错误：名称" + toWString(shown) + L"含有空字符，不能使用。"), 3);
    return false;
}

}  // namespace

BusinessObjectMetaImpl::BusinessObjectMetaImpl()
    : metaManager_("_metaManagerExtend", this),
      attributes_("_attributeExtends", this),
      references_("_referenceExtends", this) {
    plugs_.slot(metaManager_, IMetaManager::kInterfaceId)
        .emptiedByName()
        .multiSlot(attributes_, IAttributeInfo::kInterfaceId)
        .multiSlot(references_, IReferenceInfo::kInterfaceId);
}

BusinessObjectMetaImpl::~BusinessObjectMetaImpl() {
    metaManager_.unplug();
    attributes_.clear();
    references_.clear();
    runtimeData().release();
}

namespace {

template <class T>
T definedValue(const data::Record& define, const char* key, T fallback) {
    define.getValueByName(key, fallback);
    return fallback;
}

// The properties an attribute definition gives.
enum class AttributeKey {
    Other,
    Name,
    DataType,
    Label,
    Required,
    ToolTips,
    Column,
    Length,
    Constrains,
    PrimaryKey,
    DocURL,
    Symbol,
    Unit,
    Query,
    Temp,
};

AttributeKey attributeKeyOf(std::string_view name) {
    struct Known {
        std::string_view name;
        AttributeKey key;
    };
    static constexpr Known kKnown[] = {
        {"name", AttributeKey::Name},
        {"datatype", AttributeKey::DataType},
        {"label", AttributeKey::Label},
        {"required", AttributeKey::Required},
        {"tooltips", AttributeKey::ToolTips},
        {"column", AttributeKey::Column},
        {"length", AttributeKey::Length},
        {"constrains", AttributeKey::Constrains},
        {"primarykey", AttributeKey::PrimaryKey},
        {"docurl", AttributeKey::DocURL},
        {"symbol", AttributeKey::Symbol},
        {"unit", AttributeKey::Unit},
        {"query", AttributeKey::Query},
        {"temp", AttributeKey::Temp},
    };
    for (const Known& known : kKnown) {
        if (known.name == name) return known.key;
    }
    return AttributeKey::Other;
}

}  // namespace

// One walk over the definition's properties; a value of a kind that does not convert leaves
// the row's default.
bool BusinessObjectMetaImpl::readAttribute(const data::Record& define, bool full,
                                           AttributeRow& row) {
    bool primaryKey = false;
    for (auto it = define.const_property_begin(); !it.atEnd(); ++it) {
        const data::Variant& value = it.value();
        switch (attributeKeyOf(it.name())) {
            case AttributeKey::Name:
                value.get(row.name);
                break;
            case AttributeKey::DataType:
                value.get(row.dataType);
                break;
            case AttributeKey::Label:
                value.get(row.label);
                break;
            case AttributeKey::Required:
                value.get(row.required);
                break;
            case AttributeKey::ToolTips:
                value.get(row.toolTips);
                break;
            case AttributeKey::Column:
                value.get(row.column);
                break;
            case AttributeKey::Length:
                value.get(row.length);
                break;
            case AttributeKey::Constrains:
                value.get(row.constrains);
                break;
            case AttributeKey::PrimaryKey:
                if (full) value.get(primaryKey);
                break;
            case AttributeKey::DocURL:
                if (full) value.get(row.docURL);
                break;
            case AttributeKey::Symbol:
                if (full) value.get(row.symbol);
                break;
            case AttributeKey::Unit:
                if (full) value.get(row.unit);
                break;
            case AttributeKey::Query:
                if (full) value.get(row.query);
                break;
            case AttributeKey::Temp:
                if (full) value.get(row.temp);
                break;
            case AttributeKey::Other:
                break;
        }
    }
    if (!acceptedName(row.name, L"AttributeInfoImpl")) return false;
    if (primaryKey) primarykey_ = row.name;
    if (IMetaManager* manager = metaManager_.get()) {
        manager->getTypeInfo(row.dataType, row.dbDataType, row.variantDataType);
    }
    return true;
}

IReferenceInfo* BusinessObjectMetaImpl::buildReference(const data::Record& define, bool full) {
    auto* reference = dynamic_cast<IReferenceInfo*>(createComponent("kiv.mvc.ReferenceInfo", this));
    if (reference == nullptr) return nullptr;
    if (reference->init(definedValue<std::string>(define, "name", {}),
                        definedValue<std::wstring>(define, "label", {}),
                        definedValue<std::wstring>(define, "tooltips", {}),
                        definedValue(define, "iscontainer", false),
                        full && definedValue(define, "required", false)) != RESULT_OK) {
        reference->release();
        return nullptr;
    }
    reference->setColumn(definedValue<std::string>(define, "foreignkey", {}));
    reference->setValueObject(definedValue(define, "valueobject", false));
    if (full) reference->setDocURL(definedValue<std::wstring>(define, "docurl", {}));
    IComponent* target = nullptr;
    IMetaManager* manager = metaManager_.get();
    if (manager != nullptr &&
        manager->getBusinessObjectMeta(definedValue<std::string>(define, "referencetype", {}),
                                       target) == RESULT_OK &&
        target != nullptr) {
        reference->setReferenceType(target);
    }
    return reference;
}

// Adds to what is there: a repeated name keeps its first component.
RESULT BusinessObjectMetaImpl::setMetaDefineData(const data::Record& define) {
    if (!define.isValid()) return RESULT_NONE;
    attributeRows_.reserveFirst(define.count());
    for (unsigned int i = 0; i < define.count(); ++i) {
        const data::Record& child = define.at(i);
        if (child.keyword() == "attribute") {
            if (readAttribute(child, true, attributeRows_.openRow())) {
                attributeRows_.keepRow(true);
            } else {
                attributeRows_.dropRow();
            }
        } else if (child.keyword() == "reference") {
            IReferenceInfo* reference = buildReference(child, true);
            if (reference == nullptr) continue;
            std::string name;
            reference->getName(name);
            referenceMap_.add(name, reference);
        }
    }
    return RESULT_OK;
}

// A repeated attribute is reported and skipped; a repeated reference ends the extension.
RESULT BusinessObjectMetaImpl::extendMetaDefine(const data::Record& define) {
    if (!define.isValid()) return RESULT_NONE;
    for (unsigned int i = 0; i < define.count(); ++i) {
        const data::Record& child = define.at(i);
        const bool isAttribute = child.keyword() == "attribute";
        if (!isAttribute && child.keyword() != "reference") continue;
        const auto name = definedValue<std::string>(child, "name", {});
        if (isAttribute ? attributeRows_.has(name) : referenceMap_.at(name) != nullptr) {
            logWriteRecord(L"图形界面",
                           (isAttribute ? L"BusinessObjectMetaImpl错误：属性"
                                        : L"BusinessObjectMetaImpl错误：引用") +
                               toWString(name) + L"已经存在。",
                           3);
            if (isAttribute) continue;
            return RESULT_NONE;
        }
        if (isAttribute) {
            AttributeRow row;
            if (readAttribute(child, false, row)) attributeRows_.add(std::move(row), false);
        } else if (IReferenceInfo* reference = buildReference(child, false)) {
            referenceMap_.add(name, reference);
        }
    }
    return RESULT_OK;
}

RESULT BusinessObjectMetaImpl::getPersistentAttributes(ComponentList& out) {
    attributeRows_.persistent(out, this);
    return RESULT_OK;
}

RESULT BusinessObjectMetaImpl::getReferences(ComponentList& out) {
    std::vector<IComponent*> references;
    referenceMap_.components(references);
    out.insert(out.end(), references.begin(), references.end());
    return RESULT_OK;
}

bool BusinessObjectMetaImpl::plugMetaManagerExtend(IComponent* manager) {
    return installPlugToSlot("_metaManagerExtend", manager);
}
bool BusinessObjectMetaImpl::plugAttributeExtend(IComponent* attribute) {
    return installPlugToSlot("_attributeExtends", attribute);
}
bool BusinessObjectMetaImpl::plugReferenceExtend(IComponent* reference) {
    return installPlugToSlot("_referenceExtends", reference);
}
bool BusinessObjectMetaImpl::unplugMetaManagerExtend() {
    return metaManager_.unplug();
}
bool BusinessObjectMetaImpl::unplugAttributeExtend(IComponent* attribute) {
    if (attribute == nullptr) {
        attributes_.clear();
        return true;
    }
    return attributes_.remove(attribute);
}
bool BusinessObjectMetaImpl::unplugReferenceExtend(IComponent* reference) {
    if (reference == nullptr) {
        references_.clear();
        return true;
    }
    return references_.remove(reference);
}

RESULT BusinessObjectMetaImpl::findAttribute(const std::string& name, IComponent*& attribute) {
    IComponent* found = attributeRows_.find(name, this);
    attribute = found;
    return found != nullptr ? RESULT_OK : RESULT_NONE;
}

RESULT BusinessObjectMetaImpl::findReference(const std::string& name, IComponent*& reference) {
    IComponent* found = referenceMap_.at(name);
    reference = found;
    return found != nullptr ? RESULT_OK : RESULT_NONE;
}

RESULT BusinessObjectMetaImpl::getMemberKind(const std::string& name, int& kind) {
    if (attributeRows_.has(name)) {
        kind = 1;
        return RESULT_OK;
    }
    auto* reference = dynamic_cast<IReferenceInfo*>(referenceMap_.at(name));
    bool container = false;
    if (reference == nullptr || reference->getIsContainer(container) != RESULT_OK) {
        return RESULT_NONE;
    }
    kind = container ? 3 : 2;
    return RESULT_OK;
}

RESULT BusinessObjectMetaImpl::setName(const std::string& name) {
    if (!acceptedName(name, L"BusinessObjectMetaImpl")) return RESULT_NONE;
    return keepMetaValue(name_, name);
}
RESULT BusinessObjectMetaImpl::getName(std::string& name) {
    return copyMetaValue(name_, name);
}
RESULT BusinessObjectMetaImpl::setTable(const std::string& table) {
    return keepMetaValue(table_, table);
}
RESULT BusinessObjectMetaImpl::getTable(std::string& table) {
    return copyMetaValue(table_, table);
}
RESULT BusinessObjectMetaImpl::setPrimarykey(const std::string& key) {
    return keepMetaValue(primarykey_, key);
}
RESULT BusinessObjectMetaImpl::getPrimarykey(std::string& key) {
    return copyMetaValue(primarykey_, key);
}

// A rename carries a column that followed the old name along.
RESULT ReferenceInfoImpl::setName(const std::string& name) {
    if (!acceptedName(name, L"ReferenceInfoImpl")) return RESULT_NONE;
    if (column_ == name_) column_ = name;
    return keepMetaValue(name_, name);
}
RESULT ReferenceInfoImpl::getName(std::string& name) {
    return copyMetaValue(name_, name);
}
// Held weakly: a meta released elsewhere reads as none.
// Only a class meta is taken.
RESULT ReferenceInfoImpl::setReferenceType(IComponent* type) {
    if (type != nullptr && dynamic_cast<IBusinessObjectMeta*>(type) == nullptr) {
        return RESULT_NONE;
    }
    referenceType_.assign(type);
    return RESULT_OK;
}
RESULT ReferenceInfoImpl::getReferenceType(IComponent*& type) {
    type = referenceType_.get();
    return RESULT_OK;
}
RESULT ReferenceInfoImpl::setLabel(const std::wstring& label) {
    return keepMetaValue(label_, label);
}
RESULT ReferenceInfoImpl::getLabel(std::wstring& label) {
    return copyMetaValue(label_, label);
}
RESULT ReferenceInfoImpl::setToolTips(const std::wstring& tips) {
    return keepMetaValue(toolTips_, tips);
}
RESULT ReferenceInfoImpl::getToolTips(std::wstring& tips) {
    return copyMetaValue(toolTips_, tips);
}
RESULT ReferenceInfoImpl::setDocURL(const std::wstring& url) {
    return keepMetaValue(docURL_, url);
}
RESULT ReferenceInfoImpl::getDocURL(std::wstring& url) {
    return copyMetaValue(docURL_, url);
}
RESULT ReferenceInfoImpl::setIsContainer(bool container) {
    return keepMetaValue(container_, container);
}
RESULT ReferenceInfoImpl::getIsContainer(bool& container) {
    return copyMetaValue(container_, container);
}
// An empty column becomes the name.
RESULT ReferenceInfoImpl::setColumn(const std::string& column) {
    return keepMetaValue(column_, column.empty() ? name_ : column);
}
RESULT ReferenceInfoImpl::getColumn(std::string& column) {
    return copyMetaValue(column_, column);
}
RESULT ReferenceInfoImpl::setValueObject(bool valueObject) {
    return keepMetaValue(valueObject_, valueObject);
}
RESULT ReferenceInfoImpl::getValueObject(bool& valueObject) {
    return copyMetaValue(valueObject_, valueObject);
}
RESULT ReferenceInfoImpl::setRequired(bool required) {
    return keepMetaValue(required_, required);
}
RESULT ReferenceInfoImpl::getRequired(bool& required) {
    return copyMetaValue(required_, required);
}
RESULT ReferenceInfoImpl::init(const std::string& name, const std::wstring& label,
                               const std::wstring& toolTips, bool isContainer, bool required) {
    if (setName(name) != RESULT_OK) return RESULT_NONE;
    label_ = label;
    toolTips_ = toolTips;
    container_ = isContainer;
    required_ = required;
    return RESULT_OK;
}

RESULT AttributeInfoImpl::getName(std::string& value) {
    return copyMetaValue(name_, value);
}

RESULT AttributeInfoImpl::setDataType(const std::string& value) {
    return keepMetaValue(dataTypeName_, value);
}

RESULT AttributeInfoImpl::getDataType(std::string& value) {
    return copyMetaValue(dataTypeName_, value);
}

RESULT AttributeInfoImpl::setDBDataType(int value) {
    return keepMetaValue(dbDataType_, value);
}

RESULT AttributeInfoImpl::getDBDataType(int& value) {
    return copyMetaValue(dbDataType_, value);
}

RESULT AttributeInfoImpl::setVariantDataType(int value) {
    return keepMetaValue(dataType_, value);
}

RESULT AttributeInfoImpl::getVariantDataType(int& value) {
    return copyMetaValue(dataType_, value);
}

RESULT AttributeInfoImpl::setLabel(const std::wstring& value) {
    return keepMetaValue(label_, value);
}

RESULT AttributeInfoImpl::getLabel(std::wstring& value) {
    return copyMetaValue(label_, value);
}

RESULT AttributeInfoImpl::setToolTips(const std::wstring& value) {
    return keepMetaValue(toolTips_, value);
}

RESULT AttributeInfoImpl::getToolTips(std::wstring& value) {
    return copyMetaValue(toolTips_, value);
}

RESULT AttributeInfoImpl::setSymbol(const std::wstring& value) {
    return keepMetaValue(symbol_, value);
}

RESULT AttributeInfoImpl::getSymbol(std::wstring& value) {
    return copyMetaValue(symbol_, value);
}

RESULT AttributeInfoImpl::setUnit(const std::wstring& value) {
    return keepMetaValue(unit_, value);
}

RESULT AttributeInfoImpl::getUnit(std::wstring& value) {
    return copyMetaValue(unit_, value);
}

RESULT AttributeInfoImpl::setDocURL(const std::wstring& value) {
    return keepMetaValue(docURL_, value);
}

RESULT AttributeInfoImpl::getDocURL(std::wstring& value) {
    return copyMetaValue(docURL_, value);
}

RESULT AttributeInfoImpl::getDefaultValue(data::Variant& value) {
    return copyMetaValue(defaultValue_, value);
}

RESULT AttributeInfoImpl::setSecondValue(const data::Variant& value) {
    return keepMetaValue(value_, value);
}

RESULT AttributeInfoImpl::getSecondValue(data::Variant& value) {
    return copyMetaValue(value_, value);
}

RESULT AttributeInfoImpl::setConstrains(const std::string& value) {
    return keepMetaValue(constrains_, value);
}

RESULT AttributeInfoImpl::getConstrains(std::string& value) {
    return copyMetaValue(constrains_, value);
}

RESULT AttributeInfoImpl::setRequired(bool value) {
    return keepMetaValue(required_, value);
}

RESULT AttributeInfoImpl::getRequired(bool& value) {
    return copyMetaValue(required_, value);
}

RESULT AttributeInfoImpl::getColumn(std::string& value) {
    return copyMetaValue(column_, value);
}

RESULT AttributeInfoImpl::setLength(int value) {
    return keepMetaValue(length_, value);
}

RESULT AttributeInfoImpl::getLength(int& value) {
    return copyMetaValue(length_, value);
}

RESULT AttributeInfoImpl::setQuery(bool value) {
    return keepMetaValue(query_, value);
}

RESULT AttributeInfoImpl::getQuery(bool& value) {
    return copyMetaValue(query_, value);
}

RESULT AttributeInfoImpl::setTemp(bool value) {
    return keepMetaValue(temp_, value);
}

RESULT AttributeInfoImpl::getTemp(bool& value) {
    return copyMetaValue(temp_, value);
}

// A column that followed the old name follows the new one.
RESULT AttributeInfoImpl::setName(const std::string& value) {
    if (!acceptedName(value, L"AttributeInfoImpl")) return RESULT_NONE;
    if (column_ == name_) column_ = value;
    return keepMetaValue(name_, value);
}

// An empty column becomes the name.
RESULT AttributeInfoImpl::setColumn(const std::string& value) {
    return keepMetaValue(column_, value.empty() ? name_ : value);
}

RESULT AttributeInfoImpl::setDefaultValue(const data::Variant& value) {
    hasDefault_ = true;
    return keepMetaValue(defaultValue_, value);
}

RESULT AttributeInfoImpl::init(const std::string& name, const std::wstring& label, bool required,
                               const std::wstring& toolTips) {
    if (!acceptedName(name, L"AttributeInfoImpl")) return RESULT_NONE;
    name_ = name;
    label_ = label;
    required_ = required;
    toolTips_ = toolTips;
    return RESULT_OK;
}

// Without a given default, a text attribute gets an empty text of its kind.
RESULT AttributeInfoImpl::writeDefaultValue(data::Record& object) {
    if (!object.isValid()) return RESULT_NONE;
    if (hasDefault_) {
        object.setValueByName(name_, defaultValue_);
    } else if (dataType_ == type::TYPE_STR) {
        object.setValueByName(name_, std::string());
    } else if (dataType_ == type::TYPE_WSTR) {
        object.setValueByName(name_, std::wstring());
    }
    return RESULT_OK;
}

EnumMetaImpl::EnumMetaImpl() : metaManager_("_metaManager", this) {
    plugs_.slot(metaManager_, IMetaManager::kInterfaceId);
}

EnumMetaImpl::~EnumMetaImpl() {
    metaManager_.unplug();
    runtimeData().release();
}

bool EnumMetaImpl::installMetaManager(IComponent* manager) {
    return metaManager_.plug(manager);
}

bool EnumMetaImpl::uninstallMetaManager(IComponent*) {
    return metaManager_.unplug();
}

// The items of an earlier definition are released, not left behind as children.
void EnumMetaImpl::restartItems(const data::Record& define) {
    define_.copyFrom(define);
    std::vector<IComponent*> old;
    old.swap(items_);
    for (IComponent* item : old) item->release();
}

IEnumItemInfo* EnumMetaImpl::addItem(const std::wstring& label, const data::Variant& value,
                                     bool isDefault) {
    IComponent* component = createComponent("kiv.mvc.EnumItemInfo", this);
    auto* item = dynamic_cast<IEnumItemInfo*>(component);
    if (item == nullptr) {
        if (component != nullptr) component->release();
        return nullptr;
    }
    item->init(label, value, isDefault);
    items_.push_back(component);
    return item;
}

RESULT EnumMetaImpl::setMetaDefineData(const data::Record& define) {
    restartItems(define);
    bool defaultTaken = false;
    for (unsigned int i = 0; i < define.count(); ++i) {
        const data::Record& child = define.at(i);
        const auto label = definedValue<std::wstring>(child, "label", {});
        data::Variant value;
        child.getValueByName("value", value);
        const bool isDefault = definedValue(child, "isdefault", false);
        if (!defaultTaken && isDefault) {
            defaultValue_ = value;
            defaultTaken = true;
        }
        if (i == 0) valueKind_ = value.type();
        addItem(label, value, isDefault);
    }
    if (!defaultTaken && !items_.empty()) {
        dynamic_cast<IEnumItemInfo*>(items_.front())->getValue(defaultValue_);
    }
    return RESULT_OK;
}

RESULT EnumMetaImpl::setComponentEnumDefine(const data::Record& define) {
    restartItems(define);
    for (unsigned int i = 0; i < define.count(); ++i) {
        const data::Record& child = define.at(i);
        data::Variant value;
        child.getValueByName("value", value);
        addItem(definedValue<std::wstring>(child, "name", {}), value, false);
    }
    if (!items_.empty()) dynamic_cast<IEnumItemInfo*>(items_.front())->getValue(defaultValue_);
    return RESULT_OK;
}

RESULT EnumMetaImpl::setName(const std::string& name) {
    if (!acceptedName(name, L"EnumMetaImpl")) return RESULT_NONE;
    return keepMetaValue(name_, name);
}
RESULT EnumMetaImpl::getName(std::string& name) {
    return copyMetaValue(name_, name);
}
RESULT EnumMetaImpl::getItems(ComponentList& items) {
    items.assign(items_.begin(), items_.end());
    return RESULT_OK;
}

// Exact, code unit by code unit.
RESULT EnumMetaImpl::findItemByLabel(const std::wstring& label, IComponent*& item) {
    for (IComponent* component : items_) {
        std::wstring text;
        auto* info = dynamic_cast<IEnumItemInfo*>(component);
        if (info != nullptr && info->getLabel(text) == RESULT_OK && text == label) {
            item = component;
            return RESULT_OK;
        }
    }
    return RESULT_NONE;
}

RESULT EnumMetaImpl::getDefaultValue(data::Variant& value) {
    return copyMetaValue(defaultValue_, value);
}

RESULT EnumMetaImpl::getDefineRecord(data::Record& define) {
    if (items_.empty()) return RESULT_NONE;
    define.copyFrom(define_);
    return RESULT_OK;
}

RESULT EnumMetaImpl::getValueKind(int& kind) {
    return copyMetaValue(valueKind_, kind);
}

RESULT EnumItemInfoImpl::setLabel(const std::wstring& label) {
    return keepMetaValue(label_, label);
}
RESULT EnumItemInfoImpl::getLabel(std::wstring& label) {
    return copyMetaValue(label_, label);
}
RESULT EnumItemInfoImpl::setValue(const data::Variant& value) {
    return keepMetaValue(value_, value);
}
RESULT EnumItemInfoImpl::getValue(data::Variant& value) {
    return copyMetaValue(value_, value);
}
RESULT EnumItemInfoImpl::setIsDefault(bool isDefault) {
    return keepMetaValue(isDefault_, isDefault);
}
RESULT EnumItemInfoImpl::getIsDefault(bool& isDefault) {
    return copyMetaValue(isDefault_, isDefault);
}
RESULT EnumItemInfoImpl::init(const std::wstring& label, const data::Variant& value,
                              bool isDefault) {
    label_ = label;
    value_ = value;
    isDefault_ = isDefault;
    return RESULT_OK;
}

}  // namespace kiv::mvc
