#pragma once
// The built-in in-memory object store of a table.

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "kiv/base/hotinline.h"
#include "kiv/base/sysutils.h"
#include "kiv/store/btablemetadefine.h"
#include "kiv/store/iprovider.h"
#include "kiv/store/objectentry.h"
#include "kiv/store/objectidindex.h"
#include "kivcommon/api.h"

namespace kiv {

class ByteArray;
class FormRanges;
class TextColumnWriter;

// Field definitions, the ordered objects with their ids, an id index and the cells column by
// column.
class KIV_API BaseProvider : public IProvider {
public:
    BaseProvider();
    ~BaseProvider() override;
    BaseProvider(const BaseProvider&) = delete;
    BaseProvider& operator=(const BaseProvider&) = delete;

    // An object of the kept (blocked) form: the count word 37, 36 characters, the terminator,
    // the information word.
    static constexpr size_t kFormObjectBytes = 45;

    void fields(std::vector<std::wstring>& names) const override;
    bool setField(int column, const BFieldDefine* define) override;
    bool setMetaDefine(const std::wstring& metaId) override;
    BTableMetaDefine& metaDefine() override { return *m_define; }
    const BTableMetaDefine& metaDefine() const { return *m_define; }
    bool removeField(const std::wstring& name) override;
    int count() const override { return static_cast<int>(m_objects.size()); }
    bool resize(int n) override;
    int append(std::string& id) override;
    bool remove(int index) override;
    void clear() override { clearAll(false); }
    const std::string& objectId(int index) const override;
    bool hasObjectId(int index) const override {
        return validIndex(index) && (stateOf(static_cast<size_t>(index)) & OBJECT_NO_ID) == 0;
    }
    int objectIndex(const std::string& id) const override;
    bool setObjectInformation(int index, uint32_t information) override;
    bool getObjectInformation(int index, uint32_t& information) const override;
    const BFieldDefine* getValue(int index, const std::wstring& field, std::string& id,
                                 data::Variant::Value& value, uint8_t& status,
                                 const BMetaDefine::Field** realField) const override;
    const BFieldDefine* peekValue(int index, const std::wstring& field, const std::string*& id,
                                  data::Variant::Value& value, uint8_t& status,
                                  const BMetaDefine::Field** realField) const override;
    const BFieldDefine* peekFieldValue(int index, const std::wstring& field,
                                       data::Variant::Value& value, uint8_t& status,
                                       const BMetaDefine::Field** realField) const override;
    bool cellAt(int index, int column, data::Variant::Value& value, uint8_t& status) const override;
    const BFieldDefine* setValue(int index, const std::wstring& field, type::DATA_TYPE kind,
                                 const data::Variant::Value& value, bool& changed) override;
    const BFieldDefine* setValueAt(int index, const BFieldDefine& define, const std::wstring& field,
                                   type::DATA_TYPE kind, const data::Variant::Value& value,
                                   bool& changed) override;
    FieldHandle fieldHandle(const std::wstring& field) const override;
    bool holds(const FieldHandle& field) const override {
        return field.define != nullptr && field.layout == m_define->layout();
    }
    bool peekCell(int index, const FieldHandle& field, const std::string*& id,
                  data::Variant::Value& value, uint8_t& status) const override;
    bool peekCellValue(int index, const FieldHandle& field, data::Variant::Value& value,
                       uint8_t& status) const override {
        return holds(field) && cellAt(index, field.define->index(), value, status);
    }
    const BFieldDefine* setCell(int index, const FieldHandle& field, type::DATA_TYPE kind,
                                const data::Variant::Value& value, bool& changed) override;
    // The cell a typed access by handle takes in place: the handle is this store's, the row in
    // the table, and the column has its cells, none of them held as read bytes; null otherwise.
    KIV_HOT_INLINE const FieldCell* plainCell(int index, const FieldHandle& field) const {
        if (!BaseProvider::holds(field)) return nullptr;
        const auto row = static_cast<size_t>(index);
        const auto column = static_cast<size_t>(field.define->index());
        needRow(row);  // a deferred block's cells are read first
        if (row >= m_states.size() || column >= m_columns.size() || holdsUndecoded(column)) {
            return nullptr;
        }
        return &m_columns[column][row];
    }
    // A typed write by handle as a table field makes it, past the calls through the store
    // interface: as holds, hasObjectId and setCell in turn.
    enum class CellWrite { kWritten, kRefused, kStale };
    KIV_HOT_INLINE CellWrite writeCell(int index, const FieldHandle& field, type::DATA_TYPE kind,
                                       const data::Variant::Value& value, bool readOnly) {
        // A value of the field's own type that owns nothing goes straight into a plain cell.
        const FieldCell* plain = readOnly || ownsValue(kind) ? nullptr : plainCell(index, field);
        const auto row = static_cast<size_t>(index);
        if (plain == nullptr || kind != field.define->type() ||
            (stateOf(row) & OBJECT_NO_ID) != 0) {
            return writeOtherCell(index, field, kind, value, readOnly);
        }
        FieldCell& cell = m_columns[static_cast<size_t>(field.define->index())][row];
        m_states[row] |= OBJECT_WRITTEN;
        cell.value.u64 = value.u64;
        cell.status = statusAfterWrite(cell.status);
        return CellWrite::kWritten;
    }
    // The store when it is this class itself; null for any other.
    static BaseProvider* of(IProvider* store) {
        return store != nullptr && typeid(*store) == typeid(BaseProvider)
                   ? static_cast<BaseProvider*>(store)
                   : nullptr;
    }
    static const BaseProvider* of(const IProvider* store) {
        return of(const_cast<IProvider*>(store));
    }
    // holds without a call through the store interface for this class.
    static bool holdsHandle(const IProvider& store, const FieldHandle& field) {
        const BaseProvider* base = of(&store);
        return base != nullptr ? base->BaseProvider::holds(field) : store.holds(field);
    }
    void getIdArray(std::vector<std::string>& ids) const override;
    bool createByIdArray(const std::vector<std::string>& ids) override;
    void clearObjectIndex() override {
        makeIds();
        m_idIndex.clear();
    }
    bool setObjectIdAndInformation(int index, const std::string& id, uint32_t information) override;
    int appendObjectById(const std::string& id) override;
    bool copyObjectFrom(const BTable& source, const std::string& id, bool& appended) override;
    bool copyFieldFrom(const BTable& source, const std::string& id, const std::wstring& field,
                       bool& appended) override;
    bool copyFieldAt(const IProvider& source, int sourceIndex, int index,
                     const std::wstring& field) override;
    bool getFieldEditStatus(int index, const std::wstring& field, uint8_t& status) const override;
    bool setFieldEditStatus(int index, const std::wstring& field, uint8_t status,
                            bool replace) override;
    IProvider* cloneObjects(const std::vector<std::string>& ids) const override;
    IProvider* clone(const std::string& id, bool all) const override;
    bool updateObjectId(const std::map<std::string, std::string>& ids) override;
    bool reorder(const std::vector<int>& order) override;

