// The byte form and the record form of call arguments.

#include <cstdint>
#include <cstring>

#include "kiv/base/bytearray.h"
#include "kiv/base/codepage.h"
#include "kiv/base/datetime.h"
#include "kiv/component/variantio.h"
#include "kiv/component/variantioobjects.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kiv/store/btable.h"
#include "kiv/store/btree.h"

namespace kiv {

using namespace kiv::type;

namespace {

// The length of a wide text in UTF-16 code units.
unsigned utf16Length(const std::wstring& text) {
    // Code points above U+FFFF take two UTF-16 units, so each of them adds one: a text of three
    // characters with U+1F600 among them gives 4 where wchar_t has 32 bits. With a 16-bit wchar_t
    // no unit exceeds 0xFFFF and the size stands as it is.
    std::size_t n = text.size();
    for (wchar_t c : text) {
        if (static_cast<uint32_t>(c) > 0xFFFF && static_cast<uint32_t>(c) <= 0x10FFFF) ++n;
    }
    return static_cast<unsigned>(n);
}

// Keeps what precedes the first zero character, or the whole text when there is none: "ab", NUL,
// "cd" becomes "ab". Both readers below pass their narrow and wide texts through it, so the texts
// they take hold no embedded zero.
template <class Text>
Text cutAtNul(const Text& text) {
    const auto zero = text.find(typename Text::value_type(0));
    return zero == Text::npos ? text : text.substr(0, zero);
}

}  // namespace

// ---- byte form ----

bool VariantIO::writeToByteArray(ByteArray& out) const {
    // The kind goes out as one byte ahead of everything else, because readFromByteArray picks the
    // layout of the rest from it. A step that fails later returns false with this byte already
    // appended, so a caller must not use the output after a false.
    if (out.write(static_cast<unsigned char>(kind_ & 0xFF)) == 0) return false;
    if (const unsigned width = variantio::numberWidth(kind_)) {
        const Slot* s = scalar();
        if (s == nullptr) return false;
        // A bool goes out as exactly 0 or 1, whatever non-zero byte the slot holds. The other
        // numbers are the first width bytes of the slot in native byte order.
        if (kind_ == TYPE_BOOL) return out.write(s->b != 0) == 1;
        return out.writeBytes(s, width) == width;
    }
    switch (kind_) {
        case TYPE_STR: {
            const auto* text = static_cast<const std::string*>(value_.p);
            // A null and an empty text share one form, four zero bytes with nothing behind them,
            // so they cannot be told apart after reading.
            if (text == nullptr || text->empty()) return out.write(0u) == 4;
            // The reader tests this count only for zero and then leaves the extent of the text to
            // readString. What matters is that it is non-zero whenever a text follows.
            return out.write(static_cast<unsigned>(text->size())) == 4 &&
                   out.writeString(*text) != 0;
        }
        case TYPE_WSTR: {
            const auto* text = static_cast<const std::wstring*>(value_.p);
            if (text == nullptr || text->empty()) return out.write(0u) == 4;
            // Counted in UTF-16 units and not in wchar_t, so the number is the same for 16-bit and
            // 32-bit wide characters.
            return out.write(utf16Length(*text)) == 4 && out.writeString(*text) != 0;
        }
        case TYPE_BYTEARRAY: {
            const auto* bytes = static_cast<const ByteArray*>(value_.p);
            const unsigned n = bytes != nullptr ? bytes->getLength() : 0;
            if (n == 0) return out.write(0u) == 4;
            // Unlike the count of a text, this one gives the extent: the reader takes exactly n
            // bytes after it.
            return out.write(n) == 4 && out.writeBytes(bytes->getBuffer(), n) == n;
        }
        case TYPE_RECORD: {
            const auto* record = static_cast<const data::Record*>(value_.p);
            // Records, tables and trees start with a 4-byte flag, 0 for nothing and 1 for content
            // that follows. An invalid record counts as nothing.
            if (record == nullptr || !record->isValid()) return out.write(0u) == 4;
            return out.write(1u) == 4 && record->write(out);
        }
        case TYPE_TABLE: {
            const auto* table = static_cast<const BTable*>(value_.p);
            if (table == nullptr || table->isNil() || !table->hasData()) {
                return out.write(0u) == 4;
            }
            return out.write(1u) == 4 && table->write(out);
        }
        case TYPE_TREE: {
            const auto* tree = static_cast<const BTree*>(value_.p);
            if (tree == nullptr || tree->isNil()) return out.write(0u) == 4;
            return out.write(1u) == 4 && tree->write(out);
        }
        case TYPE_DATE:
        case TYPE_TIME: {
            // Date and Time both hold one packed 32-bit value.
            int packed = 0;
            // A missing object is written as the packed value 0, so the form has the same length
            // with or without one.
            if (value_.p != nullptr) {
                packed = kind_ == TYPE_DATE ? static_cast<const Date*>(value_.p)->value()
                                            : static_cast<const Time*>(value_.p)->value();
            }
            return out.write(packed) == 4;
        }
        case TYPE_DATETIME: {
            const auto* dateTime = static_cast<const DateTime*>(value_.p);
            const long long packed = dateTime != nullptr ? dateTime->value() : 0;
            return out.write(packed) == 8;
        }
        case TYPE_RECORDREF: {
            // Stands for the record inside this process only; readers never use it.
            const auto* ref = static_cast<const data::RecordRef*>(value_.p);
            const data::Record* record =
                ref != nullptr && !ref->isEmpty() ? &ref->record() : nullptr;
            if (record != nullptr && !record->isValid()) record = nullptr;
            const auto address =
                static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(record));
            return out.write(address) == 8;
        }
        case TYPE_ARRAY: {
            // This count only tells the reader whether anything follows; the array's own form
            // carries its kind and count again. An empty array stops here, so an empty TYPE_INT32
            // array comes back with the kind TYPE_UNKNOW.
            const unsigned n = array_.isValid() ? static_cast<unsigned>(array_.object().size()) : 0;
            if (out.write(n) != 4) return false;
            return n == 0 || array_.object().write(out);
        }
        default:
            return false;
    }
}

