#pragma once
// Handles on the in-memory tables of the table store.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kiv {

class BField;
class BObject;
class BFieldDefine;
class BTableMetaDefine;
class ByteArray;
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
class BTable {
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

    // Deep copies of store, name and type: all objects, the one object of the id, or the
    // objects of the ids that exist, in that order.
    bool copyFrom(const BTable& other);
    bool copyFrom(const BTable& other, const std::string& id);
    bool copyFrom(const BTable& other, const std::vector<std::string>& ids);

    // Binary form.
    bool write(ByteArray& out) const;
    bool read(const ByteArray& in, bool skipUnknownFields);

    // Object handles and the change log's reordering.
    // Binds `out` to this table and the id at the index; false when the index has no object.
    bool getObject(int index, BObject& out) const;
    // Puts the objects in a new order (order[i]: the present index of the object for position
    // i); as the other log operations, no handler call and no read-only check.
    bool logReorder(const std::vector<int>& order);

private:
    friend class TableObjectImpl;
    void onRelease() { m_data = nullptr; }
    IProvider* store() const;
    bool writeValue(int index, const std::wstring& field, int kind, const void* value);
    // The table and index a path's head refers to; false when the head does not lead there.
    bool followPath(int index, const std::wstring& field, const BTable*& target, int& targetIndex,
                    std::wstring& rest) const;
    bool readText(int index, const std::wstring& field, bool wide, void* out) const;
    IBTableEventHandler* handler() const;
    bool copyWith(const BTable& other, const std::function<IProvider*(const IProvider&)>& copy);

    TableObjectImpl* m_data = nullptr;
};

}  // namespace kiv
