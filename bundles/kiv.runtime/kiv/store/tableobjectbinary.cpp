// The binary form of a table: name, attributes, record meta id, objects, then the cells field
// by field.

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

#include "kiv/base/bytearray.h"
#include "kiv/base/narrowtext.h"
#include "kiv/base/sysutils.h"
#include "kiv/log/log.h"
#include "kiv/store/baseprovider.h"
#include "kiv/store/formblock.h"
#include "kiv/store/formranges.h"
#include "kiv/store/ibtableeventhandler.h"
#include "kiv/store/objectentry.h"
#include "kiv/store/tableform.h"
#include "kiv/store/tableobjectimpl.h"
#include "kiv/store/textcolumnwriter.h"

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

// Rows between two updates of the growth step.
constexpr int kGrowthRows = 1024;

// Cells between the text written and the text whose characters are fetched.
constexpr int kTextLookAhead = 8;

// The cells of a column of fixed-width values as a variant writes them (status byte, then kind
// byte and value bytes of a set cell), gathered into blocks that are written with one call each.
bool writeFixedColumn(ByteArray& out, const IProvider& store, int column, type::DATA_TYPE type,
                      unsigned width, int n, GeometricGrowth& growth, RowBlockStarts* starts) {
    constexpr int kBlockCells = 1024;
    static_assert(TableObjectImpl::kBlockRows % kBlockCells == 0);
    const auto* base = dynamic_cast<const BaseProvider*>(&store);
    const FieldCell* cells = base != nullptr ? base->plainCells(column) : nullptr;
    unsigned char block[kBlockCells * (2 + sizeof(Variant::Value))];
    for (int start = 0; start < n; start += kBlockCells) {
        growth.update();
        const int end = std::min(n, start + kBlockCells);
        if (starts != nullptr) starts->cells(out.getLength(), static_cast<size_t>(end - start));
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

// Each object's id and information word, gathered into blocks. Each id's characters lie in a
// heap block of their own: those of an id a few objects on are fetched while one is written.
bool writeObjects(ByteArray& out, const IProvider& store, int n, GeometricGrowth& growth) {
    FormBlock block(out, growth);
    // The built-in store's ids held packed are written as their text without becoming strings.
    const auto* base = dynamic_cast<const BaseProvider*>(&store);
    if (base != nullptr && base->packedIds() == 0 && !base->idsInForm()) base = nullptr;
    char scratch[36];
    for (int i = 0; i < n; ++i) {
        std::string_view id;
        if (base != nullptr) {
            id = base->idView(static_cast<size_t>(i), scratch);
        } else {
            if (i + kTextLookAhead < n) {
                __builtin_prefetch(store.objectId(i + kTextLookAhead).data());
            }
            id = store.objectId(i);
        }
        uint32_t information = 0;
        store.getObjectInformation(i, information);
        const size_t room = 4 + id.size() + 1 + 4;
        if (room > FormBlock::kBlock) {
            if (!block.flush() || out.writeString(std::string(id)) == 0 ||
                out.write(information) != 4) {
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
void prefetchText(const IProvider& store, int index, int column, type::DATA_TYPE type) {
    Variant::Value value{};
    uint8_t status = 0;
    if (!store.cellAt(index, column, value, status) || (status & 1) == 0) return;
    if (type == type::TYPE_STR) {
        if (value.str != nullptr) __builtin_prefetch(value.str->data());
    } else if (value.wstr != nullptr) {
        __builtin_prefetch(value.wstr->data());
    }
}

// The cells of a text column; the built-in store hands out its own.
bool writeTextColumn(ByteArray& out, const IProvider& store, int column, type::DATA_TYPE type,
                     int n, GeometricGrowth& growth, RowBlockStarts* starts) {
    TextColumnWriter writer(out, type, growth);
    writer.noteBlocks(starts);
    if (const auto* base = dynamic_cast<const BaseProvider*>(&store)) {
        return base->writeTextCells(column, writer) && writer.flush();
    }
    for (int i = 0; i < n; ++i) {
        Variant::Value value{};
        uint8_t status = 0;
        if (!store.cellAt(i, column, value, status)) return false;
        if (i + kTextLookAhead < n) prefetchText(store, i + kTextLookAhead, column, type);
        const bool written = type == type::TYPE_STR ? writer.write(status, value.str)
                                                    : writer.write(status, value.wstr);
        if (!written) return false;
    }
    return writer.flush();
}

// The head of a column's directory in the blocked form: the rows of a block, the number of
// blocks, then room for where each block and the column's end lie, filled by fillDirectory.
bool writeDirectoryHead(ByteArray& out, int n, unsigned& at) {
    const uint32_t rows = TableObjectImpl::kBlockRows;
    const auto blocks = static_cast<uint32_t>((static_cast<uint32_t>(n) + rows - 1) / rows);
    if (out.write(rows) != 4 || out.write(blocks) != 4) return false;
    at = out.getLength();
    for (uint32_t i = 0; i <= blocks; ++i) {
        if (out.write(uint32_t(0)) != 4) return false;
    }
    return true;
}

bool fillDirectory(ByteArray& out, unsigned at, const RowBlockStarts& starts) {
    std::vector<uint32_t> places = starts.starts();
    places.push_back(out.getLength());
    uint32_t blocks = 0;
    std::memcpy(&blocks, out.getBuffer() + at - 4, 4);
    if (places.size() != static_cast<size_t>(blocks) + 1) return false;
    std::memcpy(out.getBuffer() + at, places.data(), 4 * places.size());
    return true;
}

// A column's directory in the blocked form, read and checked against the bytes: blocks of
// `rows` rows that cover the `n` objects, each at least a byte a cell, in order from the
// position after the directory; `starts` then holds where each block begins and the column
// ends.
bool readDirectory(const ByteArray& in, int32_t n, uint32_t& rows, std::vector<uint32_t>& starts) {
    uint32_t blocks = 0;
    if (in.read(&rows) != 4 || in.read(&blocks) != 4 || rows == 0) return false;
    if (blocks != (static_cast<uint64_t>(n) + rows - 1) / rows) return false;
    if (in.remaining() / 4 < static_cast<uint64_t>(blocks) + 1) return false;
    starts.resize(static_cast<size_t>(blocks) + 1);
    std::memcpy(starts.data(), in.getBuffer() + in.getPosition(), 4 * starts.size());
    in.setPosition(in.getPosition() + static_cast<unsigned>(4 * starts.size()));
    if (starts[0] != in.getPosition()) return false;
    for (uint32_t block = 0; block < blocks; ++block) {
        const uint64_t cells =
            std::min<uint64_t>(rows, static_cast<uint64_t>(n) - uint64_t(block) * rows);
        if (starts[block + 1] < starts[block] || starts[block + 1] - starts[block] < cells) {
            return false;
        }
    }
    return starts[blocks] <= in.getLength();
}

// The bytes of a form read range by range as they are asked for: each ask makes the bytes from
// the position on there; without ranges the whole form is there already.
class FormReach {
public:
    explicit FormReach(FormRanges* ranges) : ranges_(ranges) {}
    // The `n` bytes from the position (those the form has).
    bool next(const ByteArray& in, uint64_t n) {
        const uint64_t end = std::min<uint64_t>(in.getLength(), uint64_t(in.getPosition()) + n);
        return ranges_ == nullptr ||
               ranges_->need(in.getPosition(), static_cast<unsigned>(end), &why_);
    }
    // The bytes from the position up to `end`.
    bool upTo(const ByteArray& in, uint64_t end) {
        return end <= in.getPosition() || next(in, end - in.getPosition());
    }
    // A counted text at the position.
    bool text(const ByteArray& in) { return next(in, 4) && next(in, 4 + uint64_t(word(in, 0))); }
    // A column's directory at the position: its two words, then its places.
    bool directory(const ByteArray& in) {
        return next(in, 8) && next(in, 8 + 4 * (uint64_t(word(in, 4)) + 1));
    }
    bool all() { return ranges_ == nullptr || ranges_->needAll(&why_); }
    const std::wstring& why() const { return why_; }

private:
    // The word `skip` bytes past the position, 0 past the end.
    static uint32_t word(const ByteArray& in, unsigned skip) {
        uint32_t value = 0;
        if (in.remaining() >= skip + 4) std::memcpy(&value, in.getCurPtr() + skip, 4);
        return value;
    }
    FormRanges* ranges_;
    std::wstring why_;
};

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

// The cells of the rows `from` to `to` of a field as a form holds them, each of the field's own
// kind read in place where the field reads so, the others read as values and converted; an
// unknown field's are passed over.
bool readCells(const ByteArray& in, BaseProvider& store, const BFieldDefine& define,
               const std::wstring& field, bool known, bool inPlace, int32_t from, int32_t to) {
    for (int32_t k = from; k < to; ++k) {
        // Runs of cells of the field's own type are read in one pass, the others here.
        if (inPlace && (k = store.readColumnRun(k, to, define, in)) >= to) break;
        uint8_t status = 0;
        if (!readStatus(in, status)) return false;
        if ((status & 1) == 0) continue;
        if (inPlace) {
            unsigned char kind = 0;
            if (in.read(&kind) == 0) return false;
            if (kind == define.type()) {
                if (!store.readValue(k, define, in)) return false;
                continue;
            }
            in.setPosition(in.getPosition() - 1);
        }
        Variant value;
        if (!value.read(in)) return false;
        if (!known) continue;
        bool changed = false;
        if (store.setValueAt(k, define, field, value.type(), value.const_value(), changed) ==
            nullptr) {
            return false;
        }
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
    // The form's bytes when the store may keep them for its texts instead of a copy.
    ByteArray* form = nullptr;
    // The form's ranges, when its bytes are read as they are asked for, and why one was refused.
    std::shared_ptr<FormRanges> ranges;
    std::wstring refused;
};

bool TableObjectImpl::write(ByteArray& out, bool blocked, std::wstring* refused) const {
    if (!m_store) return false;
    try {
        const IProvider& store = *m_store;
        // A form no whole read would take is not written.
        const BaseProvider* base = BaseProvider::of(&store);
        std::wstring why;
        if (base != nullptr && !base->writable(why)) {
            logWriteRecord(L"btable",
                           L"TableObjectImpl::write: table " + m_store->metaDefine().id() + L": " +
                               why + L"; nothing is written",
                           1.0f);
            if (refused != nullptr) *refused = why;
            return false;
        }
        // A table of one block or less gains nothing by the blocked form: it is written in the
        // plain form, which earlier builds read too.
        blocked = blocked && static_cast<uint32_t>(store.count()) > kBlockRows;
        BTableMetaDefine& define = m_store->metaDefine();
        GeometricGrowth growth(out);
        if (out.write(blocked ? kBlockedFormatNumber : kFormatNumber) != 4 ||
            out.writeString(m_name) == 0) {
            return false;
        }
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
            unsigned directory = 0;
            if (blocked && !writeDirectoryHead(out, n, directory)) return false;
            RowBlockStarts blockStarts(kBlockRows);
            RowBlockStarts* const starts = blocked ? &blockStarts : nullptr;
            const int column = field.second->index();
            const type::DATA_TYPE type = field.second->type();
            const unsigned width = fixedWidthOf(type);
            const bool text = type == type::TYPE_STR || type == type::TYPE_WSTR;
            if (width != 0) {
                if (!writeFixedColumn(out, store, column, type, width, n, growth, starts)) {
                    return false;
                }
            } else if (text) {
                if (!writeTextColumn(out, store, column, type, n, growth, starts)) return false;
            }
            for (int i = 0; width == 0 && !text && i < n; ++i) {
                if (starts != nullptr) starts->cell(out.getLength());
                if (i % kGrowthRows == 0) growth.update();
                Variant::Value value{};
                uint8_t status = 0;
                if (!store.cellAt(i, column, value, status) ||
                    !TableForm::writeCell(out, type, status, value)) {
                    return false;
                }
            }
            if (blocked && !fillDirectory(out, directory, blockStarts)) return false;
        }
        return true;
    } catch (const std::exception&) {
        logTableError(__LINE__, "write");
        return false;
    }
}

bool TableObjectImpl::parse(const ByteArray& in, bool skipUnknownFields, ReadMode mode,
                            Parsed& out) const {
    FormReach reach(out.ranges.get());
    // Every range is asked for before it is read; a refused one fails the read, saying why.
    const auto refused = [&] {
        out.refused = reach.why();
        return false;
    };
    int32_t format = 0;
    if (!reach.next(in, 4)) return refused();
    if (in.read(&format) != 4 || (format != kFormatNumber && format != kBlockedFormatNumber)) {
        return false;
    }
    const bool blocked = format == kBlockedFormatNumber;
    // The plain form says nowhere where its parts lie: it is read whole.
    if (!blocked && !reach.all()) return refused();
    if (!reach.text(in)) return refused();
    if (!in.readString(out.name)) return false;
    if (!reach.text(in)) return refused();
    if (!in.readString(out.attrMetaId)) return false;
    // The attributes' values have lengths of their own kinds: the rest is read whole.
    if (!out.attrMetaId.empty() && !reach.all()) return refused();
    if (!out.attrMetaId.empty()) {
        out.attributes = std::make_unique<BTableMetaDefine>();
        if (!out.attributes->load(out.attrMetaId)) return false;
        // A reload checks the names against the table's present definition too; a table
        // without one checks nothing more.
        const BTableMetaDefine* current = mode != ReadMode::REPLACE ? m_attrDefine.get() : nullptr;
        if (!readAttributes(in, *out.attributes, current)) return false;
    }
    std::wstring metaId;
    if (!reach.text(in)) return refused();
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
    if (!reach.next(in, 4)) return refused();
    if (!tableReadCount(in, 8, n)) return false;
    store->clearObjectIndex();
    store->reserve(static_cast<size_t>(n));
    // A large table whose blocked form the store keeps reads its ids when first asked for. Its
    // objects' entries are BaseProvider::kFormObjectBytes each when it does; any other is read
    // with the rest whole.
    const bool deferrable =
        blocked && out.form != nullptr && static_cast<uint32_t>(n) > kBlockRows && in.isValid();
    if (deferrable && !reach.next(in, BaseProvider::kFormObjectBytes * uint64_t(n)))
        return refused();
    const bool idsLater = deferrable && store->deferObjects(in, n);
    if (!idsLater && !reach.all()) return refused();
    if (mode != ReadMode::APPEND && !idsLater) {
        if (!in.isValid() || !store->readObjects(in, n)) return false;
    }
    for (int32_t i = 0; mode == ReadMode::APPEND && i < n; ++i) {
        const char* text = nullptr;
        unsigned length = 0;
        uint32_t information = 0;
        if (!in.isValid() || !in.readText(text, length) || in.read(&information) != 4) {
            return false;
        }
        // Appended objects take new ids; the stored ones are dropped.
        out.newIds.push_back(generateGuid());
        store->appendUnindexed(out.newIds.back(), information);
    }
    // A repeated id is refused: a form of it could not be found again by id. The cells are
    // given as the columns are read.
    if (!store->indexAppended(true)) return false;
    int32_t m = 0;
    if (!reach.next(in, 4)) return refused();
    if (!tableReadCount(in, 4, m)) return false;
    store->beginFormRead();
    // A field listed twice would overwrite its cells and mark them edited.
    std::set<std::wstring> listed;
    for (int32_t f = 0; f < m; ++f) {
        std::wstring field;
        if (!reach.text(in)) return refused();
        if (!in.readString(field) || !listed.insert(field).second) return false;
        const BFieldDefine& define = store->metaDefine().find(field);
        const bool known = define.isValid();
        if (!known && !skipUnknownFields) return false;
        // A value of the field's own type is read straight into its cell.
        const bool inPlace = known && BaseProvider::readsInPlace(define);
        uint32_t rows = 0;
        std::vector<uint32_t> starts;
        if (blocked && !reach.directory(in)) return refused();
        if (blocked && !readDirectory(in, n, rows, starts)) return false;
        if (blocked && !known) {
            in.setPosition(starts.back());
            continue;
        }
        // A large table whose form the store keeps reads a block's cells when first asked for.
        if (blocked && inPlace && out.form != nullptr && static_cast<uint32_t>(n) > rows &&
            store->deferColumn(define, rows, starts)) {
            in.setPosition(starts.back());
            continue;
        }
        // A column read now is read whole.
        if (blocked && !reach.upTo(in, starts.back())) return refused();
        if (known && !inPlace) store->giveCells(define);
        // Each cell takes at least its status byte.
        if (static_cast<unsigned>(n) > in.remaining()) return false;
        // A blocked form's blocks one by one, each to end where the next begins.
        const int64_t step = blocked ? rows : std::max<int64_t>(n, 1);
        for (int64_t from = 0; from < n; from += step) {
            const auto to = static_cast<int32_t>(std::min<int64_t>(n, from + step));
            if (!readCells(in, *store, define, field, known, inPlace, static_cast<int32_t>(from),
                           to)) {
                return false;
            }
            if (blocked && in.getPosition() != starts[static_cast<size_t>(from / step) + 1]) {
                return false;
            }
        }
    }
    store->endFormRead(out.form, out.ranges);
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
    return reload(in, skipUnknownFields, nullptr);
}

bool TableObjectImpl::takeData(ByteArray& in, bool skipUnknownFields,
                               std::shared_ptr<FormRanges> ranges, std::wstring* why) {
    return reload(in, skipUnknownFields, &in, std::move(ranges), why);
}

bool TableObjectImpl::reload(const ByteArray& in, bool skipUnknownFields, ByteArray* form,
                             std::shared_ptr<FormRanges> ranges, std::wstring* why) {
    Parsed parsed;
    parsed.form = form;
    parsed.ranges = std::move(ranges);
    if (!parseGuarded(in, skipUnknownFields, ReadMode::RELOAD, parsed, "readData")) {
        if (why != nullptr) *why = parsed.refused;
        return false;
    }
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
                    from.peekFieldValue(k, names[f], value, status, nullptr);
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
