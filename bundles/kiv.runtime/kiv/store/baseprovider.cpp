#include "kiv/store/baseprovider.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <set>
#include <string_view>
#include <unordered_set>

#include "kiv/base/bytearray.h"
#include "kiv/base/codepage.h"
#include "kiv/base/narrowtext.h"
#include "kiv/base/sysutils.h"
#include "kiv/base/textutils.h"
#include "kiv/data/record.h"
#include "kiv/log/log.h"
#include "kiv/store/btable.h"
#include "kiv/store/formranges.h"
#include "kiv/store/tableobjectimpl.h"
#include "kiv/store/textcolumnwriter.h"
#include "kivcommon/utf8.h"

namespace kiv {

using data::Variant;
using type::DATA_TYPE;

namespace {

const std::string& emptyId() {
    static const std::string* const empty = new std::string;
    return *empty;
}

bool isDynamic(const BFieldDefine& define) {
    return define.define().fieldType() == BFIELD_DYNAMIC;
}

constexpr uint64_t kUndecodedTag = 1;
// How far ahead of a column's cell its form's bytes are asked for.
constexpr size_t kReadAhead = 1024;
constexpr uint64_t kUndecodedWide = 2;
// The held bytes first reserved for each wide cell of the rows reserved, and at most in all.
constexpr size_t kHeldBytesPerCell = 64;
constexpr size_t kMostHeldBytesReserved = size_t(64) << 20;

// A text whose bytes read back as a text that writes the same bytes again: no zero byte, and
// well-formed UTF-8 for a wide text.
bool keepsItsBytes(const char* text, unsigned length, DATA_TYPE type) {
    if (std::memchr(text, 0, length) != nullptr) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    return type == type::TYPE_STR || kivcommon::isValidUtf8(p, p + length);
}

// The counted text at the position when it can be held as its bytes: at least one character,
// whole before the data ends. Whether the bytes write back unchanged (keepsItsBytes) is asked
// only when the table is written.
bool readHeldText(const ByteArray& in, const char*& text, unsigned& length) {
    return in.readText(text, length) && length != 0;
}

// The characters of held bytes (the count word, then the characters) and their number.
const char* heldText(const unsigned char* held, uint32_t& length) {
    uint32_t count = 0;
    std::memcpy(&count, held, 4);
    length = count - 1;
    return reinterpret_cast<const char*>(held + 4);
}

// Appends a wide text of at least one character to `held` as a held text's bytes (the count
// word, then the UTF-8 characters), when they read back as the same text; answers whether it
// did, with `offset` where they start. The text is coded in place, in room for its longest form
// that the resize leaves unwritten.
template <class HeldBytes>
bool holdWideText(HeldBytes& held, const std::wstring& text, size_t& offset) {
    offset = held.size();
    held.resize(offset + 4 + 4 * text.size());
    unsigned char* const count = held.data() + offset;
    bool exact = true;
    const unsigned char* const end =
        kivcommon::encodeUtf8To(text.data(), text.data() + text.size(), count + 4, exact);
    const auto used = static_cast<size_t>(end - count);
    const auto counted = static_cast<uint32_t>(used - 4) + 1;
    std::memcpy(count, &counted, 4);
    held.resize(exact ? offset + used : offset);
    return exact;
}

// A fixed-width value as a variant reads it: the bytes into a zeroed slot, a bool as 0 or 1.
Variant::Value fixedValue(const unsigned char* bytes, unsigned width, DATA_TYPE type) {
    Variant::Value value{};
    std::memcpy(&value, bytes, width);
    if (type == type::TYPE_BOOL) value.b = value.b != 0 ? 1 : 0;
    return value;
}

// Marks the object as holding a cell; readers of a store reading deferred blocks load the
// state bytes meanwhile (the writers of the bytes hold the decode lock).
inline void markWritten(uint8_t* states, int row) {
    const uint8_t state = states[row];
    if ((state & OBJECT_WRITTEN) == 0) {
        __atomic_store_n(&states[row], static_cast<uint8_t>(state | OBJECT_WRITTEN),
                         __ATOMIC_RELAXED);
    }
}

// Reads the cells of a fixed-width column from `row` on as readColumnRun does (`at` at the
// status byte of the row's cell), with the width known when compiled. With `Push` the column
// holds the rows before `row` alone and each cell read is added to it.
template <unsigned Width, bool Push>
int readFixedRun(const unsigned char* bytes, size_t end, DATA_TYPE type, FieldColumn& column,
                 uint8_t* states, int row, int to, size_t& at) {
    for (; row < to && at < end; ++row) {
        if ((bytes[at] & 1) == 0) {
            if (Push) column.emplace_back();
            ++at;
            continue;
        }
        if (end - at < 2 + Width || static_cast<DATA_TYPE>(bytes[at + 1]) != type) break;
        if (!Push) {
            const FieldCell& cell = column[static_cast<size_t>(row)];
            if (cell.status != 0 || cell.value.u64 != 0) break;
        }
        FieldCell& cell = Push ? column.emplace_back() : column[static_cast<size_t>(row)];
        cell.value = fixedValue(bytes + at + 2, Width, type);
        cell.status = statusAfterWrite(0);
        markWritten(states, row);
        at += 2 + Width;
    }
    return row;
}

using FixedRun = int (*)(const unsigned char*, size_t, DATA_TYPE, FieldColumn&, uint8_t*, int, int,
                         size_t&);

// readFixedRun for the width; null for a width it has no form for.
template <bool Push>
FixedRun fixedRunOf(unsigned width) {
    switch (width) {
        case 1:
            return readFixedRun<1, Push>;
        case 2:
            return readFixedRun<2, Push>;
        case 4:
            return readFixedRun<4, Push>;
        case 8:
            return readFixedRun<8, Push>;
        default:
            return nullptr;
    }
}

}  // namespace

BaseProvider::BaseProvider() : m_define(std::make_unique<BTableMetaDefine>()) {
    forgetMadeFormRows();
}

void BaseProvider::forgetMadeFormRows() {
    for (std::atomic<int32_t>& made : m_madeFormRows) made.store(-1, std::memory_order_relaxed);
}

BaseProvider::~BaseProvider() {
    clearAll(true);
}

void BaseProvider::fields(std::vector<std::wstring>& names) const {
    m_define->fields(names);
}

bool BaseProvider::setField(int column, const BFieldDefine* define) {
    readAllDeferred();
    if (define == nullptr) {
        const BFieldDefine& present = m_define->find(column);
        if (!present.isValid()) return false;
        return removeField(present.name());
    }
    if (define->name().empty()) return false;
    if (m_define->find(define->name()).isValid()) removeField(define->name());
    const BFieldDefine& stored = m_define->set(column, *define);
    if (!stored.isValid()) return false;
    const auto at = static_cast<size_t>(stored.index());
    if (!m_objects.empty() && at <= m_columns.size()) {
        m_columns.insert(m_columns.begin() + stored.index(), FieldColumn(m_objects.size()));
    }
    // Held cells keep their bytes: the columns' marks move with the columns.
    for (std::vector<uint8_t>* marks : {&m_undecodedColumns, &m_checkedColumns}) {
        if (at < marks->size()) marks->insert(marks->begin() + stored.index(), 0);
    }
    return true;
}

bool BaseProvider::setMetaDefine(const std::wstring& metaId) {
    if (metaId == m_define->id()) return true;
    // Loaded aside so that an unknown id leaves the fields and objects as they are.
    auto loaded = std::make_unique<BTableMetaDefine>();
    if (!loaded->load(metaId)) return false;
    // The values go with the definitions they were stored under.
    clearAll(false);
    m_define = std::move(loaded);
    return true;
}

bool BaseProvider::removeField(const std::wstring& name) {
    readAllDeferred();
    const BFieldDefine& define = m_define->find(name);
    if (!define.isValid()) return false;
    const int column = define.index();
    const DATA_TYPE type = define.type();
    const std::wstring realName = define.name();
    const auto at = static_cast<size_t>(column);
    if (column >= 0 && at < m_columns.size()) {
        for (FieldCell& cell : m_columns[at]) releaseCell(at, cell, type);
        m_columns.erase(m_columns.begin() + column);
        // Without columns no object holds a cell.
        if (m_columns.empty()) {
            for (uint8_t& state : m_states) state &= static_cast<uint8_t>(~OBJECT_WRITTEN);
        }
    }
    // The other columns' held cells keep their bytes, their marks moving with them.
    for (std::vector<uint8_t>* marks : {&m_undecodedColumns, &m_checkedColumns}) {
        if (column >= 0 && at < marks->size()) marks->erase(marks->begin() + column);
    }
    m_define->remove(realName);
    return true;
}

bool BaseProvider::resize(int n) {
    if (n < 0) return false;
    while (count() > n) remove(count() - 1);
    while (count() < n) appendNew();
    return true;
}

void BaseProvider::pushObject(std::string id, uint8_t state) {
    readAllDeferred();
    // The columns are empty while there are no objects; the first object sizes them.
    if (m_objects.empty()) m_columns.resize(static_cast<size_t>(m_define->count()));
    if (id.empty()) state |= OBJECT_NO_ID;
    m_objects.push_back(ObjectEntry{std::move(id), 0});
    m_states.push_back(state);
    for (FieldColumn& column : m_columns) column.emplace_back();
}

void BaseProvider::setId(size_t index, const std::string& id) {
    // The callers make the id first; a row still packed stops counting as packed all the same.
    m_objects[index].id = id;
    uint8_t& state = m_states[index];
    if ((state & OBJECT_ID_PACKED) != 0) {
        m_packedIds.store(m_packedIds.load(std::memory_order_relaxed) - 1,
                          std::memory_order_relaxed);
    }
    state = static_cast<uint8_t>(id.empty() ? state | OBJECT_NO_ID : state & ~OBJECT_NO_ID);
    state &= static_cast<uint8_t>(~OBJECT_ID_PACKED);
}

void BaseProvider::unpackId(size_t index) const {
    char text[36];
    ObjectIdIndex::textOf(m_idIndex.packedAt(index), text);
    const_cast<std::string&>(m_objects[index].id).assign(text, sizeof text);
    // Cleared last: a reader that sees the bit clear finds the string made.
    __atomic_store_n(&const_cast<uint8_t&>(m_states[index]),
                     static_cast<uint8_t>(stateOf(index) & ~OBJECT_ID_PACKED), __ATOMIC_RELEASE);
}

const std::string& BaseProvider::madeId(size_t index) const {
    std::lock_guard<std::mutex> lock(m_decodeLock);
    if ((stateOf(index) & OBJECT_ID_IN_FORM) != 0) {
        const char* text = formIdText(index);
        const_cast<std::string&>(m_objects[index].id).assign(text, narrowTextLength(text, 36));
        // Cleared last: a reader that sees the bit clear finds the string made.
        __atomic_store_n(&const_cast<uint8_t&>(m_states[index]),
                         static_cast<uint8_t>(stateOf(index) & ~OBJECT_ID_IN_FORM),
                         __ATOMIC_RELEASE);
        const uint32_t next = m_madeFormNext.fetch_add(1, std::memory_order_relaxed);
        m_madeFormRows[next % kMadeFormRows].store(static_cast<int32_t>(index),
                                                   std::memory_order_release);
        return m_objects[index].id;
    }
    if ((stateOf(index) & OBJECT_ID_PACKED) == 0) return m_objects[index].id;
    unpackId(index);
    m_packedIds.fetch_sub(1, std::memory_order_release);
    m_idIndex.made(static_cast<int>(index));
    return m_objects[index].id;
}

std::string_view BaseProvider::idView(size_t index, char (&scratch)[36]) const {
    if (isFormId(index)) {
        const char* text = formIdText(index);
        return std::string_view(text, narrowTextLength(text, 36));
    }
    if (!isPackedId(index)) return m_objects[index].id;
    // The packed bytes stay while the store is only read, whoever makes the string meanwhile.
    ObjectIdIndex::textOf(m_idIndex.packedAt(index), scratch);
    return std::string_view(scratch, sizeof scratch);
}

void BaseProvider::makeIds() {
    readAllDeferred();
    if (m_packedIds.load(std::memory_order_relaxed) == 0) return;
    for (size_t i = 0; i < m_objects.size(); ++i) {
        if ((m_states[i] & OBJECT_ID_PACKED) != 0) unpackId(i);
    }
    m_packedIds.store(0, std::memory_order_release);
}

int BaseProvider::addObject(std::string id) {
    const int index = count();
    // The id's slot lies anywhere in a large index: it loads while the object is added.
    const ObjectIdIndex::Key key = ObjectIdIndex::keyOf(id);
    m_idIndex.prefetch(key);
    pushObject(std::move(id), 0);
    m_idIndex.insert(key, m_objects.back().id, index, m_objects);
    return index;
}

int BaseProvider::appendNew() {
    const int index = count();
    std::string id = generateGuid();
    const ObjectIdIndex::Key key = ObjectIdIndex::keyOf(id);
    pushObject(std::move(id), 0);
    m_idIndex.insertNew(key, m_objects.back().id, index, m_objects);
    return index;
}

void BaseProvider::reserve(size_t n) {
    readAllDeferred();
    m_objects.reserve(n);
    m_states.reserve(n);
    m_idIndex.reserve(n);
    const auto fields = static_cast<size_t>(m_define->count());
    if (m_columns.size() < fields) m_columns.resize(fields, FieldColumn(m_objects.size()));
    for (FieldColumn& column : m_columns) column.reserve(n);
}

void BaseProvider::appendUnindexed(std::string id, uint32_t information) {
    // The columns get their cells in indexAppended, all at once, and the index its slots; the
    // id's key is made now, while the id is in cache.
    const uint8_t state = id.empty() ? OBJECT_NO_ID : 0;
    const int row = count();
    m_objects.push_back(ObjectEntry{std::move(id), information});
    m_states.push_back(state);
    m_idIndex.noteRow(m_objects.back().id, row);
}

// Inline for the loop of readObjects, which counts the ids it holds packed once at its end.
inline bool BaseProvider::appendReadId(const char* text, unsigned length, uint32_t information) {
    const int row = count();
    if (!m_idIndex.noteGuidRow(text, length, row)) {
        appendUnindexed(std::string(text, narrowTextLength(text, length)), information);
        return false;
    }
    // A GUID text has no zero byte: its string would keep all its characters. The entry is
    // made in place, its string empty until asked for.
    m_objects.emplace_back().information = information;
    m_states.push_back(OBJECT_ID_PACKED);
    return true;
}

bool BaseProvider::readObjects(const ByteArray& in, int n) {
    const unsigned char* bytes = in.getBuffer();
    const size_t end = in.getLength();
    size_t at = in.getPosition();
    if (at > end) return false;
    size_t packed = 0;
    bool whole = true;
    for (int i = 0; i < n; ++i) {
        __builtin_prefetch(bytes + std::min(at + kReadAhead, end));
        size_t text = 0;
        uint32_t length = 0;
        uint32_t information = 0;
        if (!readCountedText(bytes, end, at, text, length) || end - at < 4) {
            whole = false;
            break;
        }
        std::memcpy(&information, bytes + at, 4);
        at += 4;
        if (appendReadId(reinterpret_cast<const char*>(bytes + text), length, information)) {
            ++packed;
        }
    }
    // The store is still being filled: no reader looks at the count yet.
    m_packedIds.store(m_packedIds.load(std::memory_order_relaxed) + packed,
                      std::memory_order_relaxed);
    if (!whole) return false;
    in.setPosition(static_cast<unsigned>(at));
    return true;
}

bool BaseProvider::deferObjects(const ByteArray& in, int n) {
    const unsigned char* bytes = in.getBuffer();
    const size_t at = in.getPosition();
    constexpr size_t kObject = kFormObjectBytes;
    if (n <= 0 || at > in.getLength() || (in.getLength() - at) / kObject < static_cast<size_t>(n)) {
        return false;
    }
    const size_t before = m_objects.size();
    // A fixed stride, which the processor reads ahead of itself: a prefetch per object made the
    // loop slower by about a quarter.
    for (size_t i = 0; i < static_cast<size_t>(n); ++i) {
        const unsigned char* object = bytes + at + kObject * i;
        uint32_t count = 0;
        std::memcpy(&count, object, 4);
        if (count != 37 || object[4] == 0) {
            m_objects.resize(before);
            m_states.resize(before);
            return false;
        }
        std::memcpy(&m_objects.emplace_back().information, object + 41, 4);
        m_states.push_back(OBJECT_ID_IN_FORM);
    }
    m_formIdsAt = at;
    m_formHeldIds = true;
    m_idsInForm.store(true, std::memory_order_release);
    in.setPosition(static_cast<unsigned>(at + kObject * static_cast<size_t>(n)));
    return true;
}

void BaseProvider::letFormGo() {
    m_formHeldIds = false;
    if (m_undecodedCells.load(std::memory_order_relaxed) != 0) {
        copyHeldSource();
    } else {
        freeUndecoded();
    }
}

bool BaseProvider::writable(std::wstring& why) const {
    readAllDeferred();
    {
        std::lock_guard<std::mutex> lock(m_decodeLock);
        if (m_blockRefused) {
            why = L"a block of the stored form was refused, and its rows lack the field's cells";
            if (!m_refusedRead.empty()) why += L" (" + m_refusedRead + L")";
            return false;
        }
        if (!m_repeatedId) return true;
    }
    // The repeat may have gone since with a change of the id or its row.
    std::unordered_set<std::string_view> seen;
    seen.reserve(m_objects.size());
    for (size_t i = 0; i < m_objects.size(); ++i) {
        const std::string& id = idOf(i);
        if (!id.empty() && !seen.insert(id).second) {
            why = L"the table holds an object id twice";
            return false;
        }
    }
    std::lock_guard<std::mutex> lock(m_decodeLock);
    m_repeatedId = false;
    return true;
}

void BaseProvider::copyRefusals(BaseProvider& copy, bool allObjects) const {
    readAllDeferred();
    std::lock_guard<std::mutex> lock(m_decodeLock);
    copy.m_blockRefused = m_blockRefused.load();
    copy.m_refusedRead = m_refusedRead;
    // A copy of some objects found by id holds each id once.
    copy.m_repeatedId = allObjects && m_repeatedId;
}

void BaseProvider::takeBlockRefusal(const IProvider& source) {
    const BaseProvider* base = of(&source);
    if (base == nullptr || base == this) return;
    // Called per copied field: a table without a refused block costs no lock.
    if (!base->m_blockRefused.load(std::memory_order_acquire)) return;
    bool refused = false;
    std::wstring why;
    {
        std::lock_guard<std::mutex> lock(base->m_decodeLock);
        refused = base->m_blockRefused;
        if (refused) why = base->m_refusedRead;
    }
    if (!refused) return;
    std::lock_guard<std::mutex> lock(m_decodeLock);
    m_blockRefused = true;
    if (m_refusedRead.empty()) m_refusedRead = std::move(why);
}

void BaseProvider::indexFormIds() const {
    std::unique_lock<std::mutex> lock(m_decodeLock);
    if (!m_idsInForm.load(std::memory_order_relaxed)) return;
    auto& self = const_cast<BaseProvider&>(*this);
    const size_t n = m_objects.size();
    // Noted in row order, as a read notes them; the rows' states change only once all are
    // noted, so that readers go on reading the ids from the form meanwhile.
    std::vector<uint8_t> packed(n, 0);
    size_t packedCount = 0;
    for (size_t i = 0; i < n; ++i) {
        const char* text = formIdText(i);
        if (self.m_idIndex.noteGuidRow(text, 36, static_cast<int>(i))) {
            packed[i] = (stateOf(i) & OBJECT_ID_IN_FORM) != 0;
            packedCount += packed[i];
            continue;
        }
        std::string& id = self.m_objects[i].id;
        if ((stateOf(i) & OBJECT_ID_IN_FORM) != 0) id.assign(text, narrowTextLength(text, 36));
        self.m_idIndex.noteRow(id, static_cast<int>(i));
    }
    if (!self.m_idIndex.placeNotedWhenNeeded(m_objects)) m_repeatedId = true;
    m_packedIds.fetch_add(packedCount, std::memory_order_release);
    for (size_t i = 0; i < n; ++i) {
        const uint8_t state = stateOf(i);
        if ((state & OBJECT_ID_IN_FORM) == 0) continue;
        const auto made = static_cast<uint8_t>((state & ~OBJECT_ID_IN_FORM) |
                                               (packed[i] != 0 ? OBJECT_ID_PACKED : 0));
        __atomic_store_n(&self.m_states[i], made, __ATOMIC_RELEASE);
    }
    // The form stays: readers may still be reading ids from it without the lock (idView).
    m_idsInForm.store(false, std::memory_order_release);
    const bool repeated = m_repeatedId;
    lock.unlock();
    if (repeated) {
        logWriteRecord(L"btable",
                       L"BaseProvider: the stored form holds an object id twice; a look-up of it "
                       L"finds the first of its objects, and the table is not written",
                       1.0f);
    }
}

void BaseProvider::appendUnindexed(const char* text, unsigned length, uint32_t information) {
    if (appendReadId(text, length, information)) {
        m_packedIds.store(m_packedIds.load(std::memory_order_relaxed) + 1,
                          std::memory_order_relaxed);
    }
}

bool BaseProvider::indexAppended(bool cellsByRead) {
    if (!m_objects.empty()) {
        m_columns.resize(static_cast<size_t>(m_define->count()));
        for (FieldColumn& column : m_columns) {
            if (cellsByRead) {
                column.reserve(m_objects.size());
            } else {
                column.resize(m_objects.size());
            }
        }
    }
    return m_idIndex.placeNotedWhenNeeded(m_objects);
}

void BaseProvider::giveCells(const BFieldDefine& define) {
    const auto column = static_cast<size_t>(define.index());
    if (column >= m_columns.size()) m_columns.resize(column + 1);
    if (m_columns[column].size() < m_objects.size()) m_columns[column].resize(m_objects.size());
}

bool BaseProvider::readsInPlace(const BFieldDefine& define) {
    const DATA_TYPE type = define.type();
    if (isDynamic(define)) return false;
    return type == type::TYPE_STR || type == type::TYPE_WSTR || fixedWidthOf(type) != 0;
}

bool BaseProvider::readValue(int index, const BFieldDefine& define, const ByteArray& in) {
    if (!validIndex(index) || !readsInPlace(define)) return false;
    const DATA_TYPE type = define.type();
    FieldCell& cell = writableCell(index, define.index());
    const uint8_t old = cell.status;
    bool read = false;
    if ((type == type::TYPE_STR || type == type::TYPE_WSTR) &&
        keepUndecoded(cell, static_cast<size_t>(define.index()), type, in)) {
        read = true;
    } else if (type == type::TYPE_STR) {
        if (cell.value.str == nullptr) cell.value.str = m_texts.narrow.make();
        read = in.readString(*cell.value.str);
    } else if (type == type::TYPE_WSTR) {
        if (cell.value.wstr == nullptr) cell.value.wstr = m_texts.wide.make();
        read = in.readString(*cell.value.wstr);
    } else {
        const unsigned width = fixedWidthOf(type);
        const unsigned at = in.getPosition();
        read = in.remaining() >= width;
        if (read) {
            cell.value = fixedValue(in.getBuffer() + at, width, type);
            in.setPosition(at + width);
        }
    }
    if (!read) {
        releaseCell(static_cast<size_t>(define.index()), cell, type);
        return false;
    }
    cell.status = statusAfterWrite(old);
    return true;
}

int BaseProvider::readColumnRun(int from, int to, const BFieldDefine& define, const ByteArray& in) {
    const DATA_TYPE type = define.type();
    const auto column = static_cast<size_t>(define.index());
    if (from < 0 || from >= to || to > count()) return from;
    if (column >= m_columns.size()) m_columns.resize(column + 1, FieldColumn(m_objects.size()));
    FieldColumn& cells = m_columns[column];
    // A column a read fills row by row holds the rows before this one alone.
    const auto first = static_cast<size_t>(from);
    if (cells.size() > first && cells.size() < static_cast<size_t>(to)) cells.resize(to);
    const bool push = cells.size() <= first;
    if (push) cells.resize(first);
    uint8_t* states = m_states.data();
    const unsigned char* bytes = in.getBuffer();
    const size_t end = in.getLength();
    size_t at = in.getPosition();
    int row = from;
    const bool text = type == type::TYPE_STR || type == type::TYPE_WSTR;
    const unsigned width = text ? 0 : fixedWidthOf(type);
    const FixedRun fixedRun = push ? fixedRunOf<true>(width) : fixedRunOf<false>(width);
    if (!text && fixedRun != nullptr) {
        row = fixedRun(bytes, end, type, cells, states, row, to, at);
    } else if (text) {
        size_t kept = 0;
        const uint64_t kind = (type == type::TYPE_WSTR ? kUndecodedWide : 0) | kUndecodedTag;
        // Once the form is the one whose copy holds the texts, a text's place in the copy is
        // found here as holdBytes finds it, and the copy's end noted once after the run.
        bool inForm = false;
        size_t heldTo = 0;
        for (; row < to && at < end; ++row) {
            // Each cell's place follows from the one before: the bytes a few cells on are
            // asked for ahead.
            __builtin_prefetch(bytes + std::min(at + kReadAhead, end));
            if ((bytes[at] & 1) == 0) {
                if (push) cells.emplace_back();
                ++at;
                continue;
            }
            // The count word, then at least one character.
            const size_t value = at + 2;
            if (end - at < 2 || static_cast<DATA_TYPE>(bytes[at + 1]) != type) break;
            if (!push) {
                const FieldCell& cell = cells[static_cast<size_t>(row)];
                if (cell.status != 0 || cell.value.u64 != 0) break;
            }
            size_t next = value;
            size_t characters = 0;
            uint32_t length = 0;
            if (!readCountedText(bytes, end, next, characters, length) || length == 0) break;
            FieldCell& cell = push ? cells.emplace_back() : cells[static_cast<size_t>(row)];
            if (inForm) {
                cell.value.u64 = (uint64_t(value - m_heldFrom) << 2) | kind;
                heldTo = characters + length;
            } else {
                cell.value.u64 = holdBytes(in, value, length, type);
                inForm = bytes == m_heldSource && value >= m_heldFrom;
            }
            cell.status = statusAfterWrite(0);
            markWritten(states, row);
            ++kept;
            at = next;
        }
        m_heldTo = std::max(m_heldTo, heldTo);
        if (kept != 0) markUndecoded(column, kept);
    }
    // The cell the caller reads next.
    if (push && row < to) cells.resize(static_cast<size_t>(row) + 1);
    in.setPosition(static_cast<unsigned>(at));
    return row;
}

FieldCell& BaseProvider::writableCell(int index, int column) {
    readAllDeferred();
    if (static_cast<size_t>(column) >= m_columns.size()) {
        m_columns.resize(static_cast<size_t>(column) + 1, FieldColumn(m_objects.size()));
    }
    m_states[static_cast<size_t>(index)] |= OBJECT_WRITTEN;
    return readableCell(static_cast<size_t>(column), static_cast<size_t>(index));
}

int BaseProvider::append(std::string& id) {
    const int index = appendNew();
    id = m_objects.back().id;
    return index;
}

bool BaseProvider::remove(int index) {
    if (!validIndex(index)) return false;
    readAllDeferred();
    const auto at = static_cast<size_t>(index);
    eraseId(idOf(at), index);
    releaseCells(index);
    for (FieldColumn& column : m_columns) column.erase(column.begin() + index);
    m_objects.erase(m_objects.begin() + index);
    m_states.erase(m_states.begin() + index);
    return true;
}

void BaseProvider::eraseId(const std::string& id, int index) {
    m_idIndex.erase(id, index, m_objects);
    if (index + 1 < count()) m_idIndex.closeGap(index);
}

void BaseProvider::releaseCells(int index) {
    readAllDeferred();
    if (!isWritten(index)) return;
    for (const auto& field : *m_define) {
        const size_t column = static_cast<size_t>(field.second->index());
        if (column < m_columns.size()) {
            releaseCell(column, m_columns[column][static_cast<size_t>(index)],
                        field.second->type());
        }
    }
    m_states[static_cast<size_t>(index)] &= static_cast<uint8_t>(~OBJECT_WRITTEN);
}

void BaseProvider::clearAll(bool clearDefine) {
    m_idIndex.clear();
    m_idsInForm.store(false, std::memory_order_release);
    m_formHeldIds = false;
    m_repeatedId = false;
    m_blockRefused = false;
    forgetMadeFormRows();
    m_deferred.clear();
    m_readRows.store(kAllRead, std::memory_order_release);
    for (const auto& field : *m_define) {
        const size_t column = static_cast<size_t>(field.second->index());
        const DATA_TYPE type = field.second->type();
        // Plain values need no release: the columns go whole.
        // Texts go with their pool below.
        if (column >= m_columns.size() || !ownsValue(type) || type == type::TYPE_STR ||
            type == type::TYPE_WSTR) {
            continue;
        }
        for (FieldCell& cell : m_columns[column]) {
            if (cell.value.u64 != 0) clearCell(cell, type, m_texts);
        }
    }
    m_columns.clear();
    m_columns.shrink_to_fit();
    m_objects.clear();
    m_objects.shrink_to_fit();
    m_states.clear();
    m_states.shrink_to_fit();
    m_texts.clear();
    freeUndecoded();
    m_undecodedCells.store(0, std::memory_order_release);
    m_packedIds.store(0, std::memory_order_release);
    if (clearDefine) m_define->clear();
}

const std::string& BaseProvider::objectId(int index) const {
    return validIndex(index) ? idOf(static_cast<size_t>(index)) : emptyId();
}

int BaseProvider::objectIndex(const std::string& id) const {
    if (m_idsInForm.load(std::memory_order_acquire)) {
        // An id a reader just made, in one of the first rows, is looked up without indexing
        // every id: the first row whose id in the form is the same answers, as the index would.
        for (const std::atomic<int32_t>& made : m_madeFormRows) {
            const int32_t row = made.load(std::memory_order_acquire);
            if (row < 0 || row >= kMadeFormScan || static_cast<size_t>(row) >= m_objects.size() ||
                (__atomic_load_n(&m_states[static_cast<size_t>(row)], __ATOMIC_ACQUIRE) &
                 OBJECT_ID_IN_FORM) != 0 ||
                m_objects[static_cast<size_t>(row)].id != id) {
                continue;
            }
            for (int32_t first = 0;; ++first) {
                const char* text = formIdText(static_cast<size_t>(first));
                if (std::string_view(text, narrowTextLength(text, 36)) == id) return first;
            }
        }
        indexFormIds();
    }
    return m_idIndex.find(id, m_objects);
}

bool BaseProvider::setObjectInformation(int index, uint32_t information) {
    if (!validIndex(index)) return false;
    m_objects[static_cast<size_t>(index)].information = information;
    return true;
}

bool BaseProvider::getObjectInformation(int index, uint32_t& information) const {
    if (!validIndex(index)) return false;
    information = m_objects[static_cast<size_t>(index)].information;
    return true;
}

const BFieldDefine* BaseProvider::findField(int index, const std::wstring& field) const {
    if (!validIndex(index)) return nullptr;
    const BFieldDefine& define = m_define->find(field);
    return define.isValid() ? &define : nullptr;
}

const BFieldDefine* BaseProvider::getValue(int index, const std::wstring& field, std::string& id,
                                           Variant::Value& value, uint8_t& status,
                                           const BMetaDefine::Field** realField) const {
    const std::string* own = nullptr;
    const BFieldDefine* define = peekValue(index, field, own, value, status, realField);
    if (define != nullptr) id = *own;
    return define;
}

bool BaseProvider::cellAt(int index, int column, Variant::Value& value, uint8_t& status) const {
    if (!validIndex(index) || column < 0 || column >= m_define->count()) return false;
    status = 0;
    value = Variant::Value{};
    if (static_cast<size_t>(column) >= m_columns.size()) return true;
    const FieldCell& cell = readableCell(static_cast<size_t>(column), static_cast<size_t>(index));
    status = cell.status;
    if ((status & 1) != 0) value = cell.value;
    return true;
}

const FieldCell* BaseProvider::plainCells(int column) const {
    readAllDeferred();
    const auto at = static_cast<size_t>(column);
    if (column < 0 || column >= m_define->count() || at >= m_columns.size()) return nullptr;
    if (m_undecodedCells.load(std::memory_order_acquire) != 0 && holdsUndecoded(at)) {
        return nullptr;
    }
    return m_columns[at].data();
}

bool BaseProvider::writeTextCells(int column, TextColumnWriter& writer) const {
    readAllDeferred();
    const auto at = static_cast<size_t>(column);
    if (column < 0 || column >= m_define->count()) return false;
    const size_t n = m_objects.size();
    if (at >= m_columns.size()) {
        for (size_t i = 0; i < n; ++i) {
            if (!writer.write(0, static_cast<const std::wstring*>(nullptr))) return false;
        }
        return true;
    }
    settleHeldTexts(column);
    const FieldCell* cells = m_columns[at].data();
    const DATA_TYPE type = m_define->find(column).type();
    const auto write = [&writer, type](const FieldCell& cell) {
        return type == type::TYPE_STR ? writer.write(cell.status, cell.value.str)
                                      : writer.write(cell.status, cell.value.wstr);
    };
    // The characters of a text object a few cells on are fetched while one is written; held
    // bytes lie in order and need no look-ahead.
    constexpr size_t kAhead = 8;
    const auto prefetch = [cells, type, n](size_t i) {
        if (i >= n || (cells[i].status & 1) == 0) return;
        if (type == type::TYPE_STR) {
            if (cells[i].value.str != nullptr) __builtin_prefetch(cells[i].value.str->data());
        } else if (cells[i].value.wstr != nullptr) {
            __builtin_prefetch(cells[i].value.wstr->data());
        }
    };
    if (m_undecodedCells.load(std::memory_order_acquire) == 0 || !holdsUndecoded(at)) {
        for (size_t i = 0; i < n; ++i) {
            prefetch(i + kAhead);
            if (!write(cells[i])) return false;
        }
        return true;
    }
    std::lock_guard<std::mutex> lock(m_decodeLock);
    for (size_t i = 0; i < n; ++i) {
        const FieldCell& cell = cells[i];
        if (isUndecoded(at, cell)) {
            if (!writer.writeStored(cell.status, heldBytes() + (cell.value.u64 >> 2))) {
                return false;
            }
            continue;
        }
        if (i + kAhead < n && !isUndecoded(at, cells[i + kAhead])) prefetch(i + kAhead);
        if (!write(cell)) return false;
    }
    return true;
}

const FieldCell& BaseProvider::readableCell(size_t column, size_t index) const {
    needRow(index);
    const FieldCell& cell = m_columns[column][index];
    // The marks change only with the store: a column without one needs no lock.
    if (m_undecodedCells.load(std::memory_order_acquire) == 0 || !holdsUndecoded(column)) {
        return cell;
    }
    // A decoded cell stays so: only a held one takes the lock. The decode publishes the text
    // with its value.
    if ((__atomic_load_n(&cell.value.u64, __ATOMIC_ACQUIRE) & kUndecodedTag) == 0) return cell;
    std::lock_guard<std::mutex> lock(m_decodeLock);
    if (!isUndecoded(column, cell)) return cell;
    decode(const_cast<FieldCell&>(cell));
    // The last held text read: its bytes go, unless deferred blocks still read from them. The
    // columns' marks stay, as readers may be looking at them without the lock.
    if (m_undecodedCells.load(std::memory_order_relaxed) == 0 &&
        m_readRows.load(std::memory_order_relaxed) == kAllRead && !m_formHeldIds) {
        HeldBytes().swap(m_undecoded);
        dropKeptForm();
    }
    return cell;
}

FieldCell& BaseProvider::readableCell(size_t column, size_t index) {
    readAllDeferred();
    FieldCell& cell = m_columns[column][index];
    // A change has the store to itself: no reader decodes at the same time.
    if (m_undecodedCells.load(std::memory_order_relaxed) != 0 && isUndecoded(column, cell)) {
        copyHeldSource();
        decode(cell);
        if (m_undecodedCells.load(std::memory_order_relaxed) == 0) freeUndecoded();
    }
    return cell;
}

void BaseProvider::decode(FieldCell& cell) const {
    const uint64_t tag = cell.value.u64;
    uint32_t length = 0;
    const char* text = heldText(heldBytes() + (tag >> 2), length);
    Variant::Value value{};
    if ((tag & kUndecodedWide) != 0) {
        value.wstr = m_texts.wide.make();
        utf8ToUnicode(text, static_cast<int>(length), *value.wstr);
    } else {
        value.str = m_texts.narrow.make();
        value.str->assign(text, narrowTextLength(text, length));
    }
    // Readers that find the cell decoded read it without the lock.
    __atomic_store_n(&cell.value.u64, value.u64, __ATOMIC_RELEASE);
    m_undecodedCells.fetch_sub(1, std::memory_order_release);
}

void BaseProvider::freeUndecoded() {
    m_undecoded.clear();
    m_undecoded.shrink_to_fit();
    m_undecodedColumns.clear();
    m_undecodedColumns.shrink_to_fit();
    m_checkedColumns.clear();
    dropKeptForm();
}

void BaseProvider::copyHeldSource() {
    if (m_heldSource == nullptr) return;
    const size_t copied = m_heldFrom + m_undecoded.size();
    // Bytes read as asked for: the texts lie in blocks read, the bytes between them are asked
    // for too (a refused range holds no text the copy is read for).
    if (m_formRanges != nullptr && m_heldTo > copied) {
        m_formRanges->need(static_cast<unsigned>(copied), static_cast<unsigned>(m_heldTo));
    }
    if (m_heldTo > copied) {
        m_undecoded.insert(m_undecoded.end(), m_heldSource + copied, m_heldSource + m_heldTo);
    }
    if (m_keptForm) {
        dropKeptForm();
    }
}

void BaseProvider::dropKeptForm() const {
    m_keptForm.reset();
    m_formRanges.reset();  // after the form that borrows its bytes
    m_heldSource = nullptr;
}

void BaseProvider::keepForm(ByteArray& form, std::shared_ptr<FormRanges> ranges) {
    m_keptForm = std::make_unique<ByteArray>();
    if (ranges != nullptr && form.getBuffer() == ranges->bytes().getBuffer()) {
        // The bytes stay with the ranges, which read them as they are asked for.
        m_keptForm->attach(&ranges->bytes());
        m_formRanges = std::move(ranges);
        form.detach();
    } else {
        *m_keptForm = std::move(form);
    }
    m_heldSource = m_keptForm->getBuffer();
}

void BaseProvider::endFormRead(ByteArray* form, std::shared_ptr<FormRanges> ranges) {
    m_formRead = false;
    std::vector<bool> deferred(m_columns.size(), false);
    for (const DeferredColumn& column : m_deferred) {
        deferred[static_cast<size_t>(column.define->index())] = true;
    }
    // The columns of fields the form does not list, and the rows after a short read.
    for (size_t column = 0; column < m_columns.size(); ++column) {
        if (deferred[column]) continue;
        if (m_columns[column].size() < m_objects.size()) m_columns[column].resize(m_objects.size());
    }
    if (!m_deferred.empty() || m_idsInForm.load(std::memory_order_relaxed)) {
        // The deferred blocks, the ids and the held texts are read where the form holds them. The
        // columns' marks are all there before any reader looks at them.
        // Texts held as the form was read count from its start (holdBytes); else from the
        // first deferred text column, which a copy of the held texts then starts with.
        const bool held = m_heldSource != nullptr;
        keepForm(*form, std::move(ranges));
        if (!held) m_heldFrom = m_keptForm->getLength();
        m_undecodedColumns.resize(m_columns.size(), 0);
        m_checkedColumns.resize(m_columns.size(), 0);
        for (const DeferredColumn& column : m_deferred) {
            const DATA_TYPE type = column.define->type();
            if (type == type::TYPE_STR || type == type::TYPE_WSTR) {
                m_undecodedColumns[static_cast<size_t>(column.define->index())] = 1;
                if (!held) m_heldFrom = std::min<size_t>(m_heldFrom, column.starts.front());
            }
        }
        m_heldTo = std::max(m_heldTo, m_heldFrom);
        m_readRows.store(m_deferred.empty() ? kAllRead : 0, std::memory_order_release);
        return;
    }
    if (form != nullptr && m_heldSource != nullptr && m_heldSource == form->getBuffer() &&
        m_undecoded.empty() && 2 * (m_heldTo - m_heldFrom) >= form->getLength()) {
        // The texts are read where the form holds them: no copy of them.
        keepForm(*form, std::move(ranges));
        return;
    }
    copyHeldSource();
    m_heldSource = nullptr;
    if (m_undecoded.capacity() - m_undecoded.size() > m_undecoded.size() / 8) {
        m_undecoded.shrink_to_fit();
    }
}

bool BaseProvider::deferColumn(const BFieldDefine& define, uint32_t rows,
                               std::vector<uint32_t> starts) {
    if (!readsInPlace(define) || rows == 0 || (!m_deferred.empty() && rows != m_deferredRows) ||
        m_heldSource != nullptr || !m_undecoded.empty()) {
        return false;
    }
    const auto column = static_cast<size_t>(define.index());
    if (column >= m_columns.size()) m_columns.resize(column + 1);
    m_columns[column].reserve(m_objects.size());
    m_deferredRows = rows;
    m_deferred.push_back(DeferredColumn{&define, std::move(starts)});
    return true;
}

void BaseProvider::readDeferredRows(size_t rows) const {
    std::vector<RefusedBlock> refused;
    {
        std::lock_guard<std::mutex> lock(m_decodeLock);
        readDeferredRowsLocked(rows, refused);
    }
    // The records are log lines only: a getter does not throw for want of memory to make them.
    try {
        for (const RefusedBlock& block : refused) {
            // The table's name where its data set gave it one, with its meta id.
            const std::wstring name = block.define->source().name();
            const std::wstring table =
                name.empty() ? m_define->id() : name + L" (" + m_define->id() + L")";
            logWriteRecord(L"btable",
                           L"BaseProvider: table " + table + L": the cells of field " +
                               block.define->name() + L", rows " + std::to_wstring(block.from) +
                               L" to " + std::to_wstring(block.to - 1) +
                               L", are not whole in the stored form or could not be read" +
                               (block.why.empty() ? std::wstring() : L" (" + block.why + L")") +
                               L"; the rows keep no value of it",
                           1.0f);
        }
    } catch (const std::bad_alloc&) {
    }
}

void BaseProvider::readDeferredRowsLocked(size_t rows, std::vector<RefusedBlock>& refused) const {
    const size_t read = m_readRows.load(std::memory_order_relaxed);
    if (read == kAllRead || read >= rows) return;
    auto& self = const_cast<BaseProvider&>(*this);
    const size_t n = m_objects.size();
    const size_t block = m_deferredRows;
    const size_t to = rows >= n ? n : std::min(n, (rows + block - 1) / block * block);
    for (size_t from = read; from < to; from += block) {
        for (const DeferredColumn& column : m_deferred) {
            self.readDeferredBlock(column, from / block, refused);
        }
    }
    if (to < n) {
        m_readRows.store(to, std::memory_order_release);
        return;
    }
    self.m_deferred.clear();
    m_readRows.store(kAllRead, std::memory_order_release);
    // No held text left to read from the form, and no id ever read from it: it goes.
    if (m_undecodedCells.load(std::memory_order_relaxed) == 0 && !m_formHeldIds) {
        dropKeptForm();
    }
}

bool BaseProvider::readDeferredBlock(const DeferredColumn& deferred, size_t block,
                                     std::vector<RefusedBlock>& refused) {
    const ByteArray& in = *m_keptForm;
    const BFieldDefine& define = *deferred.define;
    const auto from = block * m_deferredRows;
    const size_t to = std::min(m_objects.size(), from + m_deferredRows);
    // Cells left by a read of the block that threw are read again.
    dropCells(define, from, m_columns[static_cast<size_t>(define.index())].size());
    in.setPosition(deferred.starts[block]);
    // The getters that read a row do not throw: a block whose read ran out of memory is refused
    // as one that does not read whole.
    bool whole = false;
    std::wstring why;
    try {
        // Bytes read as they are asked for are asked for first; a refused range refuses the block.
        whole = (m_formRanges == nullptr ||
                 m_formRanges->need(deferred.starts[block], deferred.starts[block + 1], &why)) &&
                readBlockCells(static_cast<int>(from), static_cast<int>(to), define, in) &&
                in.getPosition() == deferred.starts[block + 1];
    } catch (const std::bad_alloc&) {
    }
    if (whole) return true;
    if (m_refusedRead.empty()) m_refusedRead = why;
    // A block that does not read whole is refused: its rows keep no cell of the field, and the
    // store is not written while it lacks them.
    m_blockRefused = true;
    dropCells(define, from, to);
    m_columns[static_cast<size_t>(define.index())].resize(to);
    try {
        refused.push_back(RefusedBlock{&define, from, to, why});
    } catch (const std::bad_alloc&) {
    }
    return false;
}

void BaseProvider::dropCells(const BFieldDefine& define, size_t from, size_t to) {
    const auto column = static_cast<size_t>(define.index());
    FieldColumn& cells = m_columns[column];
    for (size_t row = from; row < std::min(to, cells.size()); ++row) {
        FieldCell& cell = cells[row];
        if (isUndecoded(column, cell)) {
            cell.value = Variant::Value{};
            m_undecodedCells.fetch_sub(1, std::memory_order_release);
        } else {
            clearCell(cell, define.type(), m_texts);
        }
        cell.status = 0;
    }
    if (cells.size() > from) cells.resize(from);
}

bool BaseProvider::readBlockCells(int from, int to, const BFieldDefine& define,
                                  const ByteArray& in) {
    const DATA_TYPE type = define.type();
    const auto column = static_cast<size_t>(define.index());
    for (int row = from; row < to; ++row) {
        row = readColumnRun(row, to, define, in);
        if (row >= to) return true;
        // The cell the run stopped at is there, empty, `in` at its status byte.
        unsigned char status = 0;
        unsigned char kind = 0;
        if (in.read(&status) == 0) return false;
        if ((status & 1) == 0) continue;
        if (in.read(&kind) == 0) return false;
        FieldCell& cell = m_columns[column][static_cast<size_t>(row)];
        bool read = false;
        if (kind == type && type == type::TYPE_STR) {
            cell.value.str = m_texts.narrow.make();
            read = in.readString(*cell.value.str);
        } else if (kind == type && type == type::TYPE_WSTR) {
            cell.value.wstr = m_texts.wide.make();
            read = in.readString(*cell.value.wstr);
        } else if (kind != type) {
            // A value of another kind converts as a write of it would.
            in.setPosition(in.getPosition() - 1);
            Variant value;
            bool changed = false;
            read = value.read(in) && (storeCellValue(value.type(), value.const_value(), type,
                                                     cell.value, changed, m_texts) ||
                                      value.type() == type::TYPE_UNKNOW);
            if (read && value.type() == type::TYPE_UNKNOW) continue;
        }
        if (!read) return false;
        cell.status = statusAfterWrite(0);
        markWritten(m_states.data(), row);
    }
    return true;
}

void BaseProvider::settleHeldTexts(int column) const {
    readAllDeferred();
    const auto at = static_cast<size_t>(column);
    if (m_undecodedCells.load(std::memory_order_acquire) == 0 || !holdsUndecoded(at)) return;
    std::lock_guard<std::mutex> lock(m_decodeLock);
    if (m_checkedColumns.size() <= at) m_checkedColumns.resize(at + 1, 0);
    if (m_checkedColumns[at] != 0) return;
    const DATA_TYPE type = m_define->find(column).type();
    for (const FieldCell& cell : m_columns[at]) {
        if (!isUndecoded(at, cell)) continue;
        uint32_t length = 0;
        const char* text = heldText(heldBytes() + (cell.value.u64 >> 2), length);
        // Bytes that would not write back as they are become their text now.
        if (!keepsItsBytes(text, length, type)) decode(const_cast<FieldCell&>(cell));
    }
    m_checkedColumns[at] = 1;
}

void BaseProvider::releaseCell(size_t column, FieldCell& cell, DATA_TYPE type) {
    if (isUndecoded(column, cell)) {
        cell.value = Variant::Value{};
        cell.status = 0;
        if (m_undecodedCells.fetch_sub(1, std::memory_order_release) == 1) freeUndecoded();
        return;
    }
    clearCell(cell, type, m_texts);
}

bool BaseProvider::keepUndecoded(FieldCell& cell, size_t column, DATA_TYPE type,
                                 const ByteArray& in) {
    const unsigned start = in.getPosition();
    const char* text = nullptr;
    unsigned length = 0;
    if (!readHeldText(in, text, length)) {
        in.setPosition(start);
        return false;
    }
    if (cell.status != 0 || cell.value.u64 != 0) releaseCell(column, cell, type);
    cell.value.u64 = holdBytes(in, start, length, type);
    markUndecoded(column, 1);
    return true;
}

uint64_t BaseProvider::holdBytes(const ByteArray& in, size_t at, unsigned length, DATA_TYPE type) {
    const unsigned char* bytes = in.getBuffer();
    const size_t size = 4 + static_cast<size_t>(length);
    // The texts of a form read are found in one copy of the form from the first of them on,
    // made up to the last of them in one piece (copyHeldSource); any other is appended.
    if (m_formRead && m_undecoded.empty() && m_heldSource == nullptr) {
        m_heldSource = bytes;
        // Deferred columns before this text hold theirs from the same start.
        m_heldFrom = m_deferred.empty() ? at : 0;
        m_heldTo = at;
    }
    uint64_t offset = 0;
    if (bytes == m_heldSource && at >= m_heldFrom) {
        m_heldTo = std::max(m_heldTo, at + size);
        offset = at - m_heldFrom;
    } else {
        copyHeldSource();
        m_heldSource = nullptr;  // the copy no longer follows the form
        offset = m_undecoded.size();
        m_undecoded.insert(m_undecoded.end(), bytes + at, bytes + at + size);
    }
    return (offset << 2) | (type == type::TYPE_WSTR ? kUndecodedWide : 0) | kUndecodedTag;
}

void BaseProvider::markUndecoded(size_t column, size_t cells, bool wellFormed) {
    if (m_undecodedColumns.size() <= column) m_undecodedColumns.resize(column + 1, 0);
    // Marked before a deferred block is read: readers look at the mark meanwhile.
    if (m_undecodedColumns[column] == 0) m_undecodedColumns[column] = 1;
    // New read bytes are asked again whether they write back unchanged.
    if (!wellFormed && column < m_checkedColumns.size()) m_checkedColumns[column] = 0;
    // A change has the store to itself: no reader counts down at the same time.
    m_undecodedCells.store(m_undecodedCells.load(std::memory_order_relaxed) + cells,
                           std::memory_order_release);
}

const BFieldDefine* BaseProvider::peekValue(int index, const std::wstring& field,
                                            const std::string*& id, Variant::Value& value,
                                            uint8_t& status,
                                            const BMetaDefine::Field** realField) const {
    const BFieldDefine* define = peekFieldValue(index, field, value, status, realField);
    if (define != nullptr) id = &idOf(static_cast<size_t>(index));
    return define;
}

const BFieldDefine* BaseProvider::peekFieldValue(int index, const std::wstring& field,
                                                 Variant::Value& value, uint8_t& status,
                                                 const BMetaDefine::Field** realField) const {
    const BFieldDefine* define = findField(index, field);
    if (define == nullptr) return nullptr;
    static const FieldCell empty;
    const size_t column = static_cast<size_t>(define->index());
    const FieldCell* cell =
        column < m_columns.size() ? &readableCell(column, static_cast<size_t>(index)) : &empty;
    status = cell->status;
    value = (status & 1) != 0 ? cell->value : Variant::Value{};
    if (isDynamic(*define)) {
        const BMetaDefine::Field* part = nullptr;
        const bool found = resolveDynamicPart(*cell, *define, field, value, part);
        if (realField != nullptr) {
            *realField = part == &BMetaDefine::Field::nil() ? nullptr : part;
        }
        if (!found && part != &BMetaDefine::Field::nil()) status = 0;
    } else if (realField != nullptr) {
        *realField = &define->define();
    }
    return define;
}

bool BaseProvider::resolveDynamicPart(const FieldCell& cell, const BFieldDefine& define,
                                      const std::wstring& name, Variant::Value& value,
                                      const BMetaDefine::Field*& part) const {
    const BMetaDefine::Field& field = define.define();
    const data::Record* record = cell.value.record;
    if (record == nullptr) {
        part = &BMetaDefine::Field::nil();
        return false;
    }
    if (!name.empty() && name.back() == L'*') {
        part = &field.dynamicTypeField();
        return true;
    }
    const size_t at = name.rfind(L'@');
    if (at == std::wstring::npos) {
        part = &field;
        return true;
    }
    bool found = false;
    if (at + 1 == name.size()) {
        part = &field.getDynamicFieldValue(*record, value, found);
    } else {
        part = &field.getDynamicFieldValue(*record, toString(name.substr(at + 1)), value, found);
    }
    return found;
}

bool BaseProvider::writeDynamicPart(FieldCell& cell, const BFieldDefine& define,
                                    const std::wstring& name, DATA_TYPE kind,
                                    const Variant::Value& value) const {
    const BMetaDefine::Field& field = define.define();
    if (cell.value.record == nullptr) cell.value.record = new data::Record;
    data::Record& record = *cell.value.record;
    if (!name.empty() && name.back() == L'*') {
        if (kind == type::TYPE_STR) {
            return field.setDynamicFieldType(record, value.str != nullptr ? *value.str : "");
        }
        if (kind == type::TYPE_WSTR) {
            return field.setDynamicFieldType(record,
                                             value.wstr != nullptr ? toString(*value.wstr) : "");
        }
        return true;
    }
    const size_t at = name.rfind(L'@');
    if (at == std::wstring::npos) return false;
    if (at + 1 == name.size()) return field.setDynamicFieldValue(record, kind, value);
    return field.setDynamicFieldValue(record, toString(name.substr(at + 1)), kind, value);
}

const BFieldDefine* BaseProvider::setValue(int index, const std::wstring& field, DATA_TYPE kind,
                                           const Variant::Value& value, bool& changed) {
    const BFieldDefine* define = findField(index, field);
    if (define == nullptr) return nullptr;
    return setValueAt(index, *define, field, kind, value, changed);
}

const BFieldDefine* BaseProvider::setValueAt(int index, const BFieldDefine& column,
                                             const std::wstring& field, DATA_TYPE kind,
                                             const Variant::Value& value, bool& changed) {
    if (!validIndex(index)) return nullptr;
    const BFieldDefine* define = &column;
    FieldCell& cell = writableCell(index, define->index());
    const uint8_t old = cell.status;
    // A dynamic field named whole takes a whole record, as the binary form stores it.
    const bool part = isDynamic(*define) && !(kind == define->type() && field == define->name());
    if (part) {
        if (writeDynamicPart(cell, *define, field, kind, value)) {
            cell.status = statusAfterWrite(old);
            changed = true;
            return define;
        }
    } else if (old == 0 && cell.value.u64 == 0 && kind == type::TYPE_WSTR &&
               define->type() == type::TYPE_WSTR && value.wstr != nullptr && !value.wstr->empty() &&
               !m_formRead) {
        // A wide text written into an empty cell waits as its bytes, as a read one does, until
        // it is first read: no text object and no heap block of characters for it before.
        if (holdWrittenText(cell, static_cast<size_t>(define->index()), index, *value.wstr)) {
            changed = true;
            return define;
        }
        if (storeCellValue(kind, value, define->type(), cell.value, changed, m_texts)) {
            changed = true;
            cell.status = statusAfterWrite(old);
            return define;
        }
    } else if (storeCellValue(kind, value, define->type(), cell.value, changed, m_texts)) {
        if (!changed && old == 0) changed = true;
        cell.status = statusAfterWrite(old);
        return define;
    }
    if (kind != type::TYPE_UNKNOW) return nullptr;
    changed = (old & 1) != 0;
    clearCell(cell, define->type(), m_texts);
    return define;
}

bool BaseProvider::holdWrittenText(FieldCell& cell, size_t column, int index,
                                   const std::wstring& text) {
    // Appended to the copy, which a kept form's texts must be in first.
    copyHeldSource();
    if (m_undecoded.capacity() == 0) {
        // Room for a short text in each wide cell of the reserved rows from this one on, taken
        // at once: room not written takes no memory.
        size_t wideFields = 0;
        for (const auto& each : *m_define) {
            if (each.second->type() == type::TYPE_WSTR) ++wideFields;
        }
        const size_t rows = m_objects.capacity() - static_cast<size_t>(index);
        m_undecoded.reserve(
            std::min(kMostHeldBytesReserved, rows * wideFields * kHeldBytesPerCell));
    }
    size_t offset = 0;
    if (!holdWideText(m_undecoded, text, offset)) return false;
    cell.value.u64 = (uint64_t(offset) << 2) | kUndecodedWide | kUndecodedTag;
    markUndecoded(column, 1, true);
    cell.status = statusAfterWrite(cell.status);
    return true;
}

BaseProvider::CellWrite BaseProvider::writeOtherCell(int index, const FieldHandle& field,
                                                     DATA_TYPE kind, const Variant::Value& value,
                                                     bool readOnly) {
    // This class itself, as of() found it: its own checks, without calls through the interface.
    if (!BaseProvider::holds(field)) return CellWrite::kStale;
    if (readOnly || !BaseProvider::hasObjectId(index)) return CellWrite::kRefused;
    readAllDeferred();
    const BFieldDefine& define = *field.define;
    const DATA_TYPE type = define.type();
    const auto column = static_cast<size_t>(define.index());
    const auto row = static_cast<size_t>(index);
    // A handle names no dynamic field: a first wide text of the field's own type is held in
    // place, as setValueAt would put it (a plain value went straight in in writeCell).
    if (kind == type && column < m_columns.size()) {
        FieldCell& cell = m_columns[column][row];
        if (type == type::TYPE_WSTR && cell.status == 0 && cell.value.u64 == 0 &&
            value.wstr != nullptr && !value.wstr->empty() && !m_formRead) {
            m_states[row] |= OBJECT_WRITTEN;
            if (holdWrittenText(cell, column, index, *value.wstr)) return CellWrite::kWritten;
        }
    }
    bool changed = false;
    return setValueAt(index, define, define.name(), kind, value, changed) != nullptr
               ? CellWrite::kWritten
               : CellWrite::kRefused;
}

FieldHandle BaseProvider::fieldHandle(const std::wstring& field) const {
    const BFieldDefine& define = m_define->find(field);
    // find also answers a dynamic field for its part names.
    if (!define.isValid() || isDynamic(define) || define.name() != field) return FieldHandle{};
    return FieldHandle{&define, m_define->layout()};
}

bool BaseProvider::peekCell(int index, const FieldHandle& field, const std::string*& id,
                            Variant::Value& value, uint8_t& status) const {
    if (!peekCellValue(index, field, value, status)) return false;
    id = &idOf(static_cast<size_t>(index));
    return true;
}

const BFieldDefine* BaseProvider::setCell(int index, const FieldHandle& field, DATA_TYPE kind,
                                          const Variant::Value& value, bool& changed) {
    if (!holds(field)) return nullptr;
    return setValueAt(index, *field.define, field.define->name(), kind, value, changed);
}

void BaseProvider::getIdArray(std::vector<std::string>& ids) const {
    ids.resize(m_objects.size());
    char scratch[36];
    for (size_t i = 0; i < m_objects.size(); ++i) ids[i] = idView(i, scratch);
}

bool BaseProvider::createByIdArray(const std::vector<std::string>& ids) {
    if (hasRepeatedId(ids)) return false;
    clearAll(false);
    reserve(ids.size());
    for (const std::string& id : ids) addObject(id);
    return true;
}

bool BaseProvider::setObjectIdAndInformation(int index, const std::string& id,
                                             uint32_t information) {
    if (!validIndex(index)) return false;
    readAllDeferred();
    ObjectEntry& entry = m_objects[static_cast<size_t>(index)];
    if (idOf(static_cast<size_t>(index)) != id) {
        m_idIndex.erase(entry.id, index, m_objects);
        setId(static_cast<size_t>(index), id);
        m_idIndex.insert(entry.id, index, m_objects);
    }
    entry.information = information;
    return true;
}

int BaseProvider::appendObjectById(const std::string& id) {
    if (id.empty()) {
        std::string fresh;
        return append(fresh);
    }
    const int present = objectIndex(id);
    return present >= 0 ? present : addObject(id);
}

int BaseProvider::prepareCopy(const BTable& source, const std::string& id, bool& appended,
                              const IProvider*& from, int& sourceIndex) {
    from = source.data() != nullptr ? source.data()->store() : nullptr;
    if (from == nullptr) return -1;
    sourceIndex = from->objectIndex(id);
    if (sourceIndex < 0) return -1;
    uint32_t information = 0;
    from->getObjectInformation(sourceIndex, information);
    int index = objectIndex(id);
    if (index < 0) {
        // Known absent: added without a second search.
        index = id.empty() ? appendObjectById(id) : addObject(id);
        appended = true;
    }
    m_objects[static_cast<size_t>(index)].information = information;
    return index;
}

bool BaseProvider::copyCell(const IProvider& from, int sourceIndex, int index,
                            const BFieldDefine& define, bool clearUnreadable) {
    Variant::Value value{};
    uint8_t status = 0;
    const BMetaDefine::Field* real = nullptr;
    const BFieldDefine* found =
        from.peekFieldValue(sourceIndex, define.name(), value, status, &real);
    FieldCell& cell = writableCell(index, define.index());
    if (found == nullptr || real == nullptr) {
        if (clearUnreadable) clearCell(cell, define.type(), m_texts);
        return true;
    }
    if ((status & 1) == 0) {
        clearCell(cell, define.type(), m_texts);
        return true;
    }
    bool changed = false;
    if (!storeCellValue(real->valueType(), value, define.type(), cell.value, changed, m_texts)) {
        return false;
    }
    cell.status = status;
    return true;
}

bool BaseProvider::copyObjectFrom(const BTable& source, const std::string& id, bool& appended) {
    const IProvider* from = nullptr;
    int sourceIndex = -1;
    const int index = prepareCopy(source, id, appended, from, sourceIndex);
    if (index < 0) return false;
    bool copied = true;
    for (const auto& field : *m_define) {
        copied = copied && copyCell(*from, sourceIndex, index, *field.second, false);
    }
    takeBlockRefusal(*from);
    return copied;
}

bool BaseProvider::copyFieldFrom(const BTable& source, const std::string& id,
                                 const std::wstring& field, bool& appended) {
    const BFieldDefine& define = m_define->find(field);
    if (!define.isValid()) return false;
    const IProvider* from = nullptr;
    int sourceIndex = -1;
    const int index = prepareCopy(source, id, appended, from, sourceIndex);
    if (index < 0) return false;
    const bool copied = copyCell(*from, sourceIndex, index, define, true);
    takeBlockRefusal(*from);
    return copied;
}

bool BaseProvider::copyFieldAt(const IProvider& source, int sourceIndex, int index,
                               const std::wstring& field) {
    const BFieldDefine& define = m_define->find(field);
    if (!define.isValid() || !validIndex(index)) return false;
    if (sourceIndex < 0 || sourceIndex >= source.count()) return false;
    uint32_t information = 0;
    source.getObjectInformation(sourceIndex, information);
    m_objects[static_cast<size_t>(index)].information = information;
    const bool copied = copyCell(source, sourceIndex, index, define, true);
    takeBlockRefusal(source);
    return copied;
}

bool BaseProvider::getFieldEditStatus(int index, const std::wstring& field, uint8_t& status) const {
    const BFieldDefine* define = findField(index, field);
    if (define == nullptr) return false;
    const size_t column = static_cast<size_t>(define->index());
    needRow(static_cast<size_t>(index));
    if (!isWritten(index) || column >= m_columns.size()) return false;
    // A decode leaves the status as it is.
    status = m_columns[column][static_cast<size_t>(index)].status;
    return true;
}

bool BaseProvider::setFieldEditStatus(int index, const std::wstring& field, uint8_t status,
                                      bool replace) {
    const BFieldDefine* define = findField(index, field);
    if (define == nullptr) return false;
    FieldCell& cell = writableCell(index, define->index());
    cell.status = replace ? status : static_cast<uint8_t>(cell.status | status);
    return true;
}

void BaseProvider::appendCopy(const BaseProvider& source, int sourceIndex) {
    const size_t index = m_objects.size();
    // The copy starts with information 0, as a new object does.
    source.needRow(static_cast<size_t>(sourceIndex));
    const bool written = source.isWritten(sourceIndex);
    char scratch[36];
    pushObject(std::string(source.idView(static_cast<size_t>(sourceIndex), scratch)),
               written && m_define->count() > 0 ? OBJECT_WRITTEN : 0);
    if (!written) return;
    for (const auto& field : *source.m_define) {
        const size_t column = static_cast<size_t>(field.second->index());
        if (column >= source.m_columns.size() || column >= m_columns.size()) continue;
        const FieldCell& cell = source.readableCell(column, static_cast<size_t>(sourceIndex));
        if ((cell.status & 1) == 0) continue;
        bool changed = false;
        const DATA_TYPE type = field.second->type();
        FieldCell& into = m_columns[column][index];
        if (storeCellValue(type, cell.value, type, into.value, changed, m_texts)) {
            into.status = cell.status;
        }
    }
}

IProvider* BaseProvider::clone(const std::string& id, bool all) const {
    readAllDeferred();
    auto copy = std::make_unique<BaseProvider>();
    copy->m_define->copyFrom(*m_define);
    copyRefusals(*copy, all);
    if (all) {
        copy->reserve(m_objects.size());
        for (int i = 0; i < count(); ++i) copy->appendCopy(*this, i);
        copy->m_idIndex = m_idIndex;
    } else if (!id.empty()) {
        const int index = objectIndex(id);
        if (index >= 0) {
            copy->appendCopy(*this, index);
            copy->m_idIndex.insert(id, 0, copy->m_objects);
        }
    }
    return copy.release();
}

IProvider* BaseProvider::cloneObjects(const std::vector<std::string>& ids) const {
    auto copy = std::make_unique<BaseProvider>();
    copy->m_define->copyFrom(*m_define);
    copyRefusals(*copy, false);
    for (const std::string& id : ids) {
        const int index = objectIndex(id);
        // An id asked for twice is copied once.
        if (index < 0 || copy->m_idIndex.find(id, copy->m_objects) >= 0) continue;
        copy->appendCopy(*this, index);
        copy->m_idIndex.assign(id, copy->count() - 1, copy->m_objects);
    }
    return copy.release();
}

bool BaseProvider::updateObjectId(const std::map<std::string, std::string>& ids) {
    // Refused when the renaming would give two objects one id.
    makeIds();
    std::set<std::string> after;
    for (const ObjectEntry& entry : m_objects) {
        auto mapped = ids.find(entry.id);
        if (!after.insert(mapped != ids.end() ? mapped->second : entry.id).second) return false;
    }
    bool any = false;
    for (size_t i = 0; i < m_objects.size(); ++i) {
        auto mapped = ids.find(m_objects[i].id);
        if (mapped == ids.end()) continue;
        setId(i, mapped->second);
        any = true;
    }
    m_idIndex.rebuild(m_objects);
    for (const auto& field : *m_define) {
        const BFieldDefine& define = *field.second;
        if (define.define().fieldType() != BFIELD_SINGLE_REFERENCE ||
            define.type() != type::TYPE_STR) {
            continue;
        }
        const size_t column = static_cast<size_t>(define.index());
        if (column >= m_columns.size()) continue;
        for (size_t i = 0; i < m_objects.size(); ++i) {
            FieldCell& cell = readableCell(column, i);
            std::string* text = cell.value.str;
            if ((cell.status & 1) == 0 || text == nullptr) continue;
            auto mapped = ids.find(*text);
            if (mapped == ids.end()) continue;
            *text = mapped->second;
            any = true;
        }
    }
    return any;
}

}  // namespace kiv
