#pragma once
// A table field named once, for typed reads and writes by row through a field handle that the
// table's store resolves.

#include <cstdint>
#include <string>
#include <utility>

#include "kiv/data/valuekinds.h"
#include "kiv/store/fieldhandle.h"
#include "kivcommon/api.h"

namespace kiv {

class BField;
class BFieldDefine;
class BTable;
class Date;
class DateTime;
class IProvider;
class Time;
namespace tablevalues {
struct Argument;
}

// The value of a cell of an integer kind (char, byte, the 16- and 32-bit kinds, int64), which
// alone decides its text; false for the other kinds.
KIV_API bool integerValueOf(const BField& value, long long& out);

// Reads and writes as BTable's by field name, with the name looked up only when the handle is
// stale: at the first use, after the table's fields changed, or with another table. What has no
// handle goes through the table's access by name: a path ("ref.rest"), a dynamic field or its
// parts, an unknown name, the attribute row, and writes into a table whose handler logs them.
// One object serves one thread: a read may renew the handle.
class KIV_API TableField {
public:
    TableField() = default;
    explicit TableField(std::wstring name) : m_name(std::move(name)) {}

    const std::wstring& name() const { return m_name; }
    // Drops the handle.
    void setName(std::wstring name);
    const FieldHandle& handle() const { return m_handle; }

#define KIV_TABLE_FIELD_ACCESS(T, KIND, MEMBER)                  \
    bool getValue(const BTable& table, int index, T& out) const; \
    bool setValue(BTable& table, int index, ValueParam<T> value);
    KIV_NUMBER_KINDS(KIV_TABLE_FIELD_ACCESS)
    KIV_CALENDAR_KINDS(KIV_TABLE_FIELD_ACCESS)
    KIV_TEXT_KINDS(KIV_TABLE_FIELD_ACCESS)
#undef KIV_TABLE_FIELD_ACCESS
    // The cell as BTable::getValue gives it: the field refers into the table until it changes.
    bool getValue(const BTable& table, int index, BField& out) const;
    // The value of a cell of an integer kind (as integerValueOf) that holds one, read in place
    // from the built-in store's plain cells without a BField; false otherwise, also where the
    // handle is not resolved yet or the cell is stored elsewhere (getValue then tells).
    bool peekInteger(const BTable& table, int index, long long& out) const;

private:
    using CellReader = bool (*)(const BFieldDefine& define, const void* real, const void* value,
                                uint8_t status, const std::string& id, void* out);
    // The table's store once the handle is its own (resolved again when stale); null when the
    // field has no handle there.
    IProvider* resolve(const BTable& table) const;
    template <class T>
    bool read(const BTable& table, int index, CellReader reader, T& out) const;
    // read and write past the built-in store's plain cells: through the store interface, or
    // by name.
    template <class T>
    bool readThroughStore(const BTable& table, int index, CellReader reader, T& out) const;
    template <class T>
    bool write(BTable& table, int index, const T& value);
    template <class T>
    bool writeThroughStore(BTable& table, int index, const T& value,
                           const tablevalues::Argument& argument);

    std::wstring m_name;
    mutable FieldHandle m_handle;
};

}  // namespace kiv