// Reads one value from the current read position of the input. The old value is cleared before
// anything is read and a failed read is cleared again, so false always leaves a cleared value and
// never the previous one.
bool VariantIO::readFromByteArray(const ByteArray& in) {
    clear();
    unsigned char kindByte = 0;
    if (in.remaining() == 0 || in.read(&kindByte) == 0) return false;
    const auto kind = static_cast<DATA_TYPE>(kindByte);
    if (const unsigned width = variantio::numberWidth(kind)) {
        // Tested before reset, so a number cut short is refused while the value is still cleared.
        if (in.remaining() < width) return false;
        reset(kind, 0);
        in.readBytes(&value_, width);
        if (kind == TYPE_BOOL) value_.b = value_.b != 0 ? 1 : 0;
        return true;
    }
    bool ok = true;
    switch (kind) {
        case TYPE_STR:
        case TYPE_WSTR: {
            unsigned marker = 0;
            std::string text;
            // With fewer than 4 bytes left the marker stays 0 and the text is read as empty, with
            // true as the result. The other kinds that start with a 4-byte marker or count follow
            // the same rule below.
            if (in.remaining() >= 4) in.read(&marker);
            if (marker != 0) ok = in.readString(text);
            text = cutAtNul(text);
            if (kind == TYPE_STR) {
                takeOwned(kind, new std::string(std::move(text)), false);
            } else {
                // Wide texts are read as a byte string and decoded from UTF-8. The cut is repeated
                // on the decoded text because the first one saw only the encoded bytes.
                std::wstring wide;
                utf8ToUnicode(text.data(), static_cast<int>(text.size()), wide);
                takeOwned(kind, new std::wstring(cutAtNul(wide)), false);
            }
            break;
        }
        case TYPE_BYTEARRAY: {
            auto* bytes = new ByteArray(0, 512);
            // Handed over before it is filled, so this value already holds the object when a later
            // step fails and the clear() at the end deals with it. Records, tables and trees are
            // read in the same order.
            takeOwned(kind, bytes, false);
            unsigned n = 0;
            if (in.remaining() >= 4) in.read(&n);
            if (n != 0) {
                // The count is compared with the remaining input before create runs, so a count of
                // 1000 with 10 bytes left fails without asking for a buffer of 1000.
                ok = n <= in.remaining() && bytes->create(n) &&
                     in.readBytes(bytes->getBuffer(), n) == n;
            }
            break;
        }
        case TYPE_RECORD: {
            auto* record = new data::Record;
            takeOwned(kind, record, false);
            unsigned marker = 0;
            if (in.remaining() >= 4) in.read(&marker);
            if (marker != 0) ok = record->read(in);
            break;
        }
        case TYPE_TABLE: {
            auto* table = new BTable;
            takeOwned(kind, table, false);
            unsigned marker = 0;
            if (in.remaining() >= 4) in.read(&marker);
            if (marker != 0) {
                ok = (table->create(BTABLE_BASE) || table->create(BTABLE_BASE)) &&
                     table->hasData() && table->read(in, true);
            }
            break;
        }
        case TYPE_TREE: {
            auto* tree = new BTree;
            takeOwned(kind, tree, false);
            unsigned marker = 0;
            if (in.remaining() >= 4) in.read(&marker);
            if (marker != 0) {
                tree->detach(true);
                ok = tree->read(in);
            }
            break;
        }
        case TYPE_DATE:
        case TYPE_TIME: {
            int packed = 0;
            // Dates and times have no marker for a missing value, so input that is too short is a
            // failure here and not an empty value.
            if (in.read(&packed) != 4) return false;
            if (kind == TYPE_DATE) {
                takeOwned(kind, new Date(packed), false);
            } else {
                takeOwned(kind, new Time(packed), false);
            }
            break;
        }
        case TYPE_DATETIME: {
            long long packed = 0;
            if (in.read(&packed) != 8) return false;
            takeOwned(kind, new DateTime(static_cast<int64_t>(packed)), false);
            break;
        }
        case TYPE_RECORDREF: {
            // The 8 bytes stood for a record in the writing process: consumed, never followed.
            unsigned long long address = 0;
            if (in.read(&address) != 8 || address == 0) return false;
            takeOwned(kind, new data::RecordRef, false);
            break;
        }
        case TYPE_ARRAY: {
            reset(kind, 0);
            // The array starts without an element kind; its own read takes the kind from the form.
            // With a count of 0 nothing is read and TYPE_UNKNOW remains.
            freshArray(TYPE_UNKNOW);
            unsigned n = 0;
            if (in.remaining() >= 4) in.read(&n);
            if (n != 0) ok = array_.object().read(in);
            break;
        }
        default:
            return false;
    }
    // An object that was only partly read is dropped here, so callers never see half of a record,
    // table or tree.
    if (!ok) clear();
    return ok;
}

