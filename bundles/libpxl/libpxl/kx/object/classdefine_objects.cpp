// Moving object properties through class definitions: data trees, snapshots, the property
// editor, mapped properties and clones.

#include <initializer_list>

#include "kx/base/encoding.h"
#include "kx/base/log.h"
#include "kx/base/urlrecord.h"
#include "kx/object/classdefine.h"
#include "kx/object/dbobject.h"
#include "kx/object/objectcontainer.h"
#include "kx/object/propertyrows.h"
#include "kx/value/ivalue.h"
#include "kx/value/objectref.h"
#include "kx/value/variable.h"

namespace kx {

namespace {

using Property = ParameterTable::Property;

constexpr uint16_t AccessSnapshotExtra = 0x008;
const char* const blockProperty = "block";
const std::string insertEntity = "insert";

// The pattern with each "%s" replaced by the next name, in order; names are never formats.
std::wstring fill(const wchar_t* pattern, std::initializer_list<std::string> names) {
    std::wstring text = pattern;
    size_t from = 0;
    for (const std::string& name : names) {
        const size_t at = text.find(L"%s", from);
        if (at == std::wstring::npos) break;
        const std::wstring wide = toWString(name);
        text.replace(at, 2, wide);
        from = at + wide.size();
    }
    return text;
}

void objectsLogLine(const wchar_t* channel, int line, const std::wstring& text, int level) {
    logWrite(channel, logOrigin(__FILE__, line) + text, level, true);
}

// An insert answers a class whose objects are inserts: its own, or its drawing's.
bool isInsert(const DbObject* object) {
    const ClassDefine* definition = object->classDefine();
    return definition && definition->entityName() == insertEntity;
}

const IObjectContainer* membersOf(const DbObject* object) {
    return object->isSet() ? dynamic_cast<const IObjectContainer*>(object) : nullptr;
}

}  // namespace

bool readStoredValue(const Property& property, const DataVar& stored, Variable& out) {
    if (!out.read(property.type(), stored, property.hasAccess(Property::AccessArray))) return false;
    if (property.hasAccess(Property::AccessResourceUrl) && supportRecordResourceUrl()) {
        std::string url;
        if (out.get(url)) addRequestedResourceUrl(toWString(url));
    }
    return true;
}

bool ClassDefine::readObject(DbObject* object, const Data& data) const {
    if (!object) return false;
    // An insert is read once, through the class it answers (which changes once its drawing is
    // set); every other object through each class of its chain, the root class first.
    if (isInsert(object)) {
        const ClassDefine* insertClass = object->classDefine();
        const Property& block = insertClass->findPropertyDefine(blockProperty);
        const DataVar& blockValue = data.getValue(blockProperty);
        if (!blockValue.isValid() || !block.hasAccess(Property::AccessStored)) return true;
        Variable value;
        if (readStoredValue(block, blockValue, value) &&
            object->set(blockProperty, value, PWR_NORMAL) != RES_SUCCESS) {
            objectsLogLine(L"BlockRef", __LINE__, fill(L"设置%s属性 block 失败", {data.keyword()}),
                           3);
        }
        const ClassDefine* shownClass = object->classDefine();
        for (auto it = data.const_property_begin(); it != data.const_property_end(); ++it) {
            if (it->first == blockProperty) continue;
            const Property& property = shownClass->findPropertyDefine(it->first);
            if (!property.hasAccess(Property::AccessStored) || property.name() == blockProperty)
                continue;
            Variable item;
            if (!readStoredValue(property, it->second, item)) continue;
            if (object->set(it->first, item, PWR_NORMAL) != RES_SUCCESS) {
                objectsLogLine(L"BlockRef", __LINE__,
                               fill(L"设置%s属性 %s 失败", {data.keyword(), it->first}), 3);
            }
        }
        return true;
    }
    if (const ClassDefine* up = parentLink()) up->readObject(object, data);
    for (const auto& [name, property] : propertyDefines_) {
        const DataVar& stored = data.getValue(name);
        if (!stored.isValid()) continue;
        try {
            Variable value;
            if (readStoredValue(*property, stored, value)) object->set(name, value, PWR_NORMAL);
        } catch (...) {
            objectsLogLine(L"ClassDefine", __LINE__, fill(L"set属性 %s 错误", {name}), 1);
        }
    }
    return true;
}

bool ClassDefine::readObjectFields(DbObject* object, PropertyReadReason reason, unsigned char flags,
                                   bool extra, std::map<std::string, Variable*>& out) const {
    if (!object) return false;
    if (const ClassDefine* up = parentLink())
        up->readObjectFields(object, reason, flags, extra, out);
    for (const auto& [name, property] : propertyDefines_) {
        const bool wanted = property->hasAccess(Property::AccessStored) ||
                            (extra && property->hasAccess(AccessSnapshotExtra));
        if (!wanted || out.count(name)) continue;
        auto* value = new Variable(flags);
        try {
            if (object->get(name, *value, reason) == RES_SUCCESS && value->value()) {
                out[name] = value;
                continue;
            }
        } catch (...) {
            objectsLogLine(L"ClassDefine", __LINE__, fill(L"读取属性 %s 错误", {name}), 1);
        }
        delete value;
    }
    return true;
}

bool ClassDefine::writeObject(const DbObject* object, Data& data, bool withMembers) const {
    if (!object) return false;
    if (const ClassDefine* up = parentLink()) up->writeObject(object, data, false);
    for (const auto& [name, property] : propertyDefines_) {
        if (!property->hasAccess(Property::AccessStored)) continue;
        try {
            Variable value;
            if (object->get(name, value, PRR_SAVE) == RES_SUCCESS && value.value())
                value.value()->write(data(name, true));
        } catch (...) {
            objectsLogLine(L"ClassDefine", __LINE__, fill(L"写入属性 %s 错误", {name}), 1);
        }
    }
    const IObjectContainer* members = withMembers ? membersOf(object) : nullptr;
    if (members) {
        Data& content = data.get("content");
        for (int i = 0; i < members->count(); ++i) {
            const DbObject* member = members->at(i);
            const ClassDefine* memberClass = member ? member->classDefine() : nullptr;
            if (!memberClass) continue;
            memberClass->writeObject(member, content.push(memberClass->entityName()), true);
        }
    }
    return true;
}

bool ClassDefine::writeObjectDifference(const Data& base, const DbObject* object, Data& out,
                                        bool keepNew) const {
    if (!object) return false;
    if (const ClassDefine* up = parentLink()) up->writeObjectDifference(base, object, out, keepNew);
    for (const auto& [name, property] : propertyDefines_) {
        if (!property->hasAccess(Property::AccessStored)) continue;
        try {
            Variable value;
            if (object->get(name, value, PRR_SAVE) == RES_ERROR || !value.value()) continue;
            DataVar& current = out(name, true);
            value.value()->write(current);
            const DataVar& earlier = base.getValue(name);
            if (earlier.isValid() && earlier.compare(current) == 0) {
                out.removeProperty(name);
            } else if (!keepNew) {
                if (earlier.isValid())
                    current.copy(earlier);
                else
                    out.removeProperty(name);
            }
        } catch (...) {
            objectsLogLine(L"ClassDefine", __LINE__, fill(L"写入属性 %s 错误", {name}), 1);
        }
    }
    return true;
}

bool ClassDefine::writeToPropertyEditor(IPropertyRows& editor, DbObject* object) {
    if (ClassDefine* up = parentLink()) up->writeToPropertyEditor(editor, object);
    for (const auto& [name, property] : propertyDefines_) {
        if (!property->hasAccess(Property::AccessEditor)) continue;
        try {
            editor.append(object, *property);
        } catch (...) {
            objectsLogLine(L"ClassDefine", __LINE__, fill(L"写入属性编辑器 %s 错误", {name}), 1);
        }
    }
    return true;
}

bool ClassDefine::initMappedProperty(IObjectContainer& drawing) {
    if (mappedPropertiesReady_) return true;
    for (const auto& [name, property] : propertyDefines_) {
        if (!property->isMapped()) continue;
        const DbObject* target = drawing.find(property->mappedEntity());
        if (!target) {
            objectsLogLine(
                L"ClassDefine", __LINE__,
                fill(L"映射属性 %s.%s 错误, 找不到实体", {name, property->mappedProperty()}), 2);
            continue;
        }
        const ClassDefine* targetClass = target->classDefine();
        const Property& targetProperty =
            targetClass ? targetClass->findPropertyDefine(property->mappedProperty())
                        : Property::none();
        if (targetProperty.isValid()) {
            property->mapTo(targetProperty);
        } else {
            objectsLogLine(
                L"ClassDefine", __LINE__,
                fill(L"映射属性 %s.%s 错误, 找不到属性", {name, property->mappedProperty()}), 2);
        }
    }
    mappedPropertiesReady_ = true;
    return true;
}

bool ClassDefine::clone(DbObject* object, DbObjectReader& out) {
    if (!object) return false;
    DbObject* copy = object->create(nullptr);
    if (!copy) {
        objectsLogLine(L"CLASS", __LINE__, fill(L"创建对象错误: %s", {object->className()}), 1);
        return false;
    }
    const bool copyIsInsert = isInsert(copy);
    if (copyIsInsert) {
        Variable block;
        if (object->get(blockProperty, block, PRR_NORMAL) == RES_SUCCESS)
            copy->set(blockProperty, block, PWR_NORMAL);
    }
    PropertyDefineMap properties;
    if (const ClassDefine* definition = object->classDefine())
        definition->getAllPropertyDefine(properties);
    for (const auto& [name, property] : properties) {
        if ((copyIsInsert && name == blockProperty) || !property->hasAccess(Property::AccessStored))
            continue;
        Variable value;
        if (object->get(name, value, PRR_NORMAL) != RES_SUCCESS || !value.value()) continue;
        if (copy->set(name, value, PWR_NORMAL) != RES_SUCCESS) {
            objectsLogLine(L"CLASS", __LINE__,
                           fill(L"克隆属性错误: %s.%s", {object->className(), name}), 2);
        }
    }
    const IObjectContainer* sourceMembers = membersOf(object);
    auto* copyMembers = copy->isSet() ? dynamic_cast<IObjectContainer*>(copy) : nullptr;
    if (sourceMembers && copyMembers) {
        for (int i = 0; i < sourceMembers->count(); ++i) {
            DbObjectReader member;
            // The new set owns each member clone at once, so a failure leaves nothing behind.
            if (!clone(const_cast<DbObject*>(sourceMembers->at(i)), member)) {
                delete copy;
                return false;
            }
            copyMembers->append(member.object(), false);
        }
    }
    out = copy;
    return true;
}

}  // namespace kx
