// Typed value access of a table's cells, with field paths into bound tables.

#include "kiv/base/bytearray.h"
#include "kiv/base/datetime.h"
#include "kiv/data/record.h"
#include "kiv/store/bfield.h"
#include "kiv/store/bobject.h"
#include "kiv/store/btable.h"
#include "kiv/store/btablemetadefine.h"
#include "kiv/store/ibtableeventhandler.h"
#include "kiv/store/iprovider.h"
#include "kiv/store/tableargument.h"
#include "kiv/store/tableobjectimpl.h"
#include "kiv/store/tablevaluereaders.h"
#include "kiv/store/toldid.h"

namespace kiv {

using data::Record;
using data::Variant;
namespace tv = tablevalues;

namespace {

// Where a write check puts a value it made in place of the given one.
struct WriteScratch {
    // The value below points at one of these two texts, so the scratch must outlive the write;
    // putValue keeps it on its stack until writeValue has returned.
    std::string narrow;
    std::wstring wide;
    Variant::Value value{};
};

bool onlyKind(const BFieldDefine& define, type::DATA_TYPE kind) {
    return define.type() == kind;
}

// A byte column takes the bytes as they are. A text column takes them only when its database type
// is a byte array, and then the check swaps in the decoded text.
bool bytesCheck(const BFieldDefine& define, int& kind, const void*& value, void* scratch) {
    const type::DATA_TYPE fieldKind = define.type();
    if (fieldKind == type::TYPE_BYTEARRAY) return true;
    if ((fieldKind != type::TYPE_STR && fieldKind != type::TYPE_WSTR) ||
        define.metameta().databaseType() != type::TYPE_BYTEARRAY) {
        return false;
    }
    // One text stored in the bytes, written as text.
    const ByteArray* held = tv::rawOf(value).bytes;
    if (held == nullptr) return false;
    // Reading moves the position, so a copy is read and the caller's array keeps its own. Starting
    // from 0 makes the result independent of where that array stood.
    ByteArray bytes(*held);
    bytes.setPosition(0);
    auto& out = *static_cast<WriteScratch*>(scratch);
    if (fieldKind == type::TYPE_STR) {
        if (!bytes.readString(out.narrow)) return false;
        out.value.str = &out.narrow;
    } else {
        if (!bytes.readString(out.wide)) return false;
        out.value.wstr = &out.wide;
    }
    // Both are references to putValue's own variables, so the write that follows sees a text of
    // the column's type instead of the bytes.
    kind = fieldKind;
    value = &out.value;
    return true;
}

bool recordCheck(const BFieldDefine& define, int&, const void*&, void*) {
    // Nothing is converted: a column of another type refuses the record.
    return onlyKind(define, type::TYPE_RECORD);
}

bool tableCheck(const BFieldDefine& define, int&, const void*&, void*) {
    return onlyKind(define, type::TYPE_TABLE);
}

bool textCheck(const BFieldDefine& define, int&, const void*&, void*) {
    // An object is written as its id, so only a narrow text column can take it.
    return onlyKind(define, type::TYPE_STR);
}

// The handler gets a copy of the id: it may change the table.
void tellValueChanged(IBTableEventHandler& handler, const std::string& id,
                      const std::wstring& field) {
    // The id often comes as a reference into the store, which would go stale if the handler
    // removed or moved objects.
    ToldId told;
    told.text() = id;
    handler.onValueChanged(told.text(), field);
}

}  // namespace

bool BTable::followPath(int index, const std::wstring& field, const BTable*& target,
                        int& targetIndex, std::wstring& rest) const {
    // Splits at the first dot only: "a.b.c" gives the head "a" and the rest "b.c", which the bound
    // table resolves in turn.
    const size_t dot = field.find(L'.');
    if (dot == std::wstring::npos) return false;
    const std::wstring head = field.substr(0, dot);
    Variant::Value value{};
    uint8_t status = 0;
    // The store is used without a null test, so callers must have checked it; putValue and
    // readCell both do.
    const BFieldDefine* define = store()->peekFieldValue(index, head, value, status, nullptr);
    // The head has to be a text column with a value set, bit 1 of the status, because that text is
    // the id of the object in the bound table.
    if (define == nullptr || define->type() != type::TYPE_STR || (status & 1) == 0 ||
        value.str == nullptr) {
        return false;
    }
    // Points into the column's definition, so it is good only as long as the columns aren't
    // changed.
    target = &define->table();
    // The id may be missing from the bound table. That still counts as a path that was followed,
    // and putValue tests the index itself.
    targetIndex = target->objectIndex(*value.str);
    rest = field.substr(dot + 1);
    return true;
}

bool BTable::putValue(int index, const std::wstring& field, int kind, const void* raw,
                      WriteCheck check) {
    IProvider* provider = store();
    if (provider == nullptr) return false;
    // Handled before the range test because the attribute row is no row of the store. The write
    // check isn't run for it; writeAttribute gets the kind and the raw value as given.
    if (index == kAttributeRow) {
        tv::Argument argument;
        argument.kind = static_cast<type::DATA_TYPE>(kind);
        argument.raw = tv::rawOf(raw);
        return tv::writeAttribute(*this, field, argument);
    }
    if (index < 0 || index >= provider->count()) return false;
    // A path write is refused on a read-only table as a direct write is.
    if (isReadOnly()) return false;
    // The whole name is tried first, so a column found under it wins over reading the name as a
    // path.
    const BFieldDefine& define = provider->metaDefine().find(field);
    if (!define.isValid()) {
        const BTable* target = nullptr;
        int targetIndex = -1;
        std::wstring rest;
        if (!followPath(index, field, target, targetIndex, rest)) return false;
        if (!target->hasData() || target->isNil() || targetIndex < 0) return false;
        // The bound table checks its own flag and logs its own write.
        if (!const_cast<BTable*>(target)->putValue(targetIndex, rest, kind, raw, check))
            return false;
        if (IBTableEventHandler* h = handler())
            tellValueChanged(*h, provider->objectId(index), field);
        return true;
    }
    WriteScratch scratch;
    // The check may replace kind and raw, so they must be read after it; raw may then point into
    // scratch.
    if (check != nullptr && !check(define, kind, raw, &scratch)) return false;
    return writeValue(index, define, field, kind, raw);
}

bool BTable::writeValue(int index, const BFieldDefine& define, const std::wstring& field, int kind,
                        const void* raw) {
    IProvider* provider = store();
    // An index within range can still lack an object id, and such a row takes no value.
    if (!provider->hasObjectId(index)) return false;
    IBTableEventHandler* h = handler();
    bool changed = false;
    const auto valueKind = static_cast<type::DATA_TYPE>(kind);
    if (h == nullptr) {
        // With no handler nothing runs between finding the column and writing, so the definition
        // can be used without comparing layouts.
        return provider->setValueAt(index, define, field, valueKind, tv::rawOf(raw), changed) !=
               nullptr;
    }
    // The log reads the store's own id. It may change the fields: the column is found again
    // unless they kept their layout.
    const uint64_t layout = provider->metaDefine().layout();
    // Logged before the write, while the cell still holds its old value. The handle pairs the
    // column with the layout it was found in, so a later use can tell whether it still fits.
    h->logModifyColumnAt(index, provider->objectId(index), field, FieldHandle{&define, layout});
    // If the handler adds a column, the layout number differs afterwards and the definition may be
    // gone, so the write falls back to finding the column by name.
    const BFieldDefine* written =
        provider->metaDefine().layout() == layout
            ? provider->setValueAt(index, define, field, valueKind, tv::rawOf(raw), changed)
            : provider->setValue(index, field, valueKind, tv::rawOf(raw), changed);
    if (written == nullptr) return false;
    // A write that the store reports as no change still succeeds, but onValueChanged isn't called
    // for it.
    if (changed) tellValueChanged(*h, provider->objectId(index), field);
    return true;
}

bool BTable::readCell(int index, const std::wstring& field, CellReader cellReader,
                      AttributeReader attributeReader, void* out) const {
    IProvider* provider = store();
    if (provider == nullptr) return false;
    // Attributes have their own reader, since they have no cell, status or object id to hand to
    // the cell reader.
    if (index == kAttributeRow) return readAttribute(field, attributeReader, out);
    if (index < 0 || index >= provider->count()) return false;
    // The store's own id: the readers below change no store.
    const std::string* id = nullptr;
    Variant::Value value{};
    uint8_t status = 0;
    const BMetaDefine::Field* real = nullptr;
    const BFieldDefine* define = provider->peekValue(index, field, id, value, status, &real);
    // No such column here, so the name is tried as a path. The bound table's readCell repeats the
    // store and range tests for itself and may follow a further dot.
    if (define == nullptr) {
        const BTable* target = nullptr;
        int targetIndex = -1;
        std::wstring rest;
        return followPath(index, field, target, targetIndex, rest) &&
               target->readCell(targetIndex, rest, cellReader, attributeReader, out);
    }
    // With bit 1 clear the cell has no value of its own and reads as the column's default. The
    // status is passed on unchanged, so the reader can still tell the two apart.
    if ((status & 1) == 0) value = tv::defaultOf(*define);
    // The store may name a more specific field than the column; without one, the column's own
    // field describes the value.
    if (real == nullptr) real = &define->define();
    return cellReader(*define, real, &value, status, *id, out);
}

// ---- writes ----

#define KIV_BTABLE_SET_VALUE(T, KIND, MEMBER)                                          \
    bool BTable::setValue(int index, const std::wstring& field, ValueParam<T> value) { \
        const tv::Argument argument = tv::argumentOf(value);                           \
        return putValue(index, field, argument.kind, &argument.raw, nullptr);          \
    }
// Each type in these three lists gets a setter that passes no check, so whether the value fits the
// column is left to the store or to writeAttribute.
KIV_NUMBER_KINDS(KIV_BTABLE_SET_VALUE)
KIV_CALENDAR_KINDS(KIV_BTABLE_SET_VALUE)
KIV_TEXT_KINDS(KIV_BTABLE_SET_VALUE)
#undef KIV_BTABLE_SET_VALUE

bool BTable::setValue(int index, const std::wstring& field, const char* value) {
    // Goes on to the std::string overload, so both forms of text take the same path.
    if (value != nullptr) return setValue(index, field, std::string(value));
    // A null text is refused in a cell; the attribute row takes it as an invalid value.
    const Variant::Value none{};
    return index == kAttributeRow && putValue(index, field, type::TYPE_UNKNOW, &none, nullptr);
}

bool BTable::setValue(int index, const std::wstring& field, const wchar_t* value) {
    if (value != nullptr) return setValue(index, field, std::wstring(value));
    const Variant::Value none{};
    // Works as for narrow text: a cell refuses null without reaching the store, while the
    // attribute row is given a value of unknown kind.
    return index == kAttributeRow && putValue(index, field, type::TYPE_UNKNOW, &none, nullptr);
}

bool BTable::setValue(int index, const std::wstring& field, const ByteArray& value) {
    const tv::Argument argument = tv::argumentOf(value);
    // For a cell, bytesCheck may turn the bytes into text. The raw pointer refers to the local
    // argument, which lives until the call returns.
    return putValue(index, field, argument.kind, &argument.raw,
                    index == kAttributeRow ? nullptr : bytesCheck);
}

bool BTable::setValue(int index, const std::wstring& field, const Record& value) {
    const tv::Argument argument = tv::argumentOf(value);
    return putValue(index, field, argument.kind, &argument.raw, recordCheck);
}

bool BTable::setValue(int index, const std::wstring& field, const BTable& value) {
    const tv::Argument argument = tv::argumentOf(value);
    return putValue(index, field, argument.kind, &argument.raw, tableCheck);
}

bool BTable::setValue(int index, const std::wstring& field, const BField& value) {
    // A field without a value is passed on with the unknown kind, whatever type it declares, so
    // its unset content isn't taken for a real value.
    const bool has = (value.editStatus() & 1) != 0;
    const Variant::Value raw = value.value();
    const type::DATA_TYPE kind = has ? value.type() : type::TYPE_UNKNOW;
    // Without a store this is skipped, and putValue below returns false.
    if (index == kAttributeRow && store() != nullptr) {
        // The attribute takes the field's value as its own.
        const BTableMetaDefine& attributes = attrMetaDefine();
        const BFieldDefine& define = attributes.find(field);
        // The read-only flag has to be tested here, because this branch doesn't go through
        // putValue.
        if (isReadOnly() || !define.isValid()) return false;
        // An attribute's value is held as the default value of its definition, so the definition
        // is changed in place.
        return const_cast<BFieldDefine&>(define).setDefaultValue(kind, raw);
    }
    return putValue(index, field, kind, &raw, nullptr);
}

bool BTable::setValue(int index, const std::wstring& field, const BObject& value) {
    if (index == kAttributeRow) return false;
    // Only the object's id is stored. That is the text followPath reads later to get from this
    // column to the object in the bound table.
    const tv::Argument argument = tv::argumentOf(value.objectId());
    return putValue(index, field, argument.kind, &argument.raw, textCheck);
}

// ---- reads ----

bool BTable::getValue(int index, const std::wstring& field, char& out) const {
    // The result passes through readCell as an untyped pointer, so both readers must write exactly
    // the type of this overload's out. The compiler won't notice a mismatch here or in the
    // overloads below.
    return readCell(index, field, tv::readNumber<char>, tv::attributeAs<char>, &out);
}

bool BTable::getValue(int index, const std::wstring& field, unsigned char& out) const {
    // Bytes use an attribute reader of their own instead of the attributeAs template the other
    // numbers use.
    return readCell(index, field, tv::readNumber<unsigned char>, tv::attributeAsByte, &out);
}

bool BTable::getValue(int index, const std::wstring& field, short& out) const {
    return readCell(index, field, tv::readNumber<short>, tv::attributeAs<short>, &out);
}

bool BTable::getValue(int index, const std::wstring& field, unsigned short& out) const {
    return readCell(index, field, tv::readNumber<unsigned short>, tv::attributeAs<unsigned short>,
                    &out);
}

bool BTable::getValue(int index, const std::wstring& field, int& out) const {
    return readCell(index, field, tv::readNumber<int>, tv::attributeAs<int>, &out);
}

bool BTable::getValue(int index, const std::wstring& field, unsigned int& out) const {
    return readCell(index, field, tv::readNumber<unsigned int>, tv::attributeAs<unsigned int>,
                    &out);
}

bool BTable::getValue(int index, const std::wstring& field, long long& out) const {
    return readCell(index, field, tv::readNumber<long long>, tv::attributeAs<long long>, &out);
}

bool BTable::getValue(int index, const std::wstring& field, unsigned long long& out) const {
    return readCell(index, field, tv::readNumber<unsigned long long>,
                    tv::attributeAs<unsigned long long>, &out);
}

bool BTable::getValue(int index, const std::wstring& field, bool& out) const {
    return readCell(index, field, tv::readNumber<bool>, tv::attributeAs<bool>, &out);
}

bool BTable::getValue(int index, const std::wstring& field, double& out) const {
    return readCell(index, field, tv::readNumber<double>, tv::attributeAs<double>, &out);
}

bool BTable::getValue(int index, const std::wstring& field, float& out) const {
    return readCell(index, field, tv::readNumber<float>, tv::attributeAs<float>, &out);
}

bool BTable::getValue(int index, const std::wstring& field, Date& out) const {
    // The three calendar types share one cell reader template, apart from the one for numbers.
    return readCell(index, field, tv::readCalendar<Date>, tv::attributeAs<Date>, &out);
}

bool BTable::getValue(int index, const std::wstring& field, Time& out) const {
    return readCell(index, field, tv::readCalendar<Time>, tv::attributeAs<Time>, &out);
}

bool BTable::getValue(int index, const std::wstring& field, DateTime& out) const {
    return readCell(index, field, tv::readCalendar<DateTime>, tv::attributeAs<DateTime>, &out);
}

bool BTable::getValue(int index, const std::wstring& field, std::string& out) const {
    // Narrow and wide text have separate readers for cells and for attributes, so each fills its
    // own string type.
    return readCell(index, field, tv::readNarrowText, tv::attributeAsNarrowText, &out);
}

bool BTable::getValue(int index, const std::wstring& field, std::wstring& out) const {
    return readCell(index, field, tv::readWideText, tv::attributeAsWideText, &out);
}

bool BTable::getValue(int index, const std::wstring& field, ByteArray& out) const {
    return readCell(index, field, tv::readBytes, tv::attributeAsBytes, &out);
}

bool BTable::getValue(int index, const std::wstring& field, Record& out) const {
    return readCell(index, field, tv::readRecord, tv::attributeAsRecord, &out);
}

bool BTable::getValue(int index, const std::wstring& field, BTable& out) const {
    return readCell(index, field, tv::readTable, tv::attributeAs<BTable>, &out);
}

bool BTable::getValue(int index, const std::wstring& field, BField& out) const {
    // The field overload takes the cell as a whole; append uses it to carry values between tables
    // without knowing their types.
    return readCell(index, field, tv::readField, tv::attributeAsField, &out);
}

bool BTable::getValue(int index, const std::wstring& field, BObject& out) const {
    // Refused up front because objects have no attribute reader: the null passed below would
    // otherwise be handed to readAttribute.
    if (index == kAttributeRow) return false;
    return readCell(index, field, tv::readObject, nullptr, &out);
}

}  // namespace kiv
