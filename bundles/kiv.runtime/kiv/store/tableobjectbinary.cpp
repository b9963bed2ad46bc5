// The binary form of a table: name, attributes, record meta id, objects, then the cells field
// by field.

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>
#include <set>
#include <vector>

#include "kiv/base/bytearray.h"
#include "kiv/base/narrowtext.h"
#include "kiv/base/sysutils.h"
#include "kiv/log/log.h"
#include "kiv/store/baseprovider.h"
#include "kiv/store/ibtableeventhandler.h"
#include "kiv/store/objectentry.h"
#include "kiv/store/tableform.h"
#include "kiv/store/tableobjectimpl.h"
#include "kivcommon/utf8.h"

namespace kiv {

using data::Variant;

namespace {

thread_local int tableReadDepth = 0;

// One record on "btable" naming the operation that failed with an exception.
void logTableError(int line, const char* operation) {
    logWriteRecord(L"btable",
                   L"[bundles/kiv.runtime/TableObjectImpl , " + std::to_wstring(line) +
                       L"] TableObjectImpl::" +
                       std::wstring(operation, operation + std::strlen(operation)),
                   1.0f);
}

// Counts the depth of nested reads on this thread.
class NestingGuard {
public:
    NestingGuard() { ++tableReadDepth; }
    ~NestingGuard() { --tableReadDepth; }
    bool tooDeep() const { return tableReadDepth > TableObjectImpl::kMaxNesting; }
};

// While a form is written, the array grows by at least its present length (up to 64 MiB), so a
// large form takes a few reallocations rather than one per memory step; the caller's step is
// put back after.
class GeometricGrowth {
public:
    explicit GeometricGrowth(ByteArray& out) : m_out(out), m_step(out.getMemoryStep()) { update(); }
    ~GeometricGrowth() { m_out.setMemoryStep(m_step); }
    GeometricGrowth(const GeometricGrowth&) = delete;
    GeometricGrowth& operator=(const GeometricGrowth&) = delete;