    // As append, for a caller that needs no copy of the new id.
    int appendNew();
    // Removes every object with its values; with clearDefine the field definitions too.
    void clearAll(bool clearDefine);

    // Room for n objects in all; a reader filling a new store then adds objects and values in
    // order.
    void reserve(size_t n) override;
    // Appends an object without cells and without a place in the id index, for a reader
    // filling a new store; indexAppended then gives the objects appended so their cells and
    // indexes them, before the store is used.
    void appendUnindexed(std::string id, uint32_t information);
    // As appendUnindexed for an id read as counted text (as ByteArray::readText gives it): a
    // GUID text is held packed and made a string when first asked for.
    void appendUnindexed(const char* text, unsigned length, uint32_t information);
    // Appends `n` objects read as a form holds them from the array's position (each id as
    // counted text, then its information word) as appendUnindexed does, the position then
    // after them; false for bytes that end before the objects do.
    bool readObjects(const ByteArray& in, int n);
    // The characters of the object's id without making it a string: the id itself, or its
    // text unpacked into `scratch`. The index must be valid.
    std::string_view idView(size_t index, char (&scratch)[36]) const;
    // Objects whose ids are still held packed.
    size_t packedIds() const { return m_packedIds.load(std::memory_order_acquire); }
    // For a read of a blocked form that hands its bytes to endFormRead: appends the `n` objects
    // from the array's position as readObjects does, each id left in the form until it is
    // first asked for and indexed when the index is first needed (a repeated id then logged,
    // its first row kept). False, nothing appended, unless every id is a text of 36
    // characters not starting with a zero byte.
    bool deferObjects(const ByteArray& in, int n);
    // Whether ids are left in the form (idView then reads them there).
    bool idsInForm() const { return m_idsInForm.load(std::memory_order_acquire); }
    // Indexes every object of a store filled by appendUnindexed alone; false when a non-empty
    // id is held twice (empty ids may repeat, as setObjectIdAndInformation lets them: the index
    // keeps the first). The objects get their empty cells now, or with `cellsByRead`, in the
    // order a form read gives them: readColumnRun and giveCells add each column's cells row by
    // row, each written once, and endFormRead gives the cells still missing.
    bool indexAppended(bool cellsByRead = false);
    // Gives the field's column all its cells, the missing ones empty, for a read that writes
    // them out of row order.
    void giveCells(const BFieldDefine& define);
    // True for the fields whose values readValue reads: texts and fixed-width values.
    static bool readsInPlace(const BFieldDefine& define);
    // Reads a value of the field's own value type in its binary form (after the kind byte)
    // straight into the cell; false, the cell then empty, when the bytes hold no such value.
    // A text of at least one character keeps its bytes until the cell is first read.
    bool readValue(int index, const BFieldDefine& define, const ByteArray& in);
    // Reads the field's cells of the rows from `from` on as a form holds them (status byte,
    // then for a set cell its kind byte and value), as readValue would after the kind byte,
    // while each is unset or of the field's own value type and, for a text, one kept as its
    // bytes; answers the row of the first cell left for the caller to read (at its status
    // byte), `to` when none is. The field reads in place and its cells are still empty, or
    // (after indexAppended by a read) its column holds the cells of the rows before `from`
    // alone; the cell of the row answered is then there, empty, for the caller.
    int readColumnRun(int from, int to, const BFieldDefine& define, const ByteArray& in);
    // The column's cells, count() of them, when none of them holds read bytes (such cells stay
    // as they are while readers run); null when some do, or when the column has no cells yet.
    const FieldCell* plainCells(int column) const;
    // Hands the column's cells in order to `writer`, a text still held as read bytes as those
    // bytes, all under one hold of the decode lock; false when the writer fails. The column's
    // held texts are settled first.
    bool writeTextCells(int column, TextColumnWriter& writer) const;
    // Decodes the column's held texts whose bytes would not write back as they are (a zero
    // byte, or bytes of a wide text that are no well-formed UTF-8); once per column.
    void settleHeldTexts(int column) const;
    // A read of a form into this new store begins: the texts held are found in one copy of the
    // form from the first of them on, made as they are held. Ends with endFormRead; texts held
    // outside such a read are copied one by one. With `form`, the bytes read (which the caller
    // lets the store take), the store keeps them instead of that copy when the texts take at
    // least half of them; `form` is then left empty.
    // With `ranges`, whose bytes `form` borrows and which are read as they are asked for, the
    // store keeps the ranges and asks for each deferred block before reading it (a block
    // refused then is refused as one that does not read whole).
    void beginFormRead() { m_formRead = true; }
    void endFormRead(ByteArray* form = nullptr, std::shared_ptr<FormRanges> ranges = nullptr);
    // For a read of a blocked form that hands its bytes to endFormRead: the field's cells are
    // left in the form, `starts` saying where each block of `rows` rows begins and where the
    // column ends, and read a block at a time, every deferred column together, when a row of
    // the block is first asked for. False, nothing deferred, for a field that does not read in
    // place or a block size other than the one of the columns deferred before.
    bool deferColumn(const BFieldDefine& define, uint32_t rows, std::vector<uint32_t> starts);
    // Rows whose cells every column holds (all of them once nothing is deferred).
    size_t rowsRead() const {
        const size_t read = m_readRows.load(std::memory_order_acquire);
        return read == kAllRead ? m_objects.size() : read;
    }
    // Reads every deferred block and indexes the ids left in the form; false, with the reason,
    // when the store no longer holds its form whole (an id found twice in a taken form, or a
    // deferred block refused), so that a write of it, which no whole read would take or which
    // would lose the refused block's cells for good, is refused.
    bool writable(std::wstring& why) const;
    // Gives a copy of this store's objects, all of them or some, what keeps this store from
    // being written.
    void copyRefusals(BaseProvider& copy, bool allObjects) const;
    // Rows copied from a source with a refused block may lack its cells: this store is then
    // not written either.
    void takeBlockRefusal(const IProvider& source);
    // The bytes kept for texts not read yet.
    size_t heldTextBytes() const { return m_keptForm ? m_heldTo - m_heldFrom : m_undecoded.size(); }

private:
    // writeCell for any other value or cell.
    CellWrite writeOtherCell(int index, const FieldHandle& field, type::DATA_TYPE kind,
                             const data::Variant::Value& value, bool readOnly);
    static constexpr size_t kAllRead = ~size_t(0);
    // A column of a blocked form whose blocks of cells are read when first asked for.
    struct DeferredColumn {
        const BFieldDefine* define = nullptr;
        std::vector<uint32_t> starts;
    };
    // A refused block, noted under the decode lock; its record is made after the lock.
    struct RefusedBlock {
        const BFieldDefine* define = nullptr;
        size_t from = 0;
        size_t to = 0;
        std::wstring why;  // a refused read of its range
    };
    // Reads the deferred blocks of the row, and those before it, of every deferred column.
    void needRow(size_t index) const {
        if (index >= m_readRows.load(std::memory_order_acquire)) readDeferredRows(index + 1);
    }
    // Reads every deferred block and indexes the ids left in the form, for the paths that walk
    // or change whole columns or the index. The cells a form read writes need neither, and the
    // ids are found in the form once the read hands it over.
    void readAllDeferred() const {
        if (m_readRows.load(std::memory_order_acquire) != kAllRead) readDeferredRows(kAllRead);
        if (m_idsInForm.load(std::memory_order_acquire) && !m_formRead) indexFormIds();
    }
    // The same for a change, which has the store to itself: no reader reads an id from the
    // kept form any more, so the form goes, the texts still held in it copied first.
    void readAllDeferred() {
        std::as_const(*this).readAllDeferred();
        if (m_formHeldIds && !m_formRead) letFormGo();
    }
    void letFormGo();
    // The kept form goes, with its ranges.
    void dropKeptForm() const;
    // Keeps the form read, borrowing the bytes of its ranges when it has them.
    void keepForm(ByteArray& form, std::shared_ptr<FormRanges> ranges);
    // Indexes the ids left in the form, under the decode lock, as a read would have.
    void indexFormIds() const;
    void forgetMadeFormRows();
    // The characters of the row's id left in the form, 36 of them.
    const char* formIdText(size_t index) const {
        return reinterpret_cast<const char*>(m_heldSource) + m_formIdsAt +
               kFormObjectBytes * index + 4;
    }
    // Reads deferred blocks, under the decode lock, until at least `rows` rows are read; the
    // blocks refused are logged after the lock.
    void readDeferredRows(size_t rows) const;
    void readDeferredRowsLocked(size_t rows, std::vector<RefusedBlock>& refused) const;
    // Reads one block of a deferred column from the kept form; false, its cells then empty and
    // the block noted in `refused`, when its cells are not whole or do not end where
    // the next block begins.
    bool readDeferredBlock(const DeferredColumn& deferred, size_t block,
                           std::vector<RefusedBlock>& refused);
    // Empties the field's cells of the rows from `from` up to `to` and leaves the column
    // `from` cells long; for a deferred block's cells alone.
    void dropCells(const BFieldDefine& define, size_t from, size_t to);
    // The cells of the rows as readColumnRun reads them, and the odd ones (an empty text, a
    // value of another kind) as the form's reader would.
    bool readBlockCells(int from, int to, const BFieldDefine& define, const ByteArray& in);
    bool validIndex(int index) const {
        return index >= 0 && static_cast<size_t>(index) < m_objects.size();
    }
    // The object's id, its string made first when it is held packed; stays valid as long as
    // the object keeps its id.
    const std::string& idOf(size_t index) const {
        return isPackedId(index) || isFormId(index) ? madeId(index) : m_objects[index].id;
    }
    // appendUnindexed for an id read as counted text, without counting a packed id; whether
    // it is held packed.
    bool appendReadId(const char* text, unsigned length, uint32_t information);
    // The string of an id held packed, made under the decode lock.
    const std::string& madeId(size_t index) const;
    // Makes the string of the packed id and clears its bit; the caller counts it.
    void unpackId(size_t index) const;
    // The object's state as a reader sees it: a reader making a packed id's string may clear
    // OBJECT_ID_PACKED in the same byte meanwhile.
    uint8_t stateOf(size_t index) const {
        return __atomic_load_n(&m_states[index], __ATOMIC_RELAXED);
    }
    bool isPackedId(size_t index) const {
        return m_packedIds.load(std::memory_order_acquire) != 0 &&
               (__atomic_load_n(&m_states[index], __ATOMIC_ACQUIRE) & OBJECT_ID_PACKED) != 0;
    }
    bool isFormId(size_t index) const {
        return m_idsInForm.load(std::memory_order_acquire) &&
               (__atomic_load_n(&m_states[index], __ATOMIC_ACQUIRE) & OBJECT_ID_IN_FORM) != 0;
    }
    // Makes the string of every id held packed, for the changes that move ids or rebuild the
    // index from them.
    void makeIds();
    // The cell with its text decoded when it was still held as bytes.
    const FieldCell& readableCell(size_t column, size_t index) const;
    FieldCell& readableCell(size_t column, size_t index);
    // Turns a cell's held bytes into its text; the caller keeps other readers out.
    void decode(FieldCell& cell) const;
    bool holdsUndecoded(size_t column) const {
        return column < m_undecodedColumns.size() && m_undecodedColumns[column] != 0;
    }
    bool isUndecoded(size_t column, const FieldCell& cell) const {
        return holdsUndecoded(column) && (cell.value.u64 & 1) != 0;
    }
    // Frees the held bytes and the columns' marks once no cell holds bytes.
    void freeUndecoded();
    // clearCell for a cell of this store, held bytes and all.
    void releaseCell(size_t column, FieldCell& cell, type::DATA_TYPE type);
    // Holds a wide text of at least one character written into the object's empty cell as its
    // bytes, until first read; false, the cell still empty, when they would not read back.
    bool holdWrittenText(FieldCell& cell, size_t column, int index, const std::wstring& text);
    bool keepUndecoded(FieldCell& cell, size_t column, type::DATA_TYPE type, const ByteArray& in);
    // The value of a cell holding the counted text at `at` in the form, of `length` characters
    // after its count word.
    uint64_t holdBytes(const ByteArray& in, size_t at, unsigned length, type::DATA_TYPE type);
    // The column's cells that were just given held bytes, `cells` of them; `wellFormed` when
    // the bytes are known to write back as they are (a text coded here).
    void markUndecoded(size_t column, size_t cells, bool wellFormed = false);
    // Copies the bytes of the form being read, or of the form kept, that held texts reach and
    // the copy lacks; a kept form then goes.
    void copyHeldSource();
    // Where the held texts' offsets count from: the kept form's, or the copy's.
    const unsigned char* heldBytes() const {
        return m_keptForm ? m_heldSource + m_heldFrom : m_undecoded.data();
    }
    const BFieldDefine* findField(int index, const std::wstring& field) const;
    int addObject(std::string id);
    // Appends an object without cell values and without a place in the id index.
    void pushObject(std::string id, uint8_t state);
    void setId(size_t index, const std::string& id);
    bool isWritten(int index) const {
        return (stateOf(static_cast<size_t>(index)) & OBJECT_WRITTEN) != 0;
    }
    // Takes the id out of the index and renumbers the objects behind it.
    void eraseId(const std::string& id, int index);
    // The object's cell at the column, the object then counting as written.
    FieldCell& writableCell(int index, int column);
    // Releases every value of the object's cells, which stay in their columns.
    void releaseCells(int index);
    // The source's store and the object's position there, with this store's index for it.
    int prepareCopy(const BTable& source, const std::string& id, bool& appended,
                    const IProvider*& from, int& sourceIndex);
    bool copyCell(const IProvider& from, int sourceIndex, int index, const BFieldDefine& define,
                  bool clearUnreadable);
    // Appends a deep copy of another store's object (of the same field definitions).
    void appendCopy(const BaseProvider& source, int sourceIndex);
    bool resolveDynamicPart(const FieldCell& cell, const BFieldDefine& define,
                            const std::wstring& name, data::Variant::Value& value,
                            const BMetaDefine::Field*& part) const;
    bool writeDynamicPart(FieldCell& cell, const BFieldDefine& define, const std::wstring& name,
                          type::DATA_TYPE kind, const data::Variant::Value& value) const;

