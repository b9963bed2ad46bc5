#include "kiv.mvc/property/propertyrows.h"

#include <vector>

#include "kiv/base/textutils.h"
#include "kiv/bundle/definelookup.h"
#include "kiv/support/typekey.h"

namespace kiv::mvc {

namespace {

constexpr const char* kPartKeyword = "item";

struct BasicType {
    const char* name;
    type::DATA_TYPE kind;
};

constexpr BasicType kBasicTypes[] = {
    {"kiv_int32", type::TYPE_INT32},   {"kiv_uint32", type::TYPE_UINT32},
    {"kiv_double", type::TYPE_DOUBLE}, {"kiv_string", type::TYPE_STR},
    {"kiv_wstring", type::TYPE_WSTR},  {"kiv_bool", type::TYPE_BOOL},
};

// A declared type letter ("l") or a whole key ("!l") as a value type name.
bool valueTypeOfKey(const std::string& key, std::string& valueType) {
    bool output = false;
    const std::string whole = key.size() == 1 ? "!" + key : key;
    return convertKeyToKIVType(whole, valueType, output);
}

int forEachStructMember(const data::Record& structDefine, data::Record* target);

}  // namespace

PropertyValueKind propertyValueKindOf(const std::string& valueType) {
    if (valueType.rfind("kiv_", 0) == 0) return PropertyValueKind::Basic;
    switch (getDefineType(valueType)) {
        case DEFINE_ENUM:
            return PropertyValueKind::Enum;
        case DEFINE_STRUCT:
            return PropertyValueKind::Struct;
        case DEFINE_CLASS:
            return PropertyValueKind::Component;
        case DEFINE_FEATURE:
            return PropertyValueKind::Feature;
        default:
            return PropertyValueKind::None;
    }
}

data::Variant emptyValueOfType(const std::string& valueType) {
    data::Variant value;
    for (const BasicType& row : kBasicTypes) {
        if (valueType == row.name) value.create(row.kind);
    }
    return value;
}

void appendPartRows(data::Record& propertyRow) {
    std::string types;
    std::string parts;
    if (!propertyRow.getValueByName("set", types) || !propertyRow.getValueByName("ps", parts)) {
        types.clear();
        if (!propertyRow.getValueByName("get", types) || !propertyRow.getValueByName("ps", parts)) {
            return;
        }
    }
    std::vector<std::string> keys;
    std::vector<std::string> names;
    splitString(types, ' ', keys);
    splitString(parts, ' ', names);
    if (keys.size() != names.size()) return;
    for (std::size_t i = 0; i < names.size(); ++i) {
        data::Record& part = propertyRow.push(kPartKeyword);
        part.setValueByName("name", names[i]);
        bool output = false;
        std::string valueType;
        if (convertKeyToKIVType(keys[i], valueType, output)) {
            part.setValueByName("valuetype", valueType);
        }
    }
}

bool isPartRow(const data::Record& row) {
    return row.isValid() && row.keyword() == kPartKeyword;
}

const std::string& propertyNameOf(const data::Record& partRow) {
    const data::Record& parent = partRow.const_parent();
    if (parent.keyword() == kPartKeyword) return parent.const_parent().keyword();
    return parent.keyword();
}

namespace {

// Each member of a struct define as a part row of `target`, or only counted without one.
int forEachStructMember(const data::Record& structDefine, data::Record* target) {
    int members = 0;
    for (unsigned int i = 0; i < structDefine.count(); ++i) {
        const data::Record& member = structDefine.at(i);
        std::string key;
        const bool declared = member.keyword() != kPartKeyword;
        if (declared && !member.getValueByName("type", key)) continue;
        ++members;
        if (target == nullptr) continue;
        data::Record& part = target->push(kPartKeyword);
        if (!declared) {
            part.copyFromWithoutChild(member);
            continue;
        }
        part.setValueByName("name", member.keyword());
        std::string valueType;
        if (valueTypeOfKey(key, valueType)) part.setValueByName("valuetype", valueType);
    }
    return members;
}

}  // namespace

int structMemberCount(const data::Record& structDefine) {
    return forEachStructMember(structDefine, nullptr);
}

void appendStructMembers(const data::Record& structDefine, data::Record& partRow) {
    forEachStructMember(structDefine, &partRow);
}

void buildEnumDefine(const std::string& valueType, data::Record& out) {
    out.clear();
    out.setKeyword("enumdefine");
    out.setValueByName("name", valueType);
    const data::Record& define = getEnumDefine(valueType);
    for (unsigned int i = 0; i < define.count(); ++i) {
        const data::Record& member = define.at(i);
        std::string name = member.keyword();
        member.getValueByName("name", name);
        int value = 0;
        member.getValueByName("value", value);
        data::Record& item = out.push("item");
        item.setValueByName("label", toWString(name));
        item.setValueByName("value", value);
    }
}

}  // namespace kiv::mvc