    void update() {
        constexpr unsigned kMaxStep = 64u << 20;
        m_out.setMemoryStep(std::max(m_step, std::min(m_out.getLength(), kMaxStep)));
    }

private:
    ByteArray& m_out;
    const unsigned m_step;
};

// Rows between two updates of the growth step.
constexpr int kGrowthRows = 1024;

// Cells between the text written and the text whose characters are fetched.
constexpr int kTextLookAhead = 8;

// The cells of a column of fixed-width values as a variant writes them (status byte, then kind
// byte and value bytes of a set cell), gathered into blocks that are written with one call each.
bool writeFixedColumn(ByteArray& out, const IProvider& store, int column, type::DATA_TYPE type,
                      unsigned width, int n, GeometricGrowth& growth) {
    constexpr int kBlockCells = 1024;
    const auto* base = dynamic_cast<const BaseProvider*>(&store);
    const FieldCell* cells = base != nullptr ? base->plainCells(column) : nullptr;
    unsigned char block[kBlockCells * (2 + sizeof(Variant::Value))];
    for (int start = 0; start < n; start += kBlockCells) {
        growth.update();
        const int end = std::min(n, start + kBlockCells);
        unsigned char* at = block;
        if (cells != nullptr) {
            for (int i = start; i < end; ++i) {
                const FieldCell& cell = cells[i];
                at = TableForm::writeFixedCell(at, type, width, cell.status, cell.value);
            }
        } else {
            for (int i = start; i < end; ++i) {
                Variant::Value value{};
                uint8_t status = 0;
                if (!store.cellAt(i, column, value, status)) return false;
                at = TableForm::writeFixedCell(at, type, width, status, value);
            }
        }
        const auto size = static_cast<unsigned>(at - block);
        if (out.writeBytes(block, size) != size) return false;
    }
    return true;
}

// Writes a text cell still held as the bytes it was read from (count word, then characters)
// as a variant writes the text.
bool writeStoredText(ByteArray& out, type::DATA_TYPE type, uint8_t status,
                     const unsigned char* stored) {
    uint32_t count = 0;
    std::memcpy(&count, stored, 4);
    const uint32_t length = count - 1;
    const unsigned char head[] = {status, static_cast<unsigned char>(type & 0xFF)};
    return out.writeBytes(head, 2) == 2 &&
           out.writeString(reinterpret_cast<const char*>(stored + 4), length) != 0;
}

// Writes the UTF-8 form of the wide characters [p, end) up to the first zero one, as
// ByteArray::writeString writes a wide text (a surrogate pair joined, any other character
// without a UTF-8 form as U+FFFD), at `out`, which has room for four bytes a character; answers
// where it ends.
unsigned char* encodeWide(const wchar_t* p, const wchar_t* end, unsigned char* out) {
    while (p < end) {
        const auto c = static_cast<char32_t>(*p++);
        if (c < 0x80) {
            if (c == 0) break;
            *out++ = static_cast<unsigned char>(c);
        } else if (c < 0x800) {
            *out++ = static_cast<unsigned char>(0xC0 | (c >> 6));
            *out++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000 && !kivcommon::isSurrogate(c)) {
            *out++ = static_cast<unsigned char>(0xE0 | (c >> 12));
            *out++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
            *out++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
        } else {
            char32_t code = c;
            if (kivcommon::isHighSurrogate(c) && p < end &&
                kivcommon::isLowSurrogate(static_cast<char32_t>(*p))) {
                code = kivcommon::joinSurrogates(c, static_cast<char32_t>(*p++));
            }
            if (kivcommon::isSurrogate(code) || code > 0x10FFFF) {
                std::memcpy(out, kivcommon::kReplacementUtf8, 3);
                out += 3;
                continue;
            }
            *out++ = static_cast<unsigned char>(0xF0 | (code >> 18));
            *out++ = static_cast<unsigned char>(0x80 | ((code >> 12) & 0x3F));
            *out++ = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F));
            *out++ = static_cast<unsigned char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

// Bytes of a form gathered into a block that is written with one call when full.
class FormBlock {
public:
    static constexpr size_t kBlock = 64 * 1024;

    FormBlock(ByteArray& out, GeometricGrowth& growth)
        : m_out(out), m_growth(growth), m_block(new unsigned char[kBlock]) {}

    ByteArray& out() { return m_out; }
    // Room for n bytes (at most kBlock) at the block's end; used() then takes what was filled.
    unsigned char* room(size_t n) {
        if (kBlock - m_used < n && !flush()) return nullptr;
        return m_block.get() + m_used;
    }
    void used(const unsigned char* end) { m_used = static_cast<size_t>(end - m_block.get()); }

    bool flush() {
        if (m_used == 0) return true;
        m_growth.update();
        const auto size = static_cast<unsigned>(m_used);
        m_used = 0;
        return m_out.writeBytes(m_block.get(), size) == size;
    }

private:
    ByteArray& m_out;
    GeometricGrowth& m_growth;
    std::unique_ptr<unsigned char[]> m_block;
    size_t m_used = 0;
};

// Writes a counted narrow text up to its first zero byte at `at` (room for 4 + size + 1 bytes),
// as ByteArray::writeString does; answers where it ends.
unsigned char* putNarrowText(unsigned char* at, const std::string& text) {
    const void* zero = std::memchr(text.data(), 0, text.size());
    const size_t length = zero != nullptr
                              ? static_cast<size_t>(static_cast<const char*>(zero) - text.data())
                              : text.size();
    const auto count = static_cast<uint32_t>(length) + 1;
    std::memcpy(at, &count, 4);
    if (length != 0) std::memcpy(at + 4, text.data(), length);
    at[4 + length] = 0;
    return at + 4 + length + 1;
}

// The cells of a text column as a variant writes them, gathered into blocks; a text too long
// for a block goes out alone.
class TextColumnWriter {
public:
    TextColumnWriter(ByteArray& out, type::DATA_TYPE type, GeometricGrowth& growth)
        : m_block(out, growth), m_type(type) {}

    bool write(uint8_t status, const Variant::Value& value) {
        if ((status & 1) == 0) {
            unsigned char* at = m_block.room(1);
            if (at == nullptr) return false;
            *at = status;
            m_block.used(at + 1);
            return true;
        }
        const std::string* narrow = m_type == type::TYPE_STR ? value.str : nullptr;
        const std::wstring* wide = m_type == type::TYPE_STR ? nullptr : value.wstr;
        // Head, count word, at most four bytes a character, terminator.
        const size_t room = 2 + 4 + (wide != nullptr ? 4 * wide->size() : 0) +
                            (narrow != nullptr ? narrow->size() : 0) + 1;
        if (room > FormBlock::kBlock) {
            return m_block.flush() && TableForm::writeCell(m_block.out(), m_type, status, value);
        }
        unsigned char* at = m_block.room(room);
        if (at == nullptr) return false;
        *at++ = status;
        *at++ = static_cast<unsigned char>(m_type & 0xFF);
        if (narrow != nullptr) {
            m_block.used(putNarrowText(at, *narrow));
            return true;
        }
        unsigned char* const characters = at + 4;
        unsigned char* end = characters;
        if (wide != nullptr) end = encodeWide(wide->data(), wide->data() + wide->size(), end);
        const auto count = static_cast<uint32_t>(end - characters) + 1;
        std::memcpy(at, &count, 4);
        *end++ = 0;
        m_block.used(end);
        return true;
    }

    // Writes a text cell still held as the bytes it was read from (count word, then
    // characters).
    bool writeStored(uint8_t status, const unsigned char* stored) {
        uint32_t count = 0;
        std::memcpy(&count, stored, 4);
        const size_t room = 2 + 4 + size_t(count - 1) + 1;
        if (count == 0 || room > FormBlock::kBlock) {
            return m_block.flush() && writeStoredText(m_block.out(), m_type, status, stored);
        }
        unsigned char* at = m_block.room(room);
        if (at == nullptr) return false;
        at[0] = status;
        at[1] = static_cast<unsigned char>(m_type & 0xFF);
        std::memcpy(at + 2, stored, 4 + size_t(count - 1));
        at[room - 1] = 0;
        m_block.used(at + room);
        return true;
    }

    bool flush() { return m_block.flush(); }

private:
    FormBlock m_block;
    const type::DATA_TYPE m_type;
};

// Each object's id and information word, gathered into blocks. Each id's characters lie in a
// heap block of their own: those of an id a few objects on are fetched while one is written.
bool writeObjects(ByteArray& out, const IProvider& store, int n, GeometricGrowth& growth) {
    FormBlock block(out, growth);
    for (int i = 0; i < n; ++i) {
        if (i + kTextLookAhead < n) __builtin_prefetch(store.objectId(i + kTextLookAhead).data());
        const std::string& id = store.objectId(i);
        uint32_t information = 0;
        store.getObjectInformation(i, information);
        const size_t room = 4 + id.size() + 1 + 4;
        if (room > FormBlock::kBlock) {
            if (!block.flush() || out.writeString(id) == 0 || out.write(information) != 4) {
                return false;
            }
            continue;
        }
        unsigned char* at = block.room(room);
        if (at == nullptr) return false;
        at = putNarrowText(at, id);
        std::memcpy(at, &information, 4);
        block.used(at + 4);
    }
    return block.flush();
}

// Starts loading the characters of the text cell at the index.
void prefetchText(const IProvider& store, const BaseProvider* base, int index, int column,
                  type::DATA_TYPE type) {
    Variant::Value value{};
    uint8_t status = 0;
    const unsigned char* stored = nullptr;
    const bool found = base != nullptr ? base->formCell(index, column, value, status, stored)
                                       : store.cellAt(index, column, value, status);
    if (!found || (status & 1) == 0) return;
    if (stored != nullptr) {
        __builtin_prefetch(stored);
        return;
    }
    if (type == type::TYPE_STR) {
        if (value.str != nullptr) __builtin_prefetch(value.str->data());
    } else if (value.wstr != nullptr) {
        __builtin_prefetch(value.wstr->data());
    }
}

// Starts loading the characters of a set text cell's text.
void prefetchCharacters(const FieldCell& cell, type::DATA_TYPE type) {
    if ((cell.status & 1) == 0) return;
    if (type == type::TYPE_STR) {
        if (cell.value.str != nullptr) __builtin_prefetch(cell.value.str->data());
    } else if (cell.value.wstr != nullptr) {
        __builtin_prefetch(cell.value.wstr->data());
    }
}

// The cells of a text column. Texts of the built-in store not read since they were read from a
// form are written from their bytes. The characters of a text a few cells on are fetched while
// one is written; held bytes lie in order and need no look-ahead.
bool writeTextColumn(ByteArray& out, const IProvider& store, int column, type::DATA_TYPE type,
                     int n, GeometricGrowth& growth) {
    const auto* base = dynamic_cast<const BaseProvider*>(&store);
    if (base != nullptr) base->settleHeldTexts(column);
    TextColumnWriter writer(out, type, growth);
    if (const FieldCell* cells = base != nullptr ? base->plainCells(column) : nullptr) {
        for (int i = 0; i < n; ++i) {
            if (i + kTextLookAhead < n) prefetchCharacters(cells[i + kTextLookAhead], type);
            if (!writer.write(cells[i].status, cells[i].value)) return false;
        }
        return writer.flush();
    }
    for (int i = 0; i < n; ++i) {
        Variant::Value value{};
        uint8_t status = 0;
        const unsigned char* stored = nullptr;
        if (base != nullptr ? !base->formCell(i, column, value, status, stored)
                            : !store.cellAt(i, column, value, status)) {
            return false;
        }
        if (stored == nullptr && i + kTextLookAhead < n) {
            prefetchText(store, base, i + kTextLookAhead, column, type);
        }
        if (stored != nullptr ? !writer.writeStored(status, stored)
                              : !writer.write(status, value)) {
            return false;
        }
    }
    return writer.flush();
}

bool readStatus(const ByteArray& in, uint8_t& status) {
    unsigned char raw = 0;
    if (in.read(&raw) == 0) return false;
    status = raw;
    return true;
}

// A count that the bytes left can hold, each entry taking at least `least` bytes.
bool tableReadCount(const ByteArray& in, unsigned least, int32_t& n) {
    return in.read(&n) == 4 && n >= 0 && static_cast<unsigned>(n) <= in.remaining() / least;
}

// The attribute block after a non-empty attribute meta id, read into `into`. A reload also
// needs every name to be an attribute of the definition the table has now (`current`).
bool readAttributes(const ByteArray& in, BTableMetaDefine& into, const BTableMetaDefine* current) {
    int32_t n = 0;
    // A name takes at least its length word, then the has-value byte.
    if (!tableReadCount(in, 5, n)) return false;
    for (int32_t i = 0; i < n; ++i) {
        std::wstring name;
        if (!in.readString(name)) return false;
        if (current != nullptr && !current->find(name).isValid()) return false;
        const BFieldDefine& define = into.find(name);
        if (!define.isValid()) return false;
        uint8_t has = 0;
        if (!readStatus(in, has)) return false;
        if (has == 0) continue;
        Variant value;
        if (!value.read(in)) return false;
        // A value of another kind than the attribute's is dropped.
        if (value.type() == define.type()) const_cast<BFieldDefine&>(define).setDefaultValue(value);
    }
    return true;
}

}  // namespace

// What a reader found in a form before it touches the table.
struct TableObjectImpl::Parsed {
    std::wstring name;
    std::wstring attrMetaId;
    std::unique_ptr<BTableMetaDefine> attributes;
    std::unique_ptr<IProvider> store;
    std::vector<std::string> newIds;
};

bool TableObjectImpl::write(ByteArray& out) const {
    if (!m_store) return false;
    try {
        const IProvider& store = *m_store;
        BTableMetaDefine& define = m_store->metaDefine();
        GeometricGrowth growth(out);
        if (out.write(kFormatNumber) != 4 || out.writeString(m_name) == 0) return false;
        if (!m_attrDefine) {
            if (out.writeString(std::wstring()) == 0) return false;
        } else {
            if (out.writeString(m_attrDefine->id()) == 0 ||
                out.write(static_cast<int32_t>(m_attrDefine->count())) != 4) {
                return false;
            }
            // Every attribute with the byte 1; an unset one as an invalid value.
            for (const auto& attribute : *m_attrDefine) {
                if (out.writeString(attribute.first) == 0 ||
                    out.write(static_cast<unsigned char>(1)) == 0 ||
                    !attribute.second->defaultValue().write(out)) {
                    return false;
                }
            }
        }
        if (out.writeString(define.id()) == 0) return false;
        const int n = store.count();
        if (out.write(static_cast<int32_t>(n)) != 4) return false;
        if (!writeObjects(out, store, n, growth)) return false;
        if (out.write(static_cast<int32_t>(define.count())) != 4) return false;
        // Column by column, each found once.
        for (const auto& field : define) {
            if (out.writeString(field.first) == 0) return false;
            const int column = field.second->index();
            const type::DATA_TYPE type = field.second->type();
            const unsigned width = fixedWidthOf(type);
            if (width != 0) {
                if (!writeFixedColumn(out, store, column, type, width, n, growth)) return false;
                continue;
            }
            const bool text = type == type::TYPE_STR || type == type::TYPE_WSTR;
            if (!text) {
                for (int i = 0; i < n; ++i) {
                    if (i % kGrowthRows == 0) growth.update();
                    Variant::Value value{};
                    uint8_t status = 0;
                    if (!store.cellAt(i, column, value, status) ||
                        !TableForm::writeCell(out, type, status, value)) {
                        return false;
                    }
                }
                continue;
            }
            if (!writeTextColumn(out, store, column, type, n, growth)) return false;
        }
        return true;
    } catch (const std::exception&) {
        logTableError(__LINE__, "write");
        return false;
    }
}

bool TableObjectImpl::parse(const ByteArray& in, bool skipUnknownFields, ReadMode mode,
                            Parsed& out) const {
    int32_t format = 0;
    if (in.read(&format) != 4 || format != kFormatNumber) return false;
    if (!in.readString(out.name)) return false;
    if (!in.readString(out.attrMetaId)) return false;
    if (!out.attrMetaId.empty()) {
        out.attributes = std::make_unique<BTableMetaDefine>();
        if (!out.attributes->load(out.attrMetaId)) return false;
        // A reload checks the names against the table's present definition too; a table
        // without one checks nothing more.
        const BTableMetaDefine* current = mode != ReadMode::REPLACE ? m_attrDefine.get() : nullptr;
        if (!readAttributes(in, *out.attributes, current)) return false;
    }
    std::wstring metaId;
    if (!in.readString(metaId)) return false;
    const BTableMetaDefine& own = m_store->metaDefine();
    if (mode != ReadMode::REPLACE && metaId != own.id()) return false;
    auto store = std::make_unique<BaseProvider>();
    if (metaId == own.id()) {
        store->metaDefine().copyFrom(own);
    } else if (!store->setMetaDefine(metaId)) {
        return false;
    }
    int32_t n = 0;
    // An object takes at least its id's length and its information word.
    if (!tableReadCount(in, 8, n)) return false;
    store->clearObjectIndex();
    store->reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        const char* text = nullptr;
        unsigned length = 0;
        uint32_t information = 0;
        if (!in.isValid() || !in.readText(text, length) || in.read(&information) != 4) {
            return false;
        }
        // Appended objects take new ids; the stored ones are dropped.
        if (mode == ReadMode::APPEND) {
            out.newIds.push_back(generateGuid());
            store->appendUnindexed(out.newIds.back(), information);
        } else {
            store->appendUnindexed(std::string(text, narrowTextLength(text, length)), information);
        }
    }
    // A repeated id is refused: a form of it could not be found again by id.
    if (!store->indexAppended()) return false;
    int32_t m = 0;
    if (!tableReadCount(in, 4, m)) return false;
    store->beginFormRead();
    // A field listed twice would overwrite its cells and mark them edited.
    std::set<std::wstring> listed;
    for (int32_t f = 0; f < m; ++f) {
        std::wstring field;
        if (!in.readString(field) || !listed.insert(field).second) return false;
        const BFieldDefine& define = store->metaDefine().find(field);
        const bool known = define.isValid();
        if (!known && !skipUnknownFields) return false;
        // A value of the field's own type is read straight into its cell.
        const bool inPlace = known && BaseProvider::readsInPlace(define);
        // Each cell takes at least its status byte.
        if (static_cast<unsigned>(n) > in.remaining()) return false;
        for (int32_t k = 0; k < n; ++k) {
            // Runs of cells of the field's own type are read in one pass, the others here.
            if (inPlace && (k = store->readColumnRun(k, n, define, in)) >= n) break;
            uint8_t status = 0;
            if (!readStatus(in, status)) return false;
            if ((status & 1) == 0) continue;
            if (inPlace) {
                unsigned char kind = 0;
                if (in.read(&kind) == 0) return false;
                if (kind == define.type()) {
                    if (!store->readValue(k, define, in)) return false;
                    continue;
                }
                in.setPosition(in.getPosition() - 1);
            }
            Variant value;
            if (!value.read(in)) return false;
            if (!known) continue;
            bool changed = false;
            if (store->setValueAt(k, define, field, value.type(), value.const_value(), changed) ==
                nullptr) {
                return false;
            }
        }
    }
    store->endFormRead();
    out.store = std::move(store);
    return true;
}

bool TableObjectImpl::parseGuarded(const ByteArray& in, bool skipUnknownFields, ReadMode mode,
                                   Parsed& out, const char* operation) const {
    if (!m_store) return false;
    NestingGuard nesting;
    if (nesting.tooDeep()) return false;
    try {
        // Read aside: bad input leaves the table as it was.
        return parse(in, skipUnknownFields, mode, out);
    } catch (const std::exception&) {
        logTableError(__LINE__, operation);
        return false;
    }
}

void TableObjectImpl::takeParsed(Parsed& parsed) {
    if (m_handler != nullptr) m_handler->clearLog();
    m_store = std::move(parsed.store);
    m_store->metaDefine().setTable(*m_creator);
    if (parsed.attributes) m_attrDefine = std::move(parsed.attributes);
    if (m_handler != nullptr) m_handler->onReset(0);
}

bool TableObjectImpl::read(const ByteArray& in, bool skipUnknownFields) {
    Parsed parsed;
    if (!parseGuarded(in, skipUnknownFields, ReadMode::REPLACE, parsed, "read")) return false;
    m_name = parsed.name;
    takeParsed(parsed);
    if (m_handler != nullptr) m_handler->onChanged(0);
    return true;
}

bool TableObjectImpl::readData(const ByteArray& in, bool skipUnknownFields) {
    Parsed parsed;
    if (!parseGuarded(in, skipUnknownFields, ReadMode::RELOAD, parsed, "readData")) return false;
    takeParsed(parsed);
    if (m_handler != nullptr) m_handler->onChanged(1);
    return true;
}

bool TableObjectImpl::appendData(const ByteArray& in, bool skipUnknownFields) {
    Parsed parsed;
    if (!parseGuarded(in, skipUnknownFields, ReadMode::APPEND, parsed, "appendData")) return false;
    IProvider& store = *m_store;
    const int before = store.count();
    const IProvider& from = *parsed.store;
    bool ok = true;
    try {
        std::vector<std::wstring> names;
        store.fields(names);
        const std::string* ignored = nullptr;
        for (int k = 0; ok && k < from.count(); ++k) {
            const std::string& id = from.objectId(k);
            uint32_t information = 0;
            from.getObjectInformation(k, information);
            const int index = store.appendObjectById(id);
            ok = index == before + k && store.setObjectIdAndInformation(index, id, information);
            for (size_t f = 0; ok && f < names.size(); ++f) {
                Variant::Value value{};
                uint8_t status = 0;
                const BFieldDefine* define =
                    from.peekValue(k, names[f], ignored, value, status, nullptr);
                if (define == nullptr || (status & 1) == 0) continue;
                bool changed = false;
                ok = store.setValue(index, names[f], define->type(), value, changed) != nullptr;
            }
        }
    } catch (const std::exception&) {
        logTableError(__LINE__, "appendData");
        ok = false;
    }
    if (!ok) {
        // Only the objects appended here go; those that were there stay.
        store.resize(before);
        return false;
    }
    if (parsed.attributes) m_attrDefine = std::move(parsed.attributes);
    if (m_handler != nullptr) {
        for (const std::string& id : parsed.newIds) m_handler->logNewObject(id);
        m_handler->onChanged(2);
    }
    return true;
}

}  // namespace kiv
