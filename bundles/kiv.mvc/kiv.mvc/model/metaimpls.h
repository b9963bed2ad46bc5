#pragma once
// The class and enumeration metas and their attribute, reference and item infos: values,
// slots and the members built from definition records.

#include <string>
#include <vector>

#include "kiv.mvc/imodel.h"
#include "kiv.mvc/model/attributetable.h"
#include "kiv/base/datatype.h"
#include "kiv/component/componentcontainer.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/component/plugslots.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/kit/accessors.h"
#include "kiv/kit/plugtable.h"

namespace kiv::mvc {

class BusinessObjectMetaImpl
    : public kit::PropertiesByName<kit::PlugsByTable<IBusinessObjectMeta>> {
public:
    BusinessObjectMetaImpl();
    ~BusinessObjectMetaImpl() override;

    RESULT setMetaDefineData(const data::Record& define) override;
    RESULT setName(const std::string& name) override;
    RESULT getName(std::string& name) override;
    RESULT setTable(const std::string& table) override;
    RESULT getTable(std::string& table) override;
    RESULT setPrimarykey(const std::string& key) override;
    RESULT getPrimarykey(std::string& key) override;
    RESULT getPersistentAttributes(ComponentList& out) override;
    RESULT getReferences(ComponentList& out) override;
    bool plugMetaManagerExtend(IComponent* manager) override;
    bool plugAttributeExtend(IComponent* attribute) override;
    bool plugReferenceExtend(IComponent* reference) override;
    bool unplugMetaManagerExtend() override;
    bool unplugAttributeExtend(IComponent* attribute) override;
    bool unplugReferenceExtend(IComponent* reference) override;
    RESULT extendMetaDefine(const data::Record& define) override;
    RESULT findAttribute(const std::string& name, IComponent*& attribute) override;
    RESULT findReference(const std::string& name, IComponent*& reference) override;
    RESULT getMemberKind(const std::string& name, int& kind) override;

    PlugSlotS<IMetaManager>& metaManagerExtend() { return metaManager_; }
    PlugSlotM<IAttributeInfo>& attributeExtends() { return attributes_; }
    PlugSlotM<IReferenceInfo>& referenceExtends() { return references_; }

private:
    PlugSlotS<IMetaManager> metaManager_;
    PlugSlotM<IAttributeInfo> attributes_;
    PlugSlotM<IReferenceInfo> references_;
    // Reads one attribute row or builds one reference from a definition child; `full` reads
    // the keys only the class definition has. False for a row of a refused name.
    bool readAttribute(const data::Record& define, bool full, AttributeRow& row);
    IReferenceInfo* buildReference(const data::Record& define, bool full);

    std::string name_;
    std::string table_;
    std::string primarykey_;
    // Every attribute of the class definition listed in its order, those of extensions not.
    AttributeTable attributeRows_;
    ComponentMap referenceMap_;
};

// The query flag starts true, everything else empty or unset.
class AttributeInfoImpl : public kit::PropertiesByName<IAttributeInfo> {
public:
    RESULT setName(const std::string& value) override;
    RESULT getName(std::string& value) override;
    RESULT setDataType(const std::string& value) override;
    RESULT getDataType(std::string& value) override;
    RESULT setDBDataType(int value) override;
    RESULT getDBDataType(int& value) override;
    RESULT setVariantDataType(int value) override;
    RESULT getVariantDataType(int& value) override;
    RESULT setLabel(const std::wstring& value) override;
    RESULT getLabel(std::wstring& value) override;
    RESULT setToolTips(const std::wstring& value) override;
    RESULT getToolTips(std::wstring& value) override;
    RESULT setSymbol(const std::wstring& value) override;
    RESULT getSymbol(std::wstring& value) override;
    RESULT setUnit(const std::wstring& value) override;
    RESULT getUnit(std::wstring& value) override;
    RESULT setDocURL(const std::wstring& value) override;
    RESULT getDocURL(std::wstring& value) override;
    RESULT setDefaultValue(const data::Variant& value) override;
    RESULT getDefaultValue(data::Variant& value) override;
    RESULT setSecondValue(const data::Variant& value) override;
    RESULT getSecondValue(data::Variant& value) override;
    RESULT setConstrains(const std::string& value) override;
    RESULT getConstrains(std::string& value) override;
    RESULT setRequired(bool value) override;
    RESULT getRequired(bool& value) override;
    RESULT setColumn(const std::string& value) override;
    RESULT getColumn(std::string& value) override;
    RESULT setLength(int value) override;
    RESULT getLength(int& value) override;
    RESULT setQuery(bool value) override;
    RESULT getQuery(bool& value) override;
    RESULT setTemp(bool value) override;
    RESULT getTemp(bool& value) override;
    RESULT init(const std::string& name, const std::wstring& label, bool required,
                const std::wstring& toolTips) override;
    RESULT writeDefaultValue(data::Record& object) override;