    std::unique_ptr<BTableMetaDefine> m_define;
    std::vector<ObjectEntry> m_objects;
    // ObjectState bits by object, as long as m_objects.
    std::vector<uint8_t> m_states;
    // Struct of arrays: one column of cells per field, by the field's index, each as long as
    // m_objects (empty columns while there are no objects).
    std::vector<FieldColumn> m_columns;
    // The text objects of the text cells; a read may add to them.
    mutable TextPool m_texts;
    // Texts read from a binary form and not read since: such a cell's value is the offset of its
    // bytes here (count word, then characters), shifted left by 2, with bit 1 set for a wide
    // text and bit 0 set. Columns holding any are marked by index; reads decode under the lock.
    // A read that decodes the last held text frees them, under the lock. A large table's room
    // for them is taken in huge pages, as its columns are: its first touches fault a page each
    // 2 MiB.
    using HeldBytes = std::vector<unsigned char, UnfilledHugeBlockAllocator<unsigned char>>;
    mutable HeldBytes m_undecoded;
    std::vector<uint8_t> m_undecodedColumns;
    // Columns whose held bytes all write back as they are (settleHeldTexts), under the lock.
    mutable std::vector<uint8_t> m_checkedColumns;
    // While a form is read, or while a form read is kept: its block, and where in it
    // m_undecoded's copy begins. The copy's bytes up to m_heldTo are made by copyHeldSource.
    bool m_formRead = false;
    mutable const unsigned char* m_heldSource = nullptr;
    // The form a read took, whose bytes the held texts are read from in place of a copy; it goes
    // with the last held text, or when a change needs the copy.
    mutable std::unique_ptr<ByteArray> m_keptForm;
    // The ranges the kept form borrows its bytes from, when they are read as asked for.
    mutable std::shared_ptr<FormRanges> m_formRanges;
    size_t m_heldFrom = 0;
    size_t m_heldTo = 0;
    mutable std::atomic<size_t> m_undecodedCells{0};
    // Objects with OBJECT_ID_PACKED set. A reader that makes an id's string does so under the
    // decode lock and clears the bit last, with a release store (other readers test it with
    // an acquire load).
    mutable std::atomic<size_t> m_packedIds{0};
    mutable std::mutex m_decodeLock;
    // The columns deferred by a read, the rows of their blocks, and the rows read so far
    // (kAllRead when none is deferred); blocks are read under the decode lock, the count then
    // stored with a release.
    std::vector<DeferredColumn> m_deferred;
    uint32_t m_deferredRows = 0;
    mutable std::atomic<size_t> m_readRows{kAllRead};
    // Set while ids are left in the kept form (OBJECT_ID_IN_FORM rows, their count words 45
    // bytes apart from m_formIdsAt, the first object's); cleared with a release store once they
    // are indexed. The last rows whose strings a reader made answer a look-up until then.
    mutable std::atomic<bool> m_idsInForm{false};
    size_t m_formIdsAt = 0;
    // Whether ids were read from the kept form: readers may still be reading one there after
    // the ids are indexed, so the form goes only with a change or the store.
    bool m_formHeldIds = false;
    // Set, under the decode lock, when indexing the ids left in the form found one twice.
    mutable bool m_repeatedId = false;
    // Set, under the decode lock, when a deferred block was refused; stays with the store.
    std::atomic<bool> m_blockRefused{false};  // read unlocked first; set and cleared locked
    // Why the first refused block's range could not be read, when it could not.
    std::wstring m_refusedRead;
    // The last rows whose ids a reader made from the form, -1 for none; a look-up answers
    // from them for rows before kMadeFormScan alone, as it reads every row before.
    static constexpr unsigned kMadeFormRows = 16;
    static constexpr int32_t kMadeFormScan = 1024;
    mutable std::atomic<int32_t> m_madeFormRows[kMadeFormRows];
    mutable std::atomic<uint32_t> m_madeFormNext{0};
    // Rows by id, the ids themselves read from m_objects.
    ObjectIdIndex m_idIndex;
};

}  // namespace kiv
