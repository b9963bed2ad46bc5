#pragma once
// The C++ kind of a procedure parameter, as a stub reads it from an argument array, worked out
// at compile time so that a key can be checked against the function it is bound to.

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace kiv {

class Action;
class BField;
struct TableChanges;
struct TakenForms;
class BTable;
class BTree;
class ByteArray;
class Date;
class DateTime;
class Feature;
class IComponent;
class Time;
namespace data {
class Record;
class RecordRef;
class Variant;
}  // namespace data

namespace kit {

// What an argument array element points at (the order of the first kinds is that of the
// runtime's value kinds; isArrayElement below relies on it).
enum class NativeKind : uint8_t {
    Unsupported,  // no native form: refused at compile time
    Char,
    Byte,
    Int16,
    UInt16,
    Int32,
    UInt32,
    Int64,
    UInt64,
    Bool,
    Double,
    Float,
    String,
    WString,
    ByteArray,
    Record,
    RecordRef,
    Table,
    Tree,
    Date,
    Time,
    DateTime,
    Component,  // a variable holding an IComponent*
    Feature,    // a kiv::Feature
    Enum,       // a 32-bit enumeration value
    Action,     // a variable holding a kiv::Action*
    Pointer,    // a 64-bit variable holding some other address
    Variant,    // a kiv::data::Variant, named by the structure code "ZBkiv.data.Variant"
    Struct,     // a structure passed in process by reference, named by "ZB<its StructName>"
};

// One parameter: its kind, whether the procedure writes it, whether it is an array (a
// std::vector of the kind).
struct ParamKind {
    NativeKind kind = NativeKind::Unsupported;
    bool output = false;
    bool array = false;
    const char* structName = nullptr;  // Struct only
};

// A structure a bundle passes to its procedures in process (the element points at the object)
// names itself by specialising this trait with its type name:
//   template <> struct StructName<kiv::mvc::EntityDefinition> {
//       static constexpr const char* value = "kiv.mvc.EntityDefinition";
//   };
template <class T>
struct StructName {
    static constexpr const char* value = nullptr;
};
// The table store's field value.
template <>
struct StructName<kiv::BField> {
    static constexpr const char* value = "kiv.BField";
};
// A save's table edits handed over in process (kiv/store/tablechanges.h).
template <>
struct StructName<kiv::TableChanges> {
    static constexpr const char* value = "kiv.TableChanges";
};
// Forms an in-process query leaves unread for the tables taking them (kiv/store/formranges.h).
template <>
struct StructName<kiv::TakenForms> {
    static constexpr const char* value = "kiv.TakenForms";
};

// The parameter kinds of one stub; arity -1 for a function that takes the raw array.
struct StubSignature {
    const ParamKind* params = nullptr;
    int arity = -1;
};

// "int32", "array(wstring)", "out component", ...: for messages.
std::string describeParamKind(const ParamKind& kind);

namespace detail {

template <class T>
struct ValueKind : std::integral_constant<NativeKind, NativeKind::Unsupported> {};
#define KIV_KIT_VALUE_KIND(Type, Kind) \
    template <>                        \
    struct ValueKind<Type> : std::integral_constant<NativeKind, NativeKind::Kind> {};
KIV_KIT_VALUE_KIND(char, Char)
KIV_KIT_VALUE_KIND(unsigned char, Byte)
KIV_KIT_VALUE_KIND(short, Int16)
KIV_KIT_VALUE_KIND(unsigned short, UInt16)
KIV_KIT_VALUE_KIND(int, Int32)
KIV_KIT_VALUE_KIND(unsigned int, UInt32)
KIV_KIT_VALUE_KIND(long long, Int64)
KIV_KIT_VALUE_KIND(unsigned long long, UInt64)
KIV_KIT_VALUE_KIND(bool, Bool)
KIV_KIT_VALUE_KIND(double, Double)
KIV_KIT_VALUE_KIND(float, Float)
KIV_KIT_VALUE_KIND(std::string, String)
KIV_KIT_VALUE_KIND(std::wstring, WString)
KIV_KIT_VALUE_KIND(kiv::ByteArray, ByteArray)
KIV_KIT_VALUE_KIND(kiv::data::Record, Record)
KIV_KIT_VALUE_KIND(kiv::data::RecordRef, RecordRef)
KIV_KIT_VALUE_KIND(kiv::BTable, Table)
KIV_KIT_VALUE_KIND(kiv::BTree, Tree)
KIV_KIT_VALUE_KIND(kiv::Date, Date)
KIV_KIT_VALUE_KIND(kiv::Time, Time)
KIV_KIT_VALUE_KIND(kiv::DateTime, DateTime)
KIV_KIT_VALUE_KIND(kiv::Feature, Feature)
KIV_KIT_VALUE_KIND(kiv::data::Variant, Variant)
#undef KIV_KIT_VALUE_KIND

// Element kinds of the arrays the runtime hands over (its own vectors): numbers, bool, texts,
// dates and times.
constexpr bool isArrayElement(NativeKind kind) {
    return (kind >= NativeKind::Char && kind <= NativeKind::WString) ||
           (kind >= NativeKind::Date && kind <= NativeKind::DateTime);
}
template <class T>
struct ArrayElementKind : std::integral_constant<NativeKind, isArrayElement(ValueKind<T>::value)
                                                                 ? ValueKind<T>::value
                                                                 : NativeKind::Unsupported> {};

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
    using Element = T;
};

// A pointer to a component class other than IComponent itself: read as an IComponent* and
// cast, checked.
template <class P>
constexpr bool isDerivedComponentPointer() {
    using Value = std::remove_cv_t<std::remove_reference_t<P>>;
    if constexpr (std::is_pointer_v<Value> && !std::is_reference_v<P>) {
        using Target = std::remove_cv_t<std::remove_pointer_t<Value>>;
        return std::is_base_of_v<IComponent, Target> && !std::is_same_v<Target, IComponent>;
    } else {
        return false;
    }
}

template <class Value>
constexpr NativeKind kindOfValue() {
    if constexpr (StructName<Value>::value != nullptr) {
        return NativeKind::Struct;
    } else if constexpr (IsVector<Value>::value) {
        return ArrayElementKind<typename IsVector<Value>::Element>::value;
    } else if constexpr (std::is_pointer_v<Value>) {
        using Target = std::remove_cv_t<std::remove_pointer_t<Value>>;
        if constexpr (std::is_base_of_v<IComponent, Target>) {
            return NativeKind::Component;
        } else if constexpr (std::is_same_v<Target, kiv::Action>) {
            return NativeKind::Action;
        } else if constexpr (ValueKind<Target>::value != NativeKind::Unsupported ||
                             std::is_arithmetic_v<Target>) {
            return NativeKind::Unsupported;  // the runtime hands the object itself over
        } else {
            return NativeKind::Pointer;
        }
    } else if constexpr (std::is_enum_v<Value>) {
        return sizeof(Value) == 4 ? NativeKind::Enum : NativeKind::Unsupported;
    } else {
        return ValueKind<Value>::value;
    }
}

}  // namespace detail

// The kind of a parameter declared as P: inputs by value or const reference, outputs by
// non-const reference, arrays as std::vector of an element kind.
template <class P>
constexpr ParamKind paramKindOf() {
    using Value = std::remove_cv_t<std::remove_reference_t<P>>;
    constexpr bool output =
        std::is_lvalue_reference_v<P> && !std::is_const_v<std::remove_reference_t<P>>;
    ParamKind kind;
    kind.output = output;
    kind.array = detail::IsVector<Value>::value;
    kind.kind = detail::kindOfValue<Value>();
    if (kind.kind == NativeKind::Struct) {
        kind.structName = StructName<Value>::value;
        // A structure travels by reference only.
        if (!std::is_reference_v<P>) kind.kind = NativeKind::Unsupported;
    }
    if (std::is_rvalue_reference_v<P>) kind.kind = NativeKind::Unsupported;
    // An output component pointer binds only to the runtime's own IComponent* variable.
    if (output && detail::isDerivedComponentPointer<Value>()) kind.kind = NativeKind::Unsupported;
    return kind;
}

}  // namespace kit
}  // namespace kiv
