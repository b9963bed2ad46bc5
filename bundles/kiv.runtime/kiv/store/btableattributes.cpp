// The attributes of a table: one field definition each, the value being its default value.

#include "kiv/base/bytearray.h"
#include "kiv/base/datetime.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/store/btable.h"
#include "kiv/store/btablemetadefine.h"
#include "kiv/store/tableargument.h"
#include "kiv/store/tableobjectimpl.h"
#include "kiv/store/tablevaluereaders.h"

namespace kiv {

using data::Record;
using data::Variant;
namespace tv = tablevalues;

// Keeps a table's attribute definitions in the shared data object and gives typed access to their
// values. The BTable methods check for data and then hand over to TableObjectImpl, which owns the
// definition. A definition must be in place before a value can be set. Typed setters wrap their
// argument in a borrowing variant and end in setAttrValue; typed getters pass a matching reader to
// readAttribute, which looks the name up first.
bool TableObjectImpl::setAttrMetaDefine(const std::wstring& metaId) {
    if (metaId.empty()) {
        m_attrDefine.reset();
        return true;
    }
    // An existing definition is loaded over in place. When the load fails it is dropped as well,
    // so after false the table has no attributes at all, not its former ones.
    if (!m_attrDefine) m_attrDefine = std::make_unique<BTableMetaDefine>();
    if (m_attrDefine->load(metaId)) return true;
    m_attrDefine.reset();
    return false;
}

// The copy is complete before the old definition is released, so other may even be the definition
// held here.
void TableObjectImpl::copyAttrDefine(const BTableMetaDefine* other) {
    if (other == nullptr) {
        m_attrDefine.reset();
        return;
    }
    auto copy = std::make_unique<BTableMetaDefine>();
    copy->copyFrom(*other);
    m_attrDefine = std::move(copy);
}

bool TableObjectImpl::setAttrValue(const std::wstring& name, const Variant& value) {
    if (!m_attrDefine || m_readOnly) return false;
    // find gives a reference even for an unknown name; isValid has to reject that one before the
    // cast below makes it writable.
    const BFieldDefine& define = m_attrDefine->find(name);
    if (!define.isValid()) return false;
    auto& attribute = const_cast<BFieldDefine&>(define);
    // The nil variant leaves the attribute without value; anything else is converted.
    return attribute.setDefaultValue(value);
}

bool BTable::setAttrMetaDefine(const std::wstring& metaId) {
    return m_data != nullptr && m_data->setAttrMetaDefine(metaId);
}

// Falls back to the shared nil definition, so callers can chain find() or id() without a null
// check. The reference lasts only until the attribute definition is replaced or dropped.
const BTableMetaDefine& BTable::attrMetaDefine() const {
    const BTableMetaDefine* define = m_data != nullptr ? m_data->attrDefine() : nullptr;
    return define != nullptr ? *define : BTableMetaDefine::nil();
}

const std::wstring& BTable::attrMetaId() const {
    return attrMetaDefine().id();
}

bool BTable::setAttribute(const std::wstring& name, const Variant& value) {
    return m_data != nullptr && m_data->setAttrValue(name, value);
}

// An unknown name gives the nil variant, so this result alone doesn't tell a missing attribute
// from one without value.
const Variant& BTable::attribute(const std::wstring& name) const {
    const BFieldDefine& define = attrMetaDefine().find(name);
    return define.isValid() ? define.defaultValue() : Variant::nil();
}

bool BTable::copyAttributeFrom(const BTable& other) {
    if (m_data == nullptr) return false;
    const BTableMetaDefine* source = other.m_data != nullptr ? other.m_data->attrDefine() : nullptr;
    // A source without definition clears the attributes here too, and that counts as success.
    if (source == nullptr) {
        m_data->copyAttrDefine(nullptr);
        return true;
    }
    const BTableMetaDefine* own = m_data->attrDefine();
    // With differing ids the source's id must load here first; if it doesn't, the attributes held
    // before are gone. Two handles on the same data have equal ids, so source isn't released by a
    // reload.
    if ((own == nullptr || own->id() != source->id()) && !setAttrMetaDefine(source->id())) {
        return false;
    }
    // Needed with equal ids too: the same id says nothing about the values set since.
    m_data->copyAttrDefine(source);
    return true;
}

// out is untyped: the reader must be the one for the type it points to. For an unknown name the
// reader isn't called and out stays as it was.
bool BTable::readAttribute(const std::wstring& name, AttributeReader reader, void* out) const {
    const BFieldDefine& define = attrMetaDefine().find(name);
    return reader != nullptr && define.isValid() && reader(define, out);
}

// ---- by name ----

bool tablevalues::writeAttribute(BTable& table, const std::wstring& name,
                                 const Argument& argument) {
    // A variant that borrows the argument's value.
    Variant value;
    value.attach(argument.kind, argument.raw);
    const bool ok = table.setAttribute(name, value);
    // The value still belongs to the caller, so the variant lets go of it before it is destroyed;
    // the result is kept in ok for that reason.
    value.detach();
    return ok;
}

// Only T is used; KIND and MEMBER are there because the kind lists pass three arguments. Record,
// for example, gives setValue(const std::wstring&, ValueParam<Record>).
#define KIV_BTABLE_SET_ATTRIBUTE(T, KIND, MEMBER)                               \
    bool BTable::setValue(const std::wstring& attribute, ValueParam<T> value) { \
        return tv::writeAttribute(*this, attribute, tv::argumentOf(value));     \
    }
KIV_NUMBER_KINDS(KIV_BTABLE_SET_ATTRIBUTE)
KIV_CALENDAR_KINDS(KIV_BTABLE_SET_ATTRIBUTE)
KIV_TEXT_KINDS(KIV_BTABLE_SET_ATTRIBUTE)
KIV_BTABLE_SET_ATTRIBUTE(ByteArray, TYPE_BYTEARRAY, bytes)
KIV_BTABLE_SET_ATTRIBUTE(Record, TYPE_RECORD, record)
KIV_BTABLE_SET_ATTRIBUTE(BTable, TYPE_TABLE, table)
#undef KIV_BTABLE_SET_ATTRIBUTE

// A null text makes the attribute invalid.
bool BTable::setValue(const std::wstring& attribute, const char* value) {
    // Tested first because a std::string can't be built from a null pointer. The empty Argument
    // goes straight to the common write path.
    if (value == nullptr) return tv::writeAttribute(*this, attribute, tv::Argument());
    // The temporary string lives until the call returns, long enough for the variant that borrows
    // it.
    return setValue(attribute, std::string(value));
}

bool BTable::setValue(const std::wstring& attribute, const wchar_t* value) {
    if (value == nullptr) return tv::writeAttribute(*this, attribute, tv::Argument());
    return setValue(attribute, std::wstring(value));
}

bool BTable::getValue(const std::wstring& attribute, char& out) const {
    return readAttribute(attribute, tv::attributeAs<char>, &out);
}

// Bytes have a reader of their own instead of an attributeAs instance, as do texts, byte arrays
// and records below.
bool BTable::getValue(const std::wstring& attribute, unsigned char& out) const {
    return readAttribute(attribute, tv::attributeAsByte, &out);
}

bool BTable::getValue(const std::wstring& attribute, short& out) const {
    return readAttribute(attribute, tv::attributeAs<short>, &out);
}

bool BTable::getValue(const std::wstring& attribute, unsigned short& out) const {
    return readAttribute(attribute, tv::attributeAs<unsigned short>, &out);
}

bool BTable::getValue(const std::wstring& attribute, int& out) const {
    return readAttribute(attribute, tv::attributeAs<int>, &out);
}

bool BTable::getValue(const std::wstring& attribute, unsigned int& out) const {
    return readAttribute(attribute, tv::attributeAs<unsigned int>, &out);
}

bool BTable::getValue(const std::wstring& attribute, long long& out) const {
    return readAttribute(attribute, tv::attributeAs<long long>, &out);
}

bool BTable::getValue(const std::wstring& attribute, unsigned long long& out) const {
    return readAttribute(attribute, tv::attributeAs<unsigned long long>, &out);
}

bool BTable::getValue(const std::wstring& attribute, bool& out) const {
    return readAttribute(attribute, tv::attributeAs<bool>, &out);
}

bool BTable::getValue(const std::wstring& attribute, double& out) const {
    return readAttribute(attribute, tv::attributeAs<double>, &out);
}

bool BTable::getValue(const std::wstring& attribute, float& out) const {
    return readAttribute(attribute, tv::attributeAs<float>, &out);
}

bool BTable::getValue(const std::wstring& attribute, Date& out) const {
    return readAttribute(attribute, tv::attributeAs<Date>, &out);
}

bool BTable::getValue(const std::wstring& attribute, Time& out) const {
    return readAttribute(attribute, tv::attributeAs<Time>, &out);
}

bool BTable::getValue(const std::wstring& attribute, DateTime& out) const {
    return readAttribute(attribute, tv::attributeAs<DateTime>, &out);
}

bool BTable::getValue(const std::wstring& attribute, std::string& out) const {
    return readAttribute(attribute, tv::attributeAsNarrowText, &out);
}

bool BTable::getValue(const std::wstring& attribute, std::wstring& out) const {
    return readAttribute(attribute, tv::attributeAsWideText, &out);
}

bool BTable::getValue(const std::wstring& attribute, ByteArray& out) const {
    return readAttribute(attribute, tv::attributeAsBytes, &out);
}

bool BTable::getValue(const std::wstring& attribute, Record& out) const {
    return readAttribute(attribute, tv::attributeAsRecord, &out);
}

// A nested table is read through the general template, unlike the record above.
bool BTable::getValue(const std::wstring& attribute, BTable& out) const {
    return readAttribute(attribute, tv::attributeAs<BTable>, &out);
}

}  // namespace kiv
