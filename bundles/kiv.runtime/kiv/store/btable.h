#pragma once
// Handles on the in-memory tables of the table store.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kivcommon/api.h"

namespace kiv {

class BField;
class BObject;
class BFieldDefine;
class BMetaDefine;
class BTableMetaDefine;
class ByteArray;
class Date;
class FormRanges;
class DateTime;
class Time;
namespace data {
class Record;
class Variant;
}  // namespace data
class IBTableEventHandler;
class IProvider;
class TableObjectImpl;

// What stands behind a table's data.
enum BTableType : int32_t {
    BTABLE_BASE = 0,      // the built-in in-memory store
    BTABLE_NO_STORE = 2,  // table data without a store
    BTABLE_NEW = 3,       // fresh table data before a store is made
};

// A handle on shared table data: the handle that created the data owns it, every other
// handle is a registered holder that is cut loose when the creator lets go.
class KIV_API BTable {
public:
    BTable() = default;
    BTable(const BTable& other);
    ~BTable();
    BTable& operator=(const BTable& other);

    // The shared handle that never has table data.
    static BTable& nil();
    bool isNil() const { return this == &nil(); }

    bool attach(const BTable& other);
    void detach();
    bool create(BTableType type);
    BTableType tableType() const;

    bool isValid() const;
    bool hasData() const { return m_data != nullptr; }
    bool is(const BTable& other) const;
    // The process-unique number of the table data; 0 without data.
    uint64_t handle() const;
    // The table data itself, for identity tests; null without data.
    TableObjectImpl* data() const { return m_data; }

    // The creator handle; nil without table data. The creator's release destroys the table.
    BTable& source() const;
    void setAsCreator();

    std::wstring name() const;
    void setName(const std::wstring& name);
    // True without table data.
    bool isReadOnly() const;
    void setReadOnly(bool readOnly);
    // Shared by all handles of the table; null removes it.
    void setEventHandler(const IBTableEventHandler* handler);

    // Fields.
    bool setMetaDefine(const std::wstring& metaId);
    bool removeField(const std::wstring& name);
    // Binds a reference field to the table whose object ids it holds; that table's meta id must
    // be the one the field refers to.
    bool setObjectField(const std::wstring& name, BTable& table);
    void fields(std::vector<std::wstring>& out) const;
    const BFieldDefine& fieldDefine(const std::wstring& name) const;
    int fieldCount() const;
    const BTableMetaDefine& metaDefine() const;
    const std::wstring& metaId() const;

    // Objects. Appends and removals refuse a read-only table.
    int count() const;
    const std::string& objectId(int index) const;
    int objectIndex(const std::string& id) const;
    void getIdArray(std::vector<std::string>& out) const;
    int append();
    int appendObjectById(const std::string& id);
    // Room for `count` objects in all, for a batch of appends of known size.
    void reserve(int count);
    // `deleted` tells the handler the object was deleted rather than removed.
    bool remove(int index, bool deleted);
    bool resize(int count);
    void clear();
    // As clear, also on a read-only table.
    void clearObject();
    // Refused, with nothing changed, when an id repeats.
    bool createByIdArray(const std::vector<std::string>& ids);
    bool setObjectInformation(int index, unsigned information);
    bool getObjectInformation(int index, unsigned& information) const;
    bool updateObjectId(const std::map<std::string, std::string>& pairs);

    // Typed cell access; a field may be a path "ref.rest" through string fields bound to other
    // tables. Writes refuse a read-only table and tell the handler.
    static constexpr int kAttributeRow = -10001;
    bool setValue(int index, const std::wstring& field, int value);
    bool setValue(int index, const std::wstring& field, long long value);
    bool setValue(int index, const std::wstring& field, double value);
    bool setValue(int index, const std::wstring& field, bool value);
    bool setValue(int index, const std::wstring& field, const std::string& value);
    bool setValue(int index, const std::wstring& field, const std::wstring& value);
    // A null text is refused.
    bool setValue(int index, const std::wstring& field, const char* value);
    bool setValue(int index, const std::wstring& field, const wchar_t* value);
    // A field without value clears the cell.
    bool setValue(int index, const std::wstring& field, const BField& value);
    bool getValue(int index, const std::wstring& field, BField& out) const;
    // False for a cell that holds no text.
    bool getValue(int index, const std::wstring& field, std::string& out) const;
    bool getValue(int index, const std::wstring& field, std::wstring& out) const;

    // Used by the change log to undo and replay: no handler call, no read-only check.
    bool logRemove(int index);
    bool logGetFieldEditStatus(const std::string& id, const std::wstring& field,
                               unsigned char& status) const;
    bool logSetFieldEditStatus(const std::string& id, const std::wstring& field,
                               unsigned char status, bool replace);
    bool logCopyObjectFrom(const BTable& other, const std::string& id);
    bool logCopyFieldFrom(const BTable& other, const std::string& id, const std::wstring& field);
    // The same copy with the objects' places as hints: each is checked against the id, found
    // by the id when it does not hold it, and left where the object is.
    bool logCopyFieldFrom(const BTable& other, const std::string& id, const std::wstring& field,
                          int& otherIndex, int& index);

