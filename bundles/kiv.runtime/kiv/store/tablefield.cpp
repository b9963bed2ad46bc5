#include "kiv/store/tablefield.h"

#include "kiv/base/datetime.h"
#include "kiv/store/baseprovider.h"
#include "kiv/store/bfield.h"
#include "kiv/store/btable.h"
#include "kiv/store/iprovider.h"
#include "kiv/store/tableargument.h"
#include "kiv/store/tableobjectimpl.h"
#include "kiv/store/tablevaluereaders.h"

namespace kiv {

using data::Variant;
namespace tv = tablevalues;

namespace {

// A number's own value type and its member of the value slot; none for other types.
template <class T>
struct OwnSlot {
    static constexpr type::DATA_TYPE kKind = type::TYPE_UNKNOW;
};
#define KIV_TABLE_FIELD_OWN_SLOT(T, KIND, MEMBER)                         \
    template <>                                                           \
    struct OwnSlot<T> {                                                   \
        static constexpr type::DATA_TYPE kKind = type::KIND;              \
        static T of(const Variant::Value& value) { return value.MEMBER; } \
    };
KIV_NUMBER_KINDS(KIV_TABLE_FIELD_OWN_SLOT)
#undef KIV_TABLE_FIELD_OWN_SLOT

}  // namespace

void TableField::setName(std::wstring name) {
    m_name = std::move(name);
    m_handle = FieldHandle{};
}

IProvider* TableField::resolve(const BTable& table) const {
    const TableObjectImpl* data = table.data();
    IProvider* store = data != nullptr ? data->store() : nullptr;
    if (store == nullptr) return nullptr;
    if (!store->holds(m_handle)) m_handle = store->fieldHandle(m_name);
    return m_handle.isResolved() ? store : nullptr;
}

template <class T>
bool TableField::read(const BTable& table, int index, CellReader reader, T& out) const {
    const TableObjectImpl* data = table.data();
    const IProvider* store = data != nullptr ? data->store() : nullptr;
    // The built-in store's cell read in place, a number of the field's own type as it is; the
    // readers of all but a whole field take no id.
    if constexpr (!std::is_same_v<T, BField>) {
        const BaseProvider* base = BaseProvider::of(store);
        if (const FieldCell* cell = base != nullptr ? base->plainCell(index, m_handle) : nullptr) {
            const BFieldDefine& define = *m_handle.define;
            const uint8_t status = cell->status;
            if constexpr (OwnSlot<T>::kKind != type::TYPE_UNKNOW) {
                if ((status & 1) != 0 && define.type() == OwnSlot<T>::kKind) {
                    out = OwnSlot<T>::of(cell->value);
                    return true;
                }
            }
            const Variant::Value value = (status & 1) != 0 ? cell->value : tv::defaultOf(define);
            return reader(define, &define.define(), &value, status, std::string(), &out);
        }
    }
    return readThroughStore(table, index, reader, out);
}

template <class T>
__attribute__((noinline)) bool TableField::readThroughStore(const BTable& table, int index,
                                                            CellReader reader, T& out) const {
    const TableObjectImpl* data = table.data();
    const IProvider* store = data != nullptr ? data->store() : nullptr;
    const std::string* id = nullptr;
    Variant::Value value{};
    uint8_t status = 0;
    // A stale handle is refused like a row outside the table: resolved again once, then by name.
    const bool found =
        store != nullptr && (store->peekCell(index, m_handle, id, value, status) ||
                             (resolve(table) != nullptr && index != BTable::kAttributeRow &&
                              store->peekCell(index, m_handle, id, value, status)));
    if (!found) return table.getValue(index, m_name, out);
    const BFieldDefine& define = *m_handle.define;
    if ((status & 1) == 0) value = tv::defaultOf(define);
    return reader(define, &define.define(), &value, status, *id, &out);
}

template <class T>
bool TableField::write(BTable& table, int index, const T& value) {
    const TableObjectImpl* data = table.data();
    IProvider* store = data != nullptr ? data->store() : nullptr;
    if (store == nullptr || index == BTable::kAttributeRow || data->eventHandler() != nullptr) {
        return table.setValue(index, m_name, value);
    }
    const tv::Argument argument = tv::argumentOf(value);
    // The built-in store takes the write in one call while it holds the handle.
    if (BaseProvider* base = BaseProvider::of(store)) {
        const BaseProvider::CellWrite written =
            base->writeCell(index, m_handle, argument.kind, argument.raw, data->isReadOnly());
        if (written != BaseProvider::CellWrite::kStale) {
            return written == BaseProvider::CellWrite::kWritten;
        }
    }
    return writeThroughStore(table, index, value, argument);
}

template <class T>
__attribute__((noinline)) bool TableField::writeThroughStore(BTable& table, int index,
                                                             const T& value,
                                                             const tv::Argument& argument) {
    const TableObjectImpl* data = table.data();
    IProvider* store = data->store();
    if (resolve(table) == nullptr) return table.setValue(index, m_name, value);
    // A row outside the table has no id either.
    if (data->isReadOnly() || !store->hasObjectId(index)) return false;
    bool changed = false;
    return store->setCell(index, m_handle, argument.kind, argument.raw, changed) != nullptr;
}

#define KIV_TABLE_FIELD_ACCESS(T, READER)                                      \
    bool TableField::getValue(const BTable& table, int index, T& out) const {  \
        return read(table, index, READER, out);                                \
    }                                                                          \
    bool TableField::setValue(BTable& table, int index, ValueParam<T> value) { \
        return write(table, index, value);                                     \
    }
#define KIV_TABLE_FIELD_NUMBER(T, KIND, MEMBER) KIV_TABLE_FIELD_ACCESS(T, tv::readNumber<T>)
#define KIV_TABLE_FIELD_CALENDAR(T, KIND, MEMBER) KIV_TABLE_FIELD_ACCESS(T, tv::readCalendar<T>)
KIV_NUMBER_KINDS(KIV_TABLE_FIELD_NUMBER)
KIV_CALENDAR_KINDS(KIV_TABLE_FIELD_CALENDAR)
KIV_TABLE_FIELD_ACCESS(std::string, tv::readNarrowText)
KIV_TABLE_FIELD_ACCESS(std::wstring, tv::readWideText)
#undef KIV_TABLE_FIELD_CALENDAR
#undef KIV_TABLE_FIELD_NUMBER
#undef KIV_TABLE_FIELD_ACCESS

bool TableField::getValue(const BTable& table, int index, BField& out) const {
    return read(table, index, tv::readField, out);
}

namespace {

bool plainIntegerAsLong(type::DATA_TYPE kind, const Variant::Value& raw, long long& out) {
    int64_t value = 0;
    if (!BField::plainIntegerOf(kind, raw, value)) return false;
    out = value;
    return true;
}

}  // namespace

bool integerValueOf(const BField& value, long long& out) {
    return plainIntegerAsLong(value.type(), value.value(), out);
}

bool TableField::peekInteger(const BTable& table, int index, long long& out) const {
    const TableObjectImpl* data = table.data();
    const BaseProvider* base = BaseProvider::of(data != nullptr ? data->store() : nullptr);
    const FieldCell* cell = base != nullptr ? base->plainCell(index, m_handle) : nullptr;
    // A cell without a value reads as the field's default, whose text getValue's caller takes.
    if (cell == nullptr || (cell->status & 1) == 0) return false;
    return plainIntegerAsLong(m_handle.define->type(), cell->value, out);
}

}  // namespace kiv
