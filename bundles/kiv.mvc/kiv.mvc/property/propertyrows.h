#pragma once
// The rows of the property view: the part rows a property define gives each property, the kind
// of a part's value type, its typed empty value, the members of a struct part and the enum
// define handed to enumeration cells.

#include <string>

#include "kiv/data/record.h"
#include "kiv/data/variant.h"

namespace kiv::mvc {

enum class PropertyValueKind { Basic, Enum, Struct, Component, Feature, None };

// The first test that holds: a "kiv_" name is basic, else what the runtime reports the name to
// be (enum, struct, interface, feature); a component class and anything else is none.
PropertyValueKind propertyValueKindOf(const std::string& valueType);

// The empty value a basic type is read back into; an invalid value for other names.
data::Variant emptyValueOfType(const std::string& valueType);

// Appends to a property row one "item" part row per part name of its "set" (else "get") and
// "ps" lists, when both hold the same number of words; a key that does not convert gives a
// part without "valuetype".
void appendPartRows(data::Record& propertyRow);

// A part row: keyword "item".
bool isPartRow(const data::Record& row);
// The property a part row belongs to: its parent's keyword, or the grandparent's for a member
// of a struct part.
const std::string& propertyNameOf(const data::Record& partRow);

// The members of a struct define: its "item" children, or the members of a bundle's declared
// struct (keyword = name, "type" = type letter).
int structMemberCount(const data::Record& structDefine);
// Appends to a struct part row one "item" per member (a copy without children, or "name" and
// "valuetype" for a declared member).
void appendStructMembers(const data::Record& structDefine, data::Record& partRow);

// "enumdefine" with "name" = the value type and one "item" {label, value} per enum member.
void buildEnumDefine(const std::string& valueType, data::Record& out);

}  // namespace kiv::mvc