    // Deep copies of store, name and type: all objects, the one object of the id, or the
    // objects of the ids that exist, in that order.
    bool copyFrom(const BTable& other);
    bool copyFrom(const BTable& other, const std::string& id);
    bool copyFrom(const BTable& other, const std::vector<std::string>& ids);

    // Binary form; a table refused (an id twice, a refused block) says why in `why`, if given.
    bool write(ByteArray& out, std::wstring* why = nullptr) const;
    // The blocked binary form: each column also says where each block of its rows begins, so
    // that a large table taken by takeData reads a block's cells when they are first asked for.
    // Only a table of more than one block of rows (1,024) is written so; a smaller one is
    // written in the plain form, which earlier builds read too. A refused table says why in
    // `why`, if given.
    bool writeBlocked(ByteArray& out, std::wstring* why = nullptr) const;
    bool read(const ByteArray& in, bool skipUnknownFields);

    // ---- attributes, field set-up, appends, typed access and data reloads ----
    // An empty id removes the attribute definition; a failed load removes it too.
    bool setAttrMetaDefine(const std::wstring& metaId);
    const BTableMetaDefine& attrMetaDefine() const;
    const std::wstring& attrMetaId() const;
    // Variant::nil() makes the attribute invalid; else the value is converted to its type.
    bool setAttribute(const std::wstring& name, const data::Variant& value);
    const data::Variant& attribute(const std::wstring& name) const;
    bool copyAttributeFrom(const BTable& other);
    // Appends a plain field of the value type `fieldType`; a field of that name is replaced.
    bool setField(const std::wstring& name, const std::wstring& fieldType,
                  const data::Variant& defaultValue, const std::wstring& category);
    bool isInclude(const BMetaDefine& define) const;
    // Appends the objects of a table of the same meta definition, values included.
    bool append(const BTable& other);
    // Reloads attributes, objects and values of a table of the same meta definition, or adds
    // the stored objects under new ids.
    bool readData(const ByteArray& in, bool skipUnknownFields);
    // As readData, taking the form's bytes: the table may keep them for its texts instead of a
    // copy. `in` is left empty when the read succeeds, as it was when it fails. With `ranges`
    // (whose bytes `in` borrows) a range is read at a time as the table first asks for each; a
    // range refused at the read fails it, saying why in `why`.
    bool takeData(ByteArray& in, bool skipUnknownFields,
                  std::shared_ptr<FormRanges> ranges = nullptr, std::wstring* why = nullptr);
    bool appendData(const ByteArray& in, bool skipUnknownFields);
    // Writes the tree statistics record; the argument is not used.
    static void debuginfo(const std::wstring& unused);

    bool setValue(int index, const std::wstring& field, char value);
    bool setValue(int index, const std::wstring& field, unsigned char value);
    bool setValue(int index, const std::wstring& field, short value);
    bool setValue(int index, const std::wstring& field, unsigned short value);
    bool setValue(int index, const std::wstring& field, unsigned int value);
    bool setValue(int index, const std::wstring& field, unsigned long long value);
    bool setValue(int index, const std::wstring& field, float value);
    bool setValue(int index, const std::wstring& field, const Date& value);
    bool setValue(int index, const std::wstring& field, const Time& value);
    bool setValue(int index, const std::wstring& field, const DateTime& value);
    // A bytearray field, or a text field whose database type is bytearray (one text is read).
    bool setValue(int index, const std::wstring& field, const ByteArray& value);
    bool setValue(int index, const std::wstring& field, const data::Record& value);
    // The cell keeps a deep copy; at the attribute row the attribute shares the table.
    bool setValue(int index, const std::wstring& field, const BTable& value);

    bool getValue(int index, const std::wstring& field, char& out) const;
    bool getValue(int index, const std::wstring& field, unsigned char& out) const;
    bool getValue(int index, const std::wstring& field, short& out) const;
    bool getValue(int index, const std::wstring& field, unsigned short& out) const;
    bool getValue(int index, const std::wstring& field, int& out) const;
    bool getValue(int index, const std::wstring& field, unsigned int& out) const;
    bool getValue(int index, const std::wstring& field, long long& out) const;
    bool getValue(int index, const std::wstring& field, unsigned long long& out) const;
    bool getValue(int index, const std::wstring& field, bool& out) const;
    bool getValue(int index, const std::wstring& field, double& out) const;
    bool getValue(int index, const std::wstring& field, float& out) const;
    bool getValue(int index, const std::wstring& field, Date& out) const;
    bool getValue(int index, const std::wstring& field, Time& out) const;
    bool getValue(int index, const std::wstring& field, DateTime& out) const;
    bool getValue(int index, const std::wstring& field, ByteArray& out) const;
    bool getValue(int index, const std::wstring& field, data::Record& out) const;
    // The out handle shares the cell's table.
    bool getValue(int index, const std::wstring& field, BTable& out) const;

