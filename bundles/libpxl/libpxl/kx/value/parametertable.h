#pragma once
// Typed parameter lists of signals, notifications and services, property definitions, and the
// value-type codes with their names.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kivcommon/api.h"

namespace kx {

class ClassDefine;

// The ordered, typed parameter list of one signal, notification or service of a class.
class KIV_API ParameterTable {
public:
    enum Type {
        TypeNone = 0,
        TypeInt = 1,
        TypeReal = 2,
        TypeBool = 3,
        TypeString = 4,
        TypeData = 5,
        TypeDataRef = 6,
        TypeColor = 7,
        TypePen = 8,
        TypeBrush = 9,
        TypeFont = 10,
        TypePoint = 11,
        TypeSize = 12,
        TypeRect = 13,
        TypeCurve = 14,
        TypeTime = 15,
        TypeDate = 16,
        TypeDateTime = 17,
        TypeObject = 18,
    };

    // Flag bits.
    static constexpr uint32_t FlagNotPublic = 0x01;
    static constexpr uint32_t FlagLoaded = 0x02;
    static constexpr uint32_t FlagDelegate = 0x04;

    // Item access bit: the item belongs to the trailing group that must come last.
    static constexpr uint8_t AccessTrailing = 0x01;

    // One parameter.
    struct Item {
        std::string name;
        Type type = TypeNone;
        uint8_t access = 0;
    };

    class Property;

    explicit ParameterTable(bool delegate = false);
    ParameterTable(const ParameterTable& other);
    ParameterTable& operator=(const ParameterTable& other);
    ~ParameterTable();

    // Takes the other table's flags, items and full type; nothing on the none table.
    void set(const ParameterTable& other);

    // Adds an item at the end; false on the none table and when an item with the trailing
    // access bit is already in the table and the new one lacks it.
    bool append(const std::string& name, Type type, uint8_t access);
    // The item at the index, or the shared none item out of range.
    const Item& at(int index) const;
    int count() const { return static_cast<int>(items_.size()); }
    void clear();

    // Empty when there is none.
    const std::string& fullType() const;
    // An empty text removes the full type.
    void setFullType(const std::string& fullType);

    bool isPublic() const { return !(flags_ & FlagNotPublic); }
    void setPublic(bool on);
    bool needLoad() const { return !(flags_ & FlagLoaded); }
    void setNeedLoad(bool on);
    bool isDelegate() const { return (flags_ & FlagDelegate) != 0; }
    void setDelegate(bool on);
    uint32_t flags() const { return flags_; }

    // Whether this table can stand for the other; any pair is accepted.
    bool as(const ParameterTable& other) const;

    bool isValid() const { return this != &none(); }
    static const ParameterTable& none();

    // The code of a type name, compared without regard to case; 0 for an unknown name.
    static Type getValueType(const std::string& name);
    // The name of a code ("none" for 0); an empty text for a code out of range.
    static const char* getValueTypeName(Type type);
    // True when a equals b or both are among int, real and bool.
    static bool isTypeCompatible(Type a, Type b);

private:
    void setFlag(uint32_t bit, bool on);

    uint32_t flags_ = 0;
    std::unique_ptr<std::string> fullType_;
    std::vector<Item> items_;
};

// The definition of one property of a class.
class ParameterTable::Property {
public:
    // Access bits.
    static constexpr uint16_t AccessStored = 0x02;
    static constexpr uint16_t AccessEditor = 0x04;
    static constexpr uint16_t AccessArray = 0x20;
    static constexpr uint16_t AccessMultiEdit = 0x40;
    static constexpr uint16_t AccessInteractive = 0x80;
    static constexpr uint16_t AccessDataBind = 0x100;
    // The value names a resource, recorded while resource URLs are recorded.
    static constexpr uint16_t AccessResourceUrl = 0x200;
    // The access of a property whose definition gives none.
    static constexpr uint16_t AccessDefault = 15;

    Property(ClassDefine& owner, const std::string& name, Type type, uint16_t access,
             uint16_t group, bool hasEnum, std::string enumName);
    // Copies every field but the owner, which becomes the none class.
    Property(const Property& other);
    Property& operator=(const Property& other) = delete;

    const std::string& name() const { return name_; }
    Type type() const { return type_; }
    uint16_t access() const { return access_; }
    // True when any bit of the mask is set in the access.
    bool hasAccess(uint16_t mask) const { return (access_ & mask) != 0; }
    uint8_t groupIndex() const { return group_; }
    bool hasEnum() const { return hasEnum_; }
    const std::string& enumName() const { return enumName_; }
    // The declaring class, null for the none class.
    ClassDefine* owner() const { return owner_; }
    const std::string& mappedEntity() const { return mappedEntity_; }
    const std::string& mappedProperty() const { return mappedProperty_; }
    // The class of the mapped member, null for the none class.
    ClassDefine* mappedClass() const { return mappedClass_; }
    bool isMapped() const { return !mappedEntity_.empty(); }

    // Takes type, access, enumeration and group from the other property; the mapped class
    // becomes the other's mapped class when it is mapped itself, else its owner.
    void mapTo(const Property& other);
    // Records the member entity and its property, only while not mapped yet.
    void mapTo(const std::string& entity, const std::string& property);

    // The name of the property's category; empty for an unknown category.
    const std::wstring& group() const;

    bool isValid() const { return this != &none(); }
    static const Property& none();

private:
    Property();

    std::string name_;
    Type type_ = TypeNone;
    uint16_t access_ = 0;
    uint8_t group_ = 0;
    bool hasEnum_ = false;
    std::string enumName_;
    ClassDefine* owner_ = nullptr;
    std::string mappedEntity_;
    std::string mappedProperty_;
    ClassDefine* mappedClass_ = nullptr;
};

}  // namespace kx
