/*
 * Builds and rebinds table columns. A column keeps its own copy of the meta field and its own
 * table handles: one on the table it belongs to, which always exists though it may be empty, and
 * one on a referred table, which may be missing. The setters here leave the nil column untouched,
 * since every caller of nil() shares that one object.
 */
#include "kiv/store/bfielddefine.h"

namespace kiv {

using data::Variant;

namespace {

// A handle on the table's data, or none when the table has no data or is the nil table.
std::unique_ptr<BTable> referredHandle(const BTable& table) {
    // A null result lets table() answer with BTable::nil(); a copied handle registers as a holder
    // and does not own the data.
    if (table.isNil() || !table.hasData()) return nullptr;
    return std::make_unique<BTable>(table);
}

std::unique_ptr<BTable> sourceHandle(const BTable& table) {
    // Never null, so source() can dereference it without a test.
    auto handle = std::make_unique<BTable>();
    if (!table.isNil()) handle->attach(table);
    return handle;
}

Variant zeroOf(const BTableMetaMetaDefine* metameta) {
    Variant value;
    if (metameta != nullptr) value.create(metameta->storageType());
    return value;
}

Variant referenceDefault(BFieldType fieldType) {
    // A single reference starts with an empty variant, every other kind with an unsigned 64-bit
    // zero.
    if (fieldType == BFIELD_SINGLE_REFERENCE) return Variant();
    return Variant(static_cast<unsigned long long>(0));
}

}  // namespace

BFieldDefine::BFieldDefine() : m_source(std::make_unique<BTable>()) {}

BFieldDefine::BFieldDefine(const BTable& source, const BMetaDefine::Field& field,
                           const BTable& table)
    : m_define(field), m_table(referredHandle(table)), m_source(sourceHandle(source)) {}

BFieldDefine::BFieldDefine(const BTable& source, const std::wstring& name,
                           const BTableMetaMetaDefine* metameta, const std::wstring& category,
                           bool editable, bool required)
    : m_define(metameta, name, BFIELD_VALUE, std::wstring(), name, editable, std::wstring(),
               std::wstring(), required, zeroOf(metameta), category),
      m_source(sourceHandle(source)) {}

BFieldDefine::BFieldDefine(const BTable& source, const std::wstring& name, const BTable& table,
                           const std::wstring& category, bool editable, bool required,
                           BFieldType fieldType, const std::wstring& referedMetaId)
    : m_define(nullptr, name, fieldType, referedMetaId, name, editable, std::wstring(),
               std::wstring(), required, referenceDefault(fieldType), category),
      m_table(referredHandle(table)),
      m_source(sourceHandle(source)) {}

BFieldDefine::~BFieldDefine() = default;

const BFieldDefine& BFieldDefine::nil() {
    // Never destroyed, so references to it stay usable while static objects are torn down.
    static const BFieldDefine* const instance = new BFieldDefine;
    return *instance;
}

std::unique_ptr<BFieldDefine> BFieldDefine::clone() const {
    if (!isValid()) return nullptr;
    // Without a referred table, table() hands over the nil table and the copy gets none either.
    // The index is set apart, as the constructor leaves it at -1.
    std::unique_ptr<BFieldDefine> copy(new BFieldDefine(*m_source, m_define, table()));
    copy->m_index = m_index;
    return copy;
}

void BFieldDefine::setIndex(int index) {
    if (isValid()) m_index = index;
}

const BTable& BFieldDefine::table() const {
    return m_table ? *m_table : BTable::nil();
}

void BFieldDefine::setTable(const BTable& table) {
    if (!isValid()) return;
    // The first call creates the handle, empty if the table is nil; later calls rebind that same
    // handle, so references to it returned by table() follow the change.
    if (!m_table) {
        m_table = sourceHandle(table);
    } else if (!table.isNil()) {
        m_table->attach(table);
    } else {
        m_table->detach();
    }
}

void BFieldDefine::setSource(const BTable& table) {
    if (!isValid() || m_source->is(table)) return;
    if (table.isNil()) {
        m_source->detach();
    } else {
        m_source->attach(table);
    }
}

bool BFieldDefine::setDefaultValue(const Variant& value) {
    return isValid() && m_define.setDefaultValue(value);
}

bool BFieldDefine::setDefaultValue(type::DATA_TYPE kind, const Variant::Value& value) {
    return isValid() && m_define.setDefaultValue(kind, value);
}

}  // namespace kiv
