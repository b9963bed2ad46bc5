// The component document's definition items: listing, describing and writing the entries of
// the class definition, the property detail line and the properties of one drawing object.

#include <cstdint>

#include "kiv.pxlt/document/pxlfileimpl.h"
#include "kiv.pxlt/script/membersignatures.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/runtime/language.h"
#include "kx/base/encoding.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/object/classdefine.h"
#include "kx/object/dbobject.h"
#include "kx/view/viewhandles.h"

namespace kiv::pxlt {

namespace {

// A new kind has to lie between these two constants to be accepted. The methods that use this test
// answer a kind outside the range with RESULT_OK and do nothing.
bool isDefinitionKind(int kind) {
    return kind >= kMemberEnum && kind <= kMemberInterfaceNotify;
}

// Parameters split into the children "in" and "out" by their out bit.
void describeParameterGroups(const std::vector<ParameterItem>& parameters, data::Record& out) {
    // Order is kept within a group but not between the two: a (in), b (out), c (in) gives "in"
    // with a and c, and "out" with b. The access value holds the complete flags; isOut and array
    // are derived from them for the reader of the record, and readParameterGroups does not read
    // them back.
    for (const ParameterItem& parameter : parameters) {
        const bool isOut = (parameter.flags & kParameterOut) != 0;
        data::Record& child = out.get(isOut ? "out" : "in").get(parameter.name);
        child.setValueByName("isOut", isOut);
        child.setValueByName("type", valueTypeName(parameter.type));
        child.setValueByName("access", static_cast<int>(parameter.flags));
        child.setValueByName("array", (parameter.flags & kParameterArray) != 0);
    }
    // Unlike get, at is used here without creating anything, so a group without parameters stays
    // absent and receives no inout value.
    data::Record& in = out.at("in");
    if (in.isValid()) in.setValueByName("inout", std::string("in"));
    data::Record& outGroup = out.at("out");
    if (outGroup.isValid()) outGroup.setValueByName("inout", std::string("out"));
}

// Parameters of the groups of a record ("in" and "out", or any other), in order.
void readParameterGroups(const data::Record& entry, std::vector<ParameterItem>& out) {
    // The group's name is not looked at, since the direction travels in the access flags of each
    // parameter. Moving a parameter from "in" to "out" without changing its access therefore does
    // not change its direction.
    for (unsigned int g = 0; g < entry.count(); ++g) {
        const data::Record& group = entry.const_at(g);
        for (unsigned int p = 0; p < group.count(); ++p) {
            const data::Record& parameter = group.const_at(p);
            ParameterItem item;
            item.name = parameter.keyword();
            std::string type;
            parameter.getValueByName("type", type);
            item.type = valueTypeFromName(type);
            parameter.getValueByName("access", item.flags);
            out.push_back(item);
        }
    }
}

// The value type named exactly, "none" excluded.
bool isPlainTypeName(const std::string& text) {
    // writeDefinition uses this to tell a value type from the name of an enum. The text has to
    // equal a type's name exactly; whatever else it holds, "none" included, is taken as an enum
    // name there.
    if (text == "none") return false;
    for (int code = 1; code <= kx::ParameterTable::TypeObject; ++code) {
        if (text == valueTypeName(code)) return true;
    }
    return false;
}

// The bit is a position in the access flags, and the order of the table is the order in which the
// labels are shown. Access 5 has bits 0 and 2 set and shows 读, then 设计读; access 48 has bits 4 and
// 5 and shows 数组 before 私有.
struct AccessLabel {
    int bit;
    const wchar_t* label;
};

// Bit 5 comes before bit 4.
constexpr AccessLabel kAccessLabels[] = {{0, L"读"},   {1, L"写"},   {2, L"设计读"}, {3, L"设计写"},
                                         {5, L"数组"}, {4, L"私有"}, {6, L"公共"},   {7, L"设计器"},
                                         {8, L"绑定"}, {9, L"URL"}};

// Indexed by the category value, 0 to 4. propertyDetail checks that range with a literal 5, so a
// label added here needs that bound raised too.
const wchar_t* const kCategoryLabels[] = {L"扩展信息", L"基础信息", L"几何信息", L"样式信息",
                                          L"绑定信息"};

std::wstring wideEscaped(const std::string& text) {
    return kx::toWString(htmlEscaped(text));
}

}  // namespace

ValueType PXLFileImpl::valueTypeCode(const std::string& name) {
    return valueTypeFromName(name);
}

RESULT PXLFileImpl::listDefinitions(int kind, std::vector<std::wstring>& names) {
    if (!isDefinitionKind(kind)) return RESULT_OK;
    std::vector<std::string> listed;
    if (!scriptDefine_.listMembers(kind, listed)) return RESULT_NONE;
    // Cleared only after the listing succeeded, so on RESULT_NONE, or for a kind outside the
    // range, the caller's names stay as they were.
    names.clear();
    for (const std::string& name : listed) names.push_back(kx::toWString(name));
    return RESULT_OK;
}

// Fills the record in the layout that writeDefinition reads, so an entry can be described, altered
// and given to setDefinition. The two switches have to be changed together. The record is filled
// from the item even when the name is not found, so a caller has to go by the result and not by
// the record having content.
RESULT PXLFileImpl::describeDefinition(int kind, const std::string& name, data::Record& out) {
    bool found = false;
    switch (kind) {
        case kMemberEnum: {
            EnumDefineItem item;
            found = scriptDefine_.findEnum(name, item);
            out.setKeyword(item.name);
            out.setValueByName("type", valueTypeName(item.type));
            for (const auto& [key, value] : item.values) {
                // Values are pushed as children without a name, with key and value as fields, so
                // two values with the same key remain two children.
                data::Record& child = out.push(std::string());
                child.setValueByName("key", key);
                child.setValueByName("value", value);
            }
            break;
        }
        case kMemberDefineSignal: {
            SignalDefineItem item;
            found = scriptDefine_.findDefineSignal(name, item);
            out.setKeyword(item.name);
            out.setValueByName("public", item.isPublic);
            describeParameterGroups(item.parameters, out);
            break;
        }
        case kMemberDefineNotify: {
            NotifyDefineItem item;
            found = scriptDefine_.findDefineNotify(name, item);
            out.setKeyword(item.name);
            // A notify has its parameters directly under the entry, without "in" and "out" groups;
            // writeDefinition reads them at that same level.
            for (const ParameterItem& parameter : item.parameters) {
                data::Record& child = out.get(parameter.name);
                child.setValueByName("type", valueTypeName(parameter.type));
                child.setValueByName("access", static_cast<int>(parameter.flags));
                child.setValueByName("array", (parameter.flags & kParameterArray) != 0);
            }
            break;
        }
        case kMemberInterfaceProperty: {
            PropertyItem item;
            found = scriptDefine_.findInterfaceProperty(name, item);
            out.setKeyword(item.name);
            // A mapped property is described by its map and access alone; type and category are
            // left out, and writeDefinition does not read them for such a property either.
            if (item.mapped) {
                out.setValueByName("isMap", true);
                out.setValueByName("map", item.map);
                out.setValueByName("access", static_cast<int>(item.access));
            } else {
                // The enum's name takes the place of the value type when there is one.
                // writeDefinition makes the reverse choice through isPlainTypeName.
                out.setValueByName(
                    "type", item.enumName.empty() ? valueTypeName(item.type) : item.enumName);
                out.setValueByName("access", static_cast<int>(item.access));
                out.setValueByName("category", static_cast<int>(item.category));
                out.setValueByName("isMap", false);
            }
            std::wstring detail;
            // Has to follow the lines above, because the text is made from the values just put
            // into the record. It is for display only and is not read when the definition is
            // written back.
            propertyDetail(out, detail);
            out.setValueByName("detail", detail);
            break;
        }
        case kMemberInterfaceService: {
            ServiceItem item;
            found = scriptDefine_.findInterfaceService(name, item);
            out.setKeyword(item.name);
            out.setValueByName("public", item.isPublic);
            out.setValueByName("delegate", item.isDelegate);
            describeParameterGroups(item.parameters, out);
            break;
        }
        case kMemberInterfaceSignal: {
            SignalItem item;
            // A signal the lookup does not report as found still counts when its entry came back
            // with valid data.
            found = scriptDefine_.findInterfaceSignal(name, item) || item.entry.data().isValid();
            out.setKeyword(item.name);
            out.setValueByName("type", item.type);
            break;
        }
        case kMemberInterfaceNotify: {
            NotifyItem item;
            found = scriptDefine_.findInterfaceNotify(name, item);
            out.setKeyword(item.name);
            break;
        }
        default:
            return RESULT_OK;
    }
    return found ? RESULT_OK : RESULT_NONE;
}

// Builds the rich-text line that describes a property. A record without isMap leaves the output
// untouched, and so does a mapped one with an empty map. A map replaces the output, but the text
// of an unmapped property is appended to it, so the caller should pass an empty string.
RESULT PXLFileImpl::propertyDetail(const data::Record& property, std::wstring& out) {
    bool isMap = false;
    if (!property.getValueByName("isMap", isMap)) return RESULT_OK;
    if (isMap) {
        std::string map;
        if (property.getValueByName("map", map) && !map.empty()) out = kx::toWString(map);
        return RESULT_OK;
    }
    std::string type;
    property.getValueByName("type", type);
    out += L"<font color=\"DarkGreen\"><b>" + wideEscaped(type) + L"</b></font>&nbsp;";
    // Starts at -1 because 0 is a real category; a record without one shows no category label.
    int category = -1;
    property.getValueByName("category", category);
    if (category >= 0 && category < 5) {
        out += std::wstring(L"<font color=\"DarkBlue\">") + kCategoryLabels[category] +
               L"</font>&nbsp;";
    }
    int access = 0;
    property.getValueByName("access", access);
    std::wstring image = L":lib/pxlt/icon/checked.png";
    // Starts as the unresolved path, so the image tag still has a path if getResourceUrl leaves
    // the variable alone.
    std::wstring resolved = image;
    getResourceUrl(image, resolved);
    const std::wstring imageTag =
        L"<img src=\"" + wideEscaped(kx::toString(resolved)) + L"\" height=\"6\" width=\"6\">";
    for (const AccessLabel& label : kAccessLabels) {
        if ((access & (1 << label.bit)) != 0) out += imageTag + label.label;
    }
    return RESULT_OK;
}

// Describes the properties of one drawing object, found by its handle. Without a drawing, or for
// an object without a class definition, the result is RESULT_OK with nothing added; only a handle
// that the drawing does not know gives RESULT_NONE.
RESULT PXLFileImpl::objectProperties(unsigned long long object, data::Record& out) {
    kx::Model* model = drawing();
    if (model == nullptr) return RESULT_OK;
    kx::DbObject* found = model->objectHandles().find(object);
    if (found == nullptr) return RESULT_NONE;
    const kx::ClassDefine* classDefine = found->classDefine();
    if (classDefine == nullptr) return RESULT_OK;
    kx::ClassDefine::PropertyDefineMap properties;
    classDefine->getAllPropertyDefine(properties);
    for (const auto& [name, property] : properties) {
        data::Record& child = out.get(name);
        const std::string type = valueTypeName(property->type());
        // A mapped property shows where it leads: color mapped to the property rgb of the entity
        // fill reads color(fill.rgb). Its trLabel is set but empty, so a reader finds the field in
        // both cases.
        if (property->isMapped()) {
            child.setValueByName("label", "<font color=\"Peru\"><b>" + htmlEscaped(name) +
                                              "</b></font>(" +
                                              htmlEscaped(property->mappedEntity()) + "." +
                                              htmlEscaped(property->mappedProperty()) + ")");
            child.setValueByName("type", type);
            child.setValueByName("trLabel", std::wstring());
        } else {
            child.setValueByName("label", htmlEscaped(name));
            child.setValueByName("type", type);
            // The translation is looked up in a context named after the class, "t_" and the class
            // name, so the same property name can have a different label in another class.
            child.setValueByName("trLabel",
                                 kiv::tr("t_" + classDefine->name(), kx::toWString(name)));
        }
    }
    return RESULT_OK;
}

// The counterpart of describeDefinition. The name argument tells the store which item is meant,
// while the entry's keyword becomes the name inside the item, so an entry with an empty or foreign
// keyword would be stored with that name. Fields missing from the entry leave the item's defaults
// in place.
bool PXLFileImpl::writeDefinition(int kind, const std::string& name, const data::Record& entry) {
    const std::string& keyword = entry.keyword();
    switch (kind) {
        case kMemberEnum: {
            EnumDefineItem item;
            item.name = keyword;
            std::string type;
            entry.getValueByName("type", type);
            item.type = valueTypeFromName(type);
            for (unsigned int i = 0; i < entry.count(); ++i) {
                std::pair<std::string, std::string> pair;
                entry.const_at(i).getValueByName("key", pair.first);
                entry.const_at(i).getValueByName("value", pair.second);
                item.values.push_back(pair);
            }
            return scriptDefine_.storeEnum(name, item);
        }
        case kMemberDefineSignal: {
            SignalDefineItem item;
            item.name = keyword;
            entry.getValueByName("public", item.isPublic);
            readParameterGroups(entry, item.parameters);
            return scriptDefine_.storeDefineSignal(name, item);
        }
        case kMemberDefineNotify: {
            NotifyDefineItem item;
            item.name = keyword;
            for (unsigned int i = 0; i < entry.count(); ++i) {
                const data::Record& parameter = entry.const_at(i);
                ParameterItem p;
                p.name = parameter.keyword();
                std::string type;
                parameter.getValueByName("type", type);
                p.type = valueTypeFromName(type);
                parameter.getValueByName("access", p.flags);
                item.parameters.push_back(p);
            }
            return scriptDefine_.storeDefineNotify(name, item);
        }
        case kMemberInterfaceProperty: {
            PropertyItem item;
            item.name = keyword;
            entry.getValueByName("isMap", item.mapped);
            // Returns early, so a type, enum or category in the same record is ignored for a
            // mapped property.
            if (item.mapped) {
                entry.getValueByName("map", item.map);
                entry.getValueByName("access", item.access);
                return scriptDefine_.storeInterfaceProperty(name, item);
            }
            std::string type;
            entry.getValueByName("type", type);
            // With a plain type name enumName stays empty, which is how describeDefinition later
            // knows to show the value type.
            if (isPlainTypeName(type)) {
                item.type = valueTypeFromName(type);
            } else {
                data::Record enumeration;
                // The property takes over the value type of the enum it names. If no such enum is
                // defined, the type stays at its default, but the name is still stored, so
                // describing the property shows it again.
                if (describeDefinition(kMemberEnum, type, enumeration) == RESULT_OK) {
                    std::string enumType;
                    enumeration.getValueByName("type", enumType);
                    item.type = valueTypeFromName(enumType);
                }
                item.enumName = type;
            }
            entry.getValueByName("access", item.access);
            entry.getValueByName("category", item.category);
            return scriptDefine_.storeInterfaceProperty(name, item);
        }
        case kMemberInterfaceService: {
            ServiceItem item;
            item.name = keyword;
            entry.getValueByName("public", item.isPublic);
            entry.getValueByName("delegate", item.isDelegate);
            readParameterGroups(entry, item.parameters);
            return scriptDefine_.storeInterfaceService(name, item);
        }
        case kMemberInterfaceSignal: {
            SignalItem item;
            item.name = keyword;
            entry.getValueByName("type", item.type);
            return scriptDefine_.storeInterfaceSignal(name, item);
        }
        case kMemberInterfaceNotify: {
            NotifyItem item;
            item.name = keyword;
            return scriptDefine_.storeInterfaceNotify(name, item);
        }
        default:
            return true;
    }
}

// The kind is tested before the name, so an unknown kind gives RESULT_OK even with an empty name.
// For a known kind, RESULT_NONE stands for an empty name as well as for a store that refused the
// item.
RESULT PXLFileImpl::setDefinition(int kind, const std::string& name, const data::Record& entry) {
    if (!isDefinitionKind(kind)) return RESULT_OK;
    if (name.empty()) return RESULT_NONE;
    return writeDefinition(kind, name, entry) ? RESULT_OK : RESULT_NONE;
}

// The index goes to moveMember unchecked, and its result decides. The script tab is left alone,
// since the item keeps its name and code.
RESULT PXLFileImpl::moveDefinition(int kind, const std::string& name, int index) {
    if (!isDefinitionKind(kind)) return RESULT_OK;
    if (name.empty()) return RESULT_NONE;
    return scriptDefine_.moveMember(kind, name, index) ? RESULT_OK : RESULT_NONE;
}

// The script tab's text goes in before an interface property or service is renamed or removed
// with its code, so that it is not written back later under the old name.
void PXLFileImpl::closeMemberCode(int kind) {
    if (kind == kMemberInterfaceProperty || kind == kMemberInterfaceService) {
        showSection(LuaScriptSection());
    }
}

RESULT PXLFileImpl::renameDefinition(int kind, const std::string& name,
                                     const std::string& newName) {
    if (!isDefinitionKind(kind)) return RESULT_OK;
    if (name.empty()) return RESULT_NONE;
    // Done before the outcome of the rename is known; if it fails, the section shown earlier is
    // not opened again here.
    closeMemberCode(kind);
    return scriptDefine_.renameMember(kind, name, newName) ? RESULT_OK : RESULT_NONE;
}

RESULT PXLFileImpl::removeDefinition(int kind, const std::string& name) {
    if (!isDefinitionKind(kind)) return RESULT_OK;
    if (name.empty()) return RESULT_NONE;
    // The same order as in renameDefinition: text stored after the removal would belong to a
    // member that is gone.
    closeMemberCode(kind);
    return scriptDefine_.removeMember(kind, name) ? RESULT_OK : RESULT_NONE;
}

}  // namespace kiv::pxlt