// ---- record form ----

bool VariantIO::writeToRecord(const std::string& name, data::Record& record) const {
    if (!record.isValid()) return false;
    if (variantio::isNumberKind(kind_)) {
        const Slot* s = scalar();
        if (s == nullptr) return false;
        // Each case passes the slot member of its own C++ type, so the argument type carries the
        // kind on to the record.
        switch (kind_) {
            case TYPE_CHAR:
                record.setValueByName(name, s->c, true);
                break;
            case TYPE_BYTE:
                record.setValueByName(name, s->b, true);
                break;
            case TYPE_UINT16:
                record.setValueByName(name, s->u16, true);
                break;
            case TYPE_INT16:
                record.setValueByName(name, s->i16, true);
                break;
            case TYPE_UINT32:
                record.setValueByName(name, s->u32, true);
                break;
            case TYPE_INT32:
                record.setValueByName(name, s->i32, true);
                break;
            case TYPE_UINT64:
                record.setValueByName(name, s->u64, true);
                break;
            case TYPE_INT64:
                record.setValueByName(name, s->i64, true);
                break;
            case TYPE_BOOL:
                // Bools and bytes both use the member b. The comparison passes a real bool, which
                // keeps the two kinds distinct in the call.
                record.setValueByName(name, s->b != 0, true);
                break;
            case TYPE_DOUBLE:
                record.setValueByName(name, s->d, true);
                break;
            default:
                // Ten of the eleven number kinds have a case above, which leaves float for the
                // default.
                record.setValueByName(name, s->f, true);
                break;
        }
        return true;
    }
    if (kind_ == TYPE_ARRAY) {
        if (!array_.isValid()) return false;
        record.setValueByName(name, array_, true);
        return true;
    }
    // A missing object stores nothing and returns false, whereas the byte form writes an explicit
    // empty value for it.
    if (!variantio::isObjectKind(kind_) || value_.p == nullptr) return false;
    switch (kind_) {
        case TYPE_STR:
            record.setValueByName(name, *static_cast<const std::string*>(value_.p), true);
            break;
        case TYPE_WSTR:
            record.setValueByName(name, *static_cast<const std::wstring*>(value_.p), true);
            break;
        case TYPE_BYTEARRAY:
            record.setValueByName(name, *static_cast<const ByteArray*>(value_.p), true);
            break;
        case TYPE_RECORD:
            record.setValueByName(name, *static_cast<const data::Record*>(value_.p), true);
            break;
        case TYPE_TABLE:
            record.setValueByName(name, data::Variant(*static_cast<const BTable*>(value_.p)), true);
            break;
        case TYPE_TREE:
            record.setValueByName(name, data::Variant(*static_cast<const BTree*>(value_.p)), true);
            break;
        case TYPE_DATE:
            record.setValueByName(name, *static_cast<const Date*>(value_.p), true);
            break;
        case TYPE_TIME:
            record.setValueByName(name, *static_cast<const Time*>(value_.p), true);
            break;
        case TYPE_DATETIME:
            record.setValueByName(name, *static_cast<const DateTime*>(value_.p), true);
            break;
        default:
            // Of the object kinds, only the record reference has no case above.
            record.setValueByName(name, *static_cast<const data::RecordRef*>(value_.p), true);
            break;
    }
    return true;
}

