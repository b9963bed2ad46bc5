#pragma once
// The value kinds, each once: its C++ type, its kind code and its member of the value slot
// (data::Variant::Value). A list calls X(Type, KIND, member) for each of its kinds, in code
// order; the kind codes are the enumerators of kiv::type, written without their namespace.

#include <type_traits>

namespace kiv {

// How a function of a list takes a value of the kind: numbers and pointers by value, objects
// by const reference.
template <class T>
using ValueParam = std::conditional_t<std::is_scalar_v<T>, T, const T&>;

}  // namespace kiv

// Numbers and bool: the value itself lives in the slot.
#define KIV_NUMBER_KINDS(X)                 \
    X(char, TYPE_CHAR, c)                   \
    X(unsigned char, TYPE_BYTE, b)          \
    X(unsigned short, TYPE_UINT16, u16)     \
    X(short, TYPE_INT16, i16)               \
    X(unsigned int, TYPE_UINT32, u32)       \
    X(int, TYPE_INT32, i32)                 \
    X(unsigned long long, TYPE_UINT64, u64) \
    X(long long, TYPE_INT64, i64)           \
    X(bool, TYPE_BOOL, bl)                  \
    X(double, TYPE_DOUBLE, d)               \
    X(float, TYPE_FLOAT, f)

// Texts: the slot points at the string.
#define KIV_TEXT_KINDS(X)         \
    X(std::string, TYPE_STR, str) \
    X(std::wstring, TYPE_WSTR, wstr)

// Dates and times: their packed value lives in the slot.
#define KIV_CALENDAR_KINDS(X) \
    X(Date, TYPE_DATE, i32)   \
    X(Time, TYPE_TIME, i32)   \
    X(DateTime, TYPE_DATETIME, i64)

// Objects held through a pointer in the slot.
#define KIV_OBJECT_KINDS(X)              \
    X(ByteArray, TYPE_BYTEARRAY, bytes)  \
    X(data::Record, TYPE_RECORD, record) \
    X(BTable, TYPE_TABLE, table)         \
    X(BTree, TYPE_TREE, tree)

// Shared handles: the slot holds a share of what they refer to (a component is borrowed).
#define KIV_HANDLE_KINDS(X)                       \
    X(data::RecordRef, TYPE_RECORDREF, recordRef) \
    X(Array, TYPE_ARRAY, array)                   \
    X(IComponent*, TYPE_COMPONENT, component)

// The kinds an array holds as elements.
#define KIV_ARRAY_ELEMENT_KINDS(X) \
    KIV_NUMBER_KINDS(X)            \
    KIV_TEXT_KINDS(X)              \
    KIV_CALENDAR_KINDS(X)
