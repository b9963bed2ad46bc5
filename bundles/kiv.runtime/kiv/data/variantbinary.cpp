// The variant's binary form: one kind byte, then the value.

#include <cstdint>
#include <cstring>

#include "kiv/base/bytearray.h"
#include "kiv/data/array.h"
#include "kiv/data/countedwidetext.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kiv/data/variant.h"
#include "kiv/store/btable.h"
#include "kiv/store/btree.h"

namespace kiv::data {

using namespace kiv::type;

namespace {

constexpr unsigned char kInvalidKindByte = 0xFF;

// Bytes after the kind byte for the fixed-width kinds; 0 for the others. An enumeration is
// written with its kind byte alone; a record reference with 8 address bytes.
unsigned fixedWidth(DATA_TYPE kind) {
    if (kind == TYPE_ENUM) return 0;
    if (kind == TYPE_RECORDREF) return 8;
    return valueWidth(kind);
}

// Kinds whose binary form a reader understands (255 stands for the invalid kind).
bool isReadableKind(unsigned kind) {
    return kind <= TYPE_COMPONENT || kind == TYPE_ENUM || kind == TYPE_TABLE || kind == TYPE_TREE ||
           (kind >= TYPE_DATE && kind <= TYPE_DATETIME) || kind == TYPE_RECORDREF ||
           kind == TYPE_ARRAY || kind == kInvalidKindByte;
}

// Writes the first `width` bytes of a fixed-width value as one store of that size.
bool writeFixed(ByteArray& out, const void* value, unsigned width) {
    const auto store = [&](auto word) {
        std::memcpy(&word, value, sizeof word);
        return out.write(word) == sizeof word;
    };
    switch (width) {
        case 1:
            return store(static_cast<unsigned char>(0));
        case 2:
            return store(static_cast<unsigned short>(0));
        case 4:
            return store(0u);
        case 8:
            return store(0ull);
        default:
            return out.writeBytes(value, width) == width;
    }
}

bool readByteArray(const ByteArray& in, ByteArray*& out) {
    uint32_t count = 0;
    if (in.read(&count) == 0 || count > in.remaining()) return false;
    out = new ByteArray(0, 512);
    if (count == 0) return true;
    return out->create(count) && in.readBytes(out->getBuffer(), count) == count;
}

}  // namespace

bool Variant::write(ByteArray& out) const {
    if (out.write(static_cast<unsigned char>(m_type & 0xFF)) == 0) return false;
    const unsigned width = m_type == TYPE_RECORDREF ? 0 : fixedWidth(m_type);
    if (width != 0) return writeFixed(out, &m_value, width);
    switch (m_type) {
        case TYPE_RECORDREF: {
            // The address is meaningful only inside this process; readers never use it.
            const Record* record = m_value.recordRef && m_value.recordRef->alive()
                                       ? m_value.recordRef->record()
                                       : nullptr;
            const auto address =
                static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(record));
            return out.write(address) == 8;
        }
        case TYPE_STR:
            return (m_value.str ? out.writeString(*m_value.str) : out.writeString("", 0)) != 0;
        case TYPE_WSTR:
            return (m_value.wstr ? out.writeString(*m_value.wstr) : out.writeString("", 0)) != 0;
        case TYPE_BYTEARRAY:
            if (!m_value.bytes) return out.write(static_cast<unsigned int>(0)) == 4;
            return out.write(*m_value.bytes) != 0;
        case TYPE_RECORD:
            return (m_value.record ? *m_value.record : Record::nil()).write(out);
        case TYPE_TABLE:
            return m_value.table && m_value.table->hasData() && m_value.table->write(out);
        case TYPE_TREE:
            return m_value.tree ? m_value.tree->write(out) : BTree().write(out);
        case TYPE_ARRAY: {
            const Array* array = m_value.array;
            return (array ? array->object() : ArrayCore::nil()).write(out);
        }
        default:
            return true;
    }
}

bool Variant::read(const ByteArray& in) {
    if (!isValid()) return false;
    unsigned char kindByte = 0;
    if (in.read(&kindByte) == 0) return false;
    if (!isReadableKind(kindByte)) return false;
    if (kindByte == kInvalidKindByte) {
        clear();
        return true;
    }
    const auto kind = static_cast<DATA_TYPE>(kindByte);
    if (m_type == TYPE_UNKNOW) {
        m_type = kind;
    } else {
        init(kind);
    }
    const unsigned width = fixedWidth(kind);
    if (width != 0) {
        if (in.remaining() < width) return false;
        if (kind == TYPE_RECORDREF) {
            // An address from another process or an earlier run never becomes a record.
            unsigned long long ignored;
            return in.read(&ignored) == 8;
        }
        if (in.readBytes(&m_value, width) != width) return false;
        if (kind == TYPE_BOOL) m_value.b = m_value.b != 0 ? 1 : 0;
        return true;
    }
    switch (kind) {
        case TYPE_STR:
            m_value.str = new std::string;
            return in.readString(*m_value.str);
        case TYPE_WSTR:
            m_value.wstr = CountedWideText::make({});
            m_counted = true;
            return in.readString(*m_value.wstr);
        case TYPE_BYTEARRAY:
            return readByteArray(in, m_value.bytes);
        case TYPE_RECORD: {
            auto* record = new Record;
            bool isNull = false;
            if (!record->read_c(in, isNull)) {
                Record::release(record);
                return false;
            }
            if (isNull) {
                Record::release(record);
            } else {
                m_value.record = record;
            }
            return true;
        }
        case TYPE_TABLE:
            m_value.table = new BTable;
            return m_value.table->create(BTABLE_BASE) && m_value.table->read(in, true);
        case TYPE_TREE:
            m_value.tree = new BTree;
            return m_value.tree->read(in);
        case TYPE_ARRAY:
            m_value.array = new Array;
            return m_value.array->create(TYPE_UNKNOW, 0).object().read(in);
        default:
            // Components and enumerations carry no value bytes.
            return true;
    }
}

}  // namespace kiv::data
