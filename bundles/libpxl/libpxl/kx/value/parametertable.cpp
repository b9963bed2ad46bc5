/*
 * Keeps typed parameter lists and property definitions, and translates between type codes and
 * their names. Both classes have one shared none object that stands for "nothing found"; it is
 * recognised by its address, and the changing methods test isValid() first so that it stays as it
 * was built. Assignment goes through set() and therefore obeys the same rule.
 */
#include "kx/value/parametertable.h"

#include <strings.h>

namespace kx {

namespace {

// The position of a name is its ParameterTable::Type code, so the order must follow the enum:
// "color" sits at index 7, which is TypeColor. A name inserted in the middle would shift the codes
// after it.
const char* const kTypeNames[] = {
    "none", "int",   "real", "bool", "string", "data", "dataref", "color",    "pen",    "brush",
    "font", "point", "size", "rect", "curve",  "time", "date",    "datetime", "object",
};
constexpr int kTypeCount = sizeof(kTypeNames) / sizeof(kTypeNames[0]);

bool isNumberLike(ParameterTable::Type t) {
    return t == ParameterTable::TypeInt || t == ParameterTable::TypeReal ||
           t == ParameterTable::TypeBool;
}

}  // namespace

// ---- ParameterTable

ParameterTable::ParameterTable(bool delegate) : flags_(delegate ? FlagDelegate : 0) {}

// The full type is duplicated because a unique_ptr cannot be shared. A copy of the none table is
// an ordinary table that can be changed, since validity depends on the address alone.
ParameterTable::ParameterTable(const ParameterTable& other)
    : flags_(other.flags_),
      fullType_(other.fullType_ ? std::make_unique<std::string>(*other.fullType_) : nullptr),
      items_(other.items_) {}

ParameterTable& ParameterTable::operator=(const ParameterTable& other) {
    set(other);
    return *this;
}

ParameterTable::~ParameterTable() = default;

void ParameterTable::set(const ParameterTable& other) {
    if (!isValid() || &other == this) return;
    flags_ = other.flags_;
    fullType_ = other.fullType_ ? std::make_unique<std::string>(*other.fullType_) : nullptr;
    items_ = other.items_;
}

bool ParameterTable::append(const std::string& name, Type type, uint8_t access) {
    if (!isValid()) return false;
    // Trailing items are accepted at any time, plain ones only while no trailing item is present.
    // After a (access 0) and b (access 1), a plain c is refused but a trailing c is added.
    if (!(access & AccessTrailing)) {
        for (const Item& item : items_) {
            if (item.access & AccessTrailing) return false;
        }
    }
    items_.push_back(Item{name, type, access});
    return true;
}

const ParameterTable::Item& ParameterTable::at(int index) const {
    static const Item noneItem;
    if (index < 0 || index >= count()) return noneItem;
    return items_[static_cast<size_t>(index)];
}

void ParameterTable::clear() {
    if (isValid()) items_.clear();
}

const std::string& ParameterTable::fullType() const {
    static const std::string empty;
    return fullType_ ? *fullType_ : empty;
}

void ParameterTable::setFullType(const std::string& fullType) {
    if (!isValid()) return;
    if (fullType.empty()) {
        fullType_.reset();
    } else {
        fullType_ = std::make_unique<std::string>(fullType);
    }
}

void ParameterTable::setFlag(uint32_t bit, bool on) {
    if (!isValid()) return;
    flags_ = on ? (flags_ | bit) : (flags_ & ~bit);
}

void ParameterTable::setPublic(bool on) {
    setFlag(FlagNotPublic, !on);
}

// The stored bit has the opposite sense, as in setPublic, so a new table with flags 0 is public
// and still needs loading.
void ParameterTable::setNeedLoad(bool on) {
    setFlag(FlagLoaded, !on);
}

void ParameterTable::setDelegate(bool on) {
    setFlag(FlagDelegate, on);
}

bool ParameterTable::as(const ParameterTable&) const {
    return true;
}

const ParameterTable& ParameterTable::none() {
    static const ParameterTable table;
    return table;
}

ParameterTable::Type ParameterTable::getValueType(const std::string& name) {
    // The search skips index 0; the name "none" ends at the same TypeNone as an unknown name.
    for (int i = 1; i < kTypeCount; ++i) {
        if (strcasecmp(name.c_str(), kTypeNames[i]) == 0) return static_cast<Type>(i);
    }
    return TypeNone;
}

const char* ParameterTable::getValueTypeName(Type type) {
    if (type < 0 || type >= kTypeCount) return "";
    return kTypeNames[type];
}

bool ParameterTable::isTypeCompatible(Type a, Type b) {
    return a == b || (isNumberLike(a) && isNumberLike(b));
}

// ---- ParameterTable::Property

ParameterTable::Property::Property() = default;

ParameterTable::Property::Property(ClassDefine& owner, const std::string& name, Type type,
                                   uint16_t access, uint16_t group, bool hasEnum,
                                   std::string enumName)
    : name_(name),
      type_(type),
      access_(access),
      group_(static_cast<uint8_t>(group)),
      hasEnum_(hasEnum),
      enumName_(std::move(enumName)),
      owner_(&owner) {}

ParameterTable::Property::Property(const Property& other)
    : name_(other.name_),
      type_(other.type_),
      access_(other.access_),
      group_(other.group_),
      hasEnum_(other.hasEnum_),
      enumName_(other.enumName_),
      owner_(nullptr),
      mappedEntity_(other.mappedEntity_),
      mappedProperty_(other.mappedProperty_),
      mappedClass_(other.mappedClass_) {}

// Name, owner, mapped entity and mapped property stay as they are, so this call alone does not
// make isMapped() true. Taking the mapped class of a mapped property makes a chain of mappings
// lead to its far end instead of the class in between.
void ParameterTable::Property::mapTo(const Property& other) {
    if (!isValid()) return;
    type_ = other.type_;
    access_ = other.access_;
    hasEnum_ = other.hasEnum_;
    enumName_ = other.enumName_;
    group_ = other.group_;
    mappedClass_ = other.isMapped() ? other.mappedClass_ : other.owner_;
}

// The first mapping wins. An empty entity name leaves isMapped() false, so a later call can still
// set the mapping.
void ParameterTable::Property::mapTo(const std::string& entity, const std::string& property) {
    if (!isValid() || isMapped()) return;
    mappedEntity_ = entity;
    mappedProperty_ = property;
}

const std::wstring& ParameterTable::Property::group() const {
    static const std::wstring names[] = {L"扩展信息", L"基本信息", L"几何信息", L"样式信息",
                                         L"绑定信息"};
    static const std::wstring empty;
    return group_ < 5 ? names[group_] : empty;
}

const ParameterTable::Property& ParameterTable::Property::none() {
    static const Property property;
    return property;
}

}  // namespace kx
