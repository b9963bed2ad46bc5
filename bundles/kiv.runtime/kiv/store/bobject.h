#pragma once
// A handle on one object of a table, named by its id.

#include <string>
#include <type_traits>

#include "kiv/store/btable.h"
#include "kivcommon/api.h"

namespace kiv {

class ByteArray;
class Date;
class DateTime;
class Time;
namespace data {
class Record;
}

class BObject;

namespace detail {

// The value types a BObject reads and writes by field name.
template <class T>
constexpr bool isBObjectValue =
    std::is_same_v<T, unsigned char> || std::is_same_v<T, char> ||
    std::is_same_v<T, unsigned short> || std::is_same_v<T, short> ||
    std::is_same_v<T, unsigned int> || std::is_same_v<T, int> ||
    std::is_same_v<T, unsigned long long> || std::is_same_v<T, long long> ||
    std::is_same_v<T, bool> || std::is_same_v<T, double> || std::is_same_v<T, float> ||
    std::is_same_v<T, Date> || std::is_same_v<T, Time> || std::is_same_v<T, DateTime> ||
    std::is_same_v<T, std::string> || std::is_same_v<T, std::wstring> ||
    std::is_same_v<T, ByteArray> || std::is_same_v<T, data::Record> || std::is_same_v<T, BTable>;

// Texts are written from a pointer as well; an object field reads into a BObject.
template <class T>
constexpr bool isBObjectSetValue =
    isBObjectValue<T> || std::is_same_v<T, const char*> || std::is_same_v<T, const wchar_t*>;
template <class T>
constexpr bool isBObjectGetValue = isBObjectValue<T> || std::is_same_v<T, BObject>;

// A text literal or a mutable text pointer is handed on as a const pointer.
template <class T>
using BObjectArgument = std::conditional_t<
    std::is_array_v<T>, const std::remove_extent_t<T>*,
    std::conditional_t<std::is_pointer_v<T>, const std::remove_pointer_t<T>*, T>>;

}  // namespace detail

// Follows its object through appends and removals of others: the index is looked up by id at
// every access. The object is not checked when bound; reads and writes fail while it is absent.
class KIV_API BObject {
public:
    BObject() = default;
    BObject(const BObject& other) = default;
    BObject(const BTable& table, const std::string& id);
    ~BObject() = default;
    BObject& operator=(const BObject& other);

    void reset(const BTable& table, const std::string& id);

    // True while the table data lives and the id is not empty.
    bool isValid() const;
    BTable& table() { return m_table; }
    const BTable& table() const { return m_table; }
    const std::string& objectId() const { return m_id; }

    // The object's index now; -1 without id, table data, store or object.
    int index() const;

    // The table's typed access of the same value type at the object's current index.
    template <class T>
    bool setValue(const std::wstring& field, const T& value) {
        using Argument = detail::BObjectArgument<T>;
        static_assert(detail::isBObjectSetValue<Argument>, "no such value form of a BObject");
        const int at = index();
        const Argument& argument = value;
        return at >= 0 && m_table.setValue(at, field, argument);
    }

    template <class T>
    bool getValue(const std::wstring& field, T& value) const {
        static_assert(detail::isBObjectGetValue<T>, "no such value form of a BObject");
        const int at = index();
        return at >= 0 && m_table.getValue(at, field, value);
    }

private:
    BTable m_table;
    std::string m_id;
};

}  // namespace kiv