    bool query() const { return query_; }
    bool required() const { return required_; }

private:
    std::string name_;
    std::string dataTypeName_;
    std::wstring label_;
    std::wstring toolTips_;
    std::wstring symbol_;
    std::wstring unit_;
    std::wstring docURL_;
    std::string constrains_;
    std::string column_;
    bool required_ = false;
    bool query_ = true;
    data::Variant value_;
    data::Variant defaultValue_;
    bool hasDefault_ = false;
    int length_ = 255;
    int dbDataType_ = 13;
    int dataType_ = type::TYPE_UNKNOW;
    bool temp_ = false;
};

class ReferenceInfoImpl : public kit::PropertiesByName<IReferenceInfo> {
public:
    RESULT setName(const std::string& name) override;
    RESULT getName(std::string& name) override;
    RESULT setReferenceType(IComponent* type) override;
    RESULT getReferenceType(IComponent*& type) override;
    RESULT setLabel(const std::wstring& label) override;
    RESULT getLabel(std::wstring& label) override;
    RESULT setToolTips(const std::wstring& tips) override;
    RESULT getToolTips(std::wstring& tips) override;
    RESULT setDocURL(const std::wstring& url) override;
    RESULT getDocURL(std::wstring& url) override;
    RESULT setIsContainer(bool container) override;
    RESULT getIsContainer(bool& container) override;
    RESULT setColumn(const std::string& column) override;
    RESULT getColumn(std::string& column) override;
    RESULT setValueObject(bool valueObject) override;
    RESULT getValueObject(bool& valueObject) override;
    RESULT setRequired(bool required) override;
    RESULT getRequired(bool& required) override;
    RESULT init(const std::string& name, const std::wstring& label, const std::wstring& toolTips,
                bool isContainer, bool required) override;

private:
    std::string name_;
    ComponentWeakHandle referenceType_;
    std::wstring label_;
    std::wstring toolTips_;
    data::Variant value_;
    bool container_ = false;
    bool valueObject_ = false;
    bool required_ = false;
    std::string column_;
    std::wstring docURL_;
};

// The value kind stays 15 until a definition gives one.
class EnumMetaImpl : public kit::PropertiesByName<kit::PlugsByTable<IEnumMeta>> {
public:
    EnumMetaImpl();
    ~EnumMetaImpl() override;
    int valueKind() const { return valueKind_; }

    RESULT setMetaDefineData(const data::Record& define) override;
    RESULT setComponentEnumDefine(const data::Record& define) override;
    RESULT setName(const std::string& name) override;
    RESULT getName(std::string& name) override;
    RESULT getItems(ComponentList& items) override;
    bool installMetaManager(IComponent* manager) override;
    bool uninstallMetaManager(IComponent* manager) override;
    RESULT findItemByLabel(const std::wstring& label, IComponent*& item) override;
    RESULT getDefaultValue(data::Variant& value) override;
    RESULT getDefineRecord(data::Record& define) override;
    RESULT getValueKind(int& kind) override;

private:
    // Keeps a copy of the definition and lets the old items go.
    void restartItems(const data::Record& define);
    IEnumItemInfo* addItem(const std::wstring& label, const data::Variant& value, bool isDefault);

    PlugSlotS<IMetaManager> metaManager_;
    std::string name_;
    data::Variant defaultValue_;
    std::vector<IComponent*> items_;
    data::Record define_;
    int valueKind_ = 15;
};

class EnumItemInfoImpl : public kit::PropertiesByName<IEnumItemInfo> {
public:
    RESULT setLabel(const std::wstring& label) override;
    RESULT getLabel(std::wstring& label) override;
    RESULT setValue(const data::Variant& value) override;
    RESULT getValue(data::Variant& value) override;
    RESULT setIsDefault(bool isDefault) override;
    RESULT getIsDefault(bool& isDefault) override;
    RESULT init(const std::wstring& label, const data::Variant& value, bool isDefault) override;

private:
    std::wstring label_;
    data::Variant value_;
    bool isDefault_ = false;
};

}  // namespace kiv::mvc
