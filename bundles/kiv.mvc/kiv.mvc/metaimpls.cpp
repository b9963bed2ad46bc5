#include "kiv.mvc/metaimpls.h"

#include "kiv.mvc/plugnames.h"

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

}  // namespace

BusinessObjectMetaImpl::BusinessObjectMetaImpl()
    : metaManager_("_metaManagerExtend", this),
      attributes_("_attributeExtends", this),
      references_("_referenceExtends", this) {}

BusinessObjectMetaImpl::~BusinessObjectMetaImpl() {
    metaManager_.unplug();
    attributes_.clear();
    references_.clear();
    runtimeData().release();
}

bool BusinessObjectMetaImpl::getPlugs(const std::string& slot, std::vector<IComponent*>& out) {
    if (listsSlot(slot, "_metaManagerExtend")) {
        appendPlug(out, metaManager_.component());
        return true;
    }
    if (listsSlot(slot, "_attributeExtends")) {
        attributes_.components(out);
        return true;
    }
    if (listsSlot(slot, "_referenceExtends")) {
        references_.components(out);
        return true;
    }
    return false;
}

bool BusinessObjectMetaImpl::installPlugToSlot(const std::string& slot, IComponent* plug) {
    if (plug == nullptr) return false;
    if (namesSlot(slot, "_metaManagerExtend")) {
        return dynamic_cast<IMetaManager*>(plug) != nullptr && metaManager_.plug(plug);
    }
    if (namesSlot(slot, "_attributeExtends")) {
        return dynamic_cast<IAttributeInfo*>(plug) != nullptr && attributes_.add(plug);
    }
    if (namesSlot(slot, "_referenceExtends")) {
        return dynamic_cast<IReferenceInfo*>(plug) != nullptr && references_.add(plug);
    }
    return false;
}

void BusinessObjectMetaImpl::uninstallPlugFromSlot(const std::string& slot, IComponent* plug) {
    if (slot.empty() ? fitsSlot(plug, IMetaManager::kInterfaceId) : slot == "_metaManagerExtend") {
        metaManager_.unplug();
    }
    if (slot.empty() ? fitsSlot(plug, IAttributeInfo::kInterfaceId) : slot == "_attributeExtends") {
        attributes_.remove(plug);
    }
    if (slot.empty() ? fitsSlot(plug, IReferenceInfo::kInterfaceId) : slot == "_referenceExtends") {
        references_.remove(plug);
    }
}

RESULT BusinessObjectMetaImpl::setMetaDefineData(const data::Record& define) {
    return define.isValid() ? RESULT_OK : RESULT_NONE;
}

RESULT BusinessObjectMetaImpl::setName(const std::string& name) {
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
    if (column_ == name_) column_ = name;
    return keepMetaValue(name_, name);
}
RESULT ReferenceInfoImpl::getName(std::string& name) {
    return copyMetaValue(name_, name);
}
// Held weakly: a meta released elsewhere reads as none.
RESULT ReferenceInfoImpl::setReferenceType(IComponent* type) {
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
    setName(name);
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

RESULT AttributeInfoImpl::init(const std::string& name, const std::wstring& label,
                               bool required, const std::wstring& toolTips) {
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

EnumMetaImpl::EnumMetaImpl() : metaManager_("_metaManager", this) {}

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