// Takes the property over with its own kind, whatever kind this value had. Nothing is changed
// before the property proves usable, so false leaves the old value in place, unlike
// readFromByteArray.
bool VariantIO::readFromRecord(const std::string& name, const data::Record& record) {
    const data::Variant& property = record(name);
    // A missing name is recognised by the address of the shared nil variant, not by its kind.
    if (&property == &data::Variant::nil()) return false;
    const DATA_TYPE kind = property.type();
    // Copies are taken before this value lets go of what it held: the record may be its own.
    const data::Variant::Value& v = property.const_value();
    if (variantio::isNumberKind(kind)) {
        // Every kind comes back as itself, all bits kept.
        Slot number;
        // The whole slot is copied aside because reset may let go of the record that v refers
        // into; reading v after it could touch freed memory.
        std::memcpy(&number, &v, sizeof(number));
        reset(kind, 0);
        value_ = number;
        if (kind == TYPE_BOOL) value_.b = value_.b != 0 ? 1 : 0;
        return true;
    }
    switch (kind) {
        case TYPE_STR:
            // A property without string object becomes an empty text and not a failure.
            takeOwned(kind, new std::string(v.str ? cutAtNul(*v.str) : std::string()), false);
            return true;
        case TYPE_WSTR:
            takeOwned(kind, new std::wstring(v.wstr ? cutAtNul(*v.wstr) : std::wstring()), false);
            return true;
        case TYPE_BYTEARRAY:
            set(v.bytes, false);
            return true;
        case TYPE_RECORD:
            set(v.record, false);
            return true;
        case TYPE_TABLE:
            set(v.table, false);
            return true;
        case TYPE_TREE:
            set(v.tree, false);
            return true;
        case TYPE_DATE:
            set(property.toDate(), false);
            return true;
        case TYPE_TIME:
            set(property.toTime(), false);
            return true;
        case TYPE_DATETIME:
            set(DateTime(static_cast<int64_t>(v.i64)), false);
            return true;
        case TYPE_RECORDREF: {
            data::RecordRef ref = property.toRecordRef();
            set(&ref, false);
            return true;
        }
        case TYPE_ARRAY:
            if (v.array == nullptr || !v.array->isValid()) return false;
            {
                // The local handle adds one to the core's count, so the elements stay alive during
                // set even if the property that held them goes away.
                const Array shared = *v.array;
                set(shared, false);
            }
            return true;
        default:
            return false;
    }
}

}  // namespace kiv