    // Attributes by name; false without table data.
    bool setValue(const std::wstring& attribute, char value);
    bool setValue(const std::wstring& attribute, unsigned char value);
    bool setValue(const std::wstring& attribute, short value);
    bool setValue(const std::wstring& attribute, unsigned short value);
    bool setValue(const std::wstring& attribute, int value);
    bool setValue(const std::wstring& attribute, unsigned int value);
    bool setValue(const std::wstring& attribute, long long value);
    bool setValue(const std::wstring& attribute, unsigned long long value);
    bool setValue(const std::wstring& attribute, bool value);
    bool setValue(const std::wstring& attribute, double value);
    bool setValue(const std::wstring& attribute, float value);
    bool setValue(const std::wstring& attribute, const Date& value);
    bool setValue(const std::wstring& attribute, const Time& value);
    bool setValue(const std::wstring& attribute, const DateTime& value);
    bool setValue(const std::wstring& attribute, const std::string& value);
    bool setValue(const std::wstring& attribute, const char* value);
    bool setValue(const std::wstring& attribute, const std::wstring& value);
    bool setValue(const std::wstring& attribute, const wchar_t* value);
    bool setValue(const std::wstring& attribute, const ByteArray& value);
    bool setValue(const std::wstring& attribute, const data::Record& value);
    bool setValue(const std::wstring& attribute, const BTable& value);

    bool getValue(const std::wstring& attribute, char& out) const;
    bool getValue(const std::wstring& attribute, unsigned char& out) const;
    bool getValue(const std::wstring& attribute, short& out) const;
    bool getValue(const std::wstring& attribute, unsigned short& out) const;
    bool getValue(const std::wstring& attribute, int& out) const;
    bool getValue(const std::wstring& attribute, unsigned int& out) const;
    bool getValue(const std::wstring& attribute, long long& out) const;
    bool getValue(const std::wstring& attribute, unsigned long long& out) const;
    bool getValue(const std::wstring& attribute, bool& out) const;
    bool getValue(const std::wstring& attribute, double& out) const;
    bool getValue(const std::wstring& attribute, float& out) const;
    bool getValue(const std::wstring& attribute, Date& out) const;
    bool getValue(const std::wstring& attribute, Time& out) const;
    bool getValue(const std::wstring& attribute, DateTime& out) const;
    bool getValue(const std::wstring& attribute, std::string& out) const;
    bool getValue(const std::wstring& attribute, std::wstring& out) const;
    bool getValue(const std::wstring& attribute, ByteArray& out) const;
    bool getValue(const std::wstring& attribute, data::Record& out) const;
    bool getValue(const std::wstring& attribute, BTable& out) const;

    // Object handles and the change log's reordering.
    // Binds `out` to this table and the id at the index; false when the index has no object.
    bool getObject(int index, BObject& out) const;
    // Puts the objects in a new order (order[i]: the present index of the object for position
    // i); as the other log operations, no handler call and no read-only check.
    bool logReorder(const std::vector<int>& order);

    // ---- handing the table data on ----
    // As detach, but a creator whose data other handles still hold first makes one of them the
    // creator, so the data lives on; data without other holders is destroyed as by detach.
    void detachKeepingData();

    // ---- object fields ----
    // Writes the object's id into a text field; the attribute row has no such form.
    bool setValue(int index, const std::wstring& field, const BObject& value);
    // Binds `out` to the field's bound table and the cell's text as id, unchecked.
    bool getValue(int index, const std::wstring& field, BObject& out) const;
    // Follows an object field, or a path of them, to the object it names; false when that
    // object does not exist.
    bool getObject(int index, const std::wstring& field, BObject& out) const;

private:
    friend class TableObjectImpl;
    void onRelease() { m_data = nullptr; }
    IProvider* store() const;
    // The logged write of one cell of this table (no attribute row, no path); `define` is the
    // field's column.
    bool writeValue(int index, const BFieldDefine& define, const std::wstring& field, int kind,
                    const void* value);
    // The table and index a path's head refers to; false when the head does not lead there.
    bool followPath(int index, const std::wstring& field, const BTable*& target, int& targetIndex,
                    std::wstring& rest) const;
    IBTableEventHandler* handler() const;
    bool copyWith(const BTable& other, const std::function<IProvider*(const IProvider&)>& copy);

    // ---- typed access ----
    // Adapts a value to the field it is written into; false refuses the write.
    using WriteCheck = bool (*)(const BFieldDefine& define, int& kind, const void*& value,
                                void* scratch);
    // Reads one cell (or the field's default) into `out`; `real` is the meta field that
    // describes the value (a dynamic field's part), `value` the raw value.
    using CellReader = bool (*)(const BFieldDefine& define, const void* real, const void* value,
                                uint8_t status, const std::string& id, void* out);
    // Converts an attribute's value into `out`.
    using AttributeReader = bool (*)(const BFieldDefine& define, void* out);
    bool putValue(int index, const std::wstring& field, int kind, const void* value,
                  WriteCheck check);
    bool readCell(int index, const std::wstring& field, CellReader cellReader,
                  AttributeReader attributeReader, void* out) const;
    bool readAttribute(const std::wstring& name, AttributeReader reader, void* out) const;

    TableObjectImpl* m_data = nullptr;
};

}  // namespace kiv
